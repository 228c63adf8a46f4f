// The payer list: transmission marks of other years cleared, the user's excluded agents left
// out, the orderings.
#include "print/ElencoErogatori.h"
#include "ArchivioFixture.h"
#include "PdfTools.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "support/TestBackend.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ElencoErogatoriTest : public ArchivioFixture {
protected:
    // Agent 1 has 2016 marks and intermediary I1, agent 2 has 2017 marks on both transmissions and
    // I2, and agent 3 has none. The row in A_UtentiEroganti excludes agent 3 for user 5 only.
    void SetUp() override {
        erogante(1, "ZETA SRL", QDate(2016, 3, 1), "PROT2016", QDate(), "", "I1");
        erogante(2, "ALFA SRL", QDate(2017, 3, 7), "PROTCU17", QDate(2017, 9, 15), "PROT770", "I2");
        erogante(3, "BETA SRL", QDate(), "", QDate(), "", "");
        // Agent 3 is not for user 5.
        general->execute(
            QStringLiteral("INSERT INTO A_UtentiEroganti (IDUtente, CodErogante) VALUES (5, 3)"));
    }
    // An invalid date or an empty C string is stored as a NULL QVariant, so a missing mark is NULL
    // and never ''. !*s tests for the empty string.
    void erogante(int codice, const char* rags, const QDate& d01, const char* s01, const QDate& d02,
                  const char* s02, const char* s05) {
        auto nullable = [](const QVariant& v, bool vuoto) { return vuoto ? QVariant() : v; };
        working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Rags, D01, S01, D02, "
                                        "S02, S05) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {codice, QString::fromLatin1(rags), nullable(d01, !d01.isValid()),
                          nullable(QString::fromLatin1(s01), !*s01), nullable(d02, !d02.isValid()),
                          nullable(QString::fromLatin1(s02), !*s02),
                          nullable(QString::fromLatin1(s05), !*s05)});
    }
    // The data lines of the printed list, blanks squeezed.
    QStringList stampa(int utente, bool perIntermediario, bool perNome) {
        // The second argument of predefinito is the user whose exclusions apply; user 0 has none
        // here.
        print::ElencoErogatori elenco(*working, *general, ui,
                                      print::AmbienteStampa::predefinito(2, utente));
        const QString pdf = cartella.filePath(QStringLiteral("elenco"));
        EXPECT_TRUE(elenco.stampa(perIntermediario, perNome, pdf))
            << ui.texts().join('\n').toStdString();
        QStringList righe;
        for (const QString& riga : pdftools::testo(pdf + QStringLiteral(".pdf")).split('\n'))
            if (riga.trimmed().startsWith(QStringLiteral("00")))
                righe << riga.simplified();
        return righe;
    }
};

TEST_F(ElencoErogatoriTest, MarksOfOtherYearsAreClearedAndTheOrderIsTheOneAsked) {
    // In code order, agent 1 shows no 2016 marks and agent 2 shows D01, S01, D02, S02 and S05 in
    // that order.
    EXPECT_EQ(stampa(0, false, false),
              (QStringList{"001 ZETA SRL", "002 ALFA SRL 07/03/2017 PROTCU17 15/09/2017 PROT770 I2",
                           "003 BETA SRL"}));
    // The 2016 transmission of agent 1 is gone, and so is its intermediary.
    EXPECT_EQ(db::nzInt(working->scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM G_AnaErog WHERE CodErogante = 1 AND D01 IS NULL AND "
                  "S01 IS NULL AND S05 IS NULL"))),
              1);
    // Ordered by name: ALFA, BETA, ZETA.
    EXPECT_EQ(stampa(0, false, true),
              (QStringList{"002 ALFA SRL 07/03/2017 PROTCU17 15/09/2017 PROT770 I2", "003 BETA SRL",
                           "001 ZETA SRL"}));
}

TEST_F(ElencoErogatoriTest, AnAgentExcludedForTheUserIsNotListed) {
    // User 5 lists by intermediary, and agent 3, the one excluded for him, is missing from the two
    // lines.
    const QStringList righe = stampa(5, true, false);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("001")));
    EXPECT_TRUE(righe[1].startsWith(QStringLiteral("002")));
}

} // namespace
