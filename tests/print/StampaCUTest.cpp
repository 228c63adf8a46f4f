// The payees' copies of the CU: one PDF each with the codes and amounts as stored, long
// annotations continued, the collecting file, and the payees that have nothing.
#include "print/StampaCU.h"
#include "ArchivioFixture.h"
#include "PdfTools.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Agent code that prefixes every payee file, padded to three digits, as 007_.
constexpr int kErogante = 7;
const QString kCfErogante = QStringLiteral("01234567897");
// The first payee has register data, amounts on two sheets and a long annotation. kBianchi below
// has only DA002001.
const QString kRossi = QStringLiteral("RSSMRA80A01H501U");
const QString kBianchi = QStringLiteral("BNCLRA85M41F205X");

// Fixture with one agent and its CU rows for 2017. The agent's frontispiece field has no payee tax
// code. The payees are set up as the SetUp comments describe.
class StampaCUTest : public ArchivioFixture {
protected:
    void SetUp() override {
        working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES "
                                        "(?, ?, 'ALFA SRL')"),
                         {kErogante, kCfErogante});
        // The BA frontispiece row is written with no payee code, so it belongs to the agent rather
        // than to a payee.
        campo(QString(), 1, QStringLiteral("BA001002"), kCfErogante);
        for (const auto& [codice, valore] :
             QList<std::pair<const char*, const char*>>{{"DA001001", "01234567897"},
                                                        {"DA002001", "RSSMRA80A01H501U"},
                                                        {"DA002002", "ROSSI"},
                                                        {"DA002003", "MARIO"},
                                                        {"DB001001", "16.394,28"},
                                                        {"DB001021", "3.210,55"},
                                                        {"DB001022", "1.522,31"},
                                                        {"DB001392", "919,97"}})
            campo(kRossi, 1, QString::fromLatin1(codice), QString::fromLatin1(valore));
        campo(kRossi, 2, QStringLiteral("DB001001"), QStringLiteral("2.000,00"));
        QString nota;
        // 600 items of at least 38 characters each come to over 22,000 characters. That is far
        // more than the annotation box holds, and the test expects the last item to still appear.
        for (int i = 1; i <= 600; ++i)
            nota += QStringLiteral("AI-INFORMAZIONE NUMERO %1 DEL REDDITO; ").arg(i);
        // The annotation goes in Note with a null Valore.
        campo(kRossi, 1, QStringLiteral("DN001100"), QString(), nota);
        // A payee with register data only.
        campo(kBianchi, 1, QStringLiteral("DA002001"), kBianchi);
    }

    // Empty text is bound as a null QVariant, so a field without a value or note stores NULL
    // rather than ''. Tipo 'C', CodDipendente 1 and Importa 1 are fixed.
    void campo(const QString& cf, int modulo, const QString& codice, const QString& valore,
               const QString& nota = {}) {
        working->execute(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, "
                                        "Bis, Tipo, Campo, Valore, CodDipendente, Importa, Note) "
                                        "VALUES (2017, ?, ?, ?, 0, 'C', ?, ?, 1, 1, ?)"),
                         {kErogante, cf, modulo, codice,
                          valore.isEmpty() ? QVariant() : QVariant(valore),
                          nota.isEmpty() ? QVariant() : QVariant(nota)});
    }

    // Every run covers the single agent kErogante. An empty `cf` list means every payee of that
    // agent.
    print::EsitoStampa stampa(const QStringList& cf, const QString& dove) {
        print::StampaCU s(*working, *general, ui, print::AmbienteStampa::predefinito(1, 0));
        return s.stampa({kErogante}, cf, false, dove);
    }
};

// The expected file order puts kBianchi before kRossi, which is also the order of their tax codes.
TEST_F(StampaCUTest, EachPayeeGetsAPdfWithTheCodesAndAmountsAsStored) {
    const print::EsitoStampa esito = stampa({}, cartella.path());
    ASSERT_TRUE(esito.riuscita) << ui.texts().join('\n').toStdString();
    const QString rossi = cartella.filePath(QStringLiteral("007_") + kRossi + ".pdf");
    const QString bianchi = cartella.filePath(QStringLiteral("007_") + kBianchi + ".pdf");
    EXPECT_EQ(esito.file, (QStringList{bianchi, rossi}));

    const QString testo = pdftools::testo(rossi);
    for (const QString& atteso :
         {kCfErogante, kRossi, QStringLiteral("ALFA SRL"), QStringLiteral("16.394,28"),
          QStringLiteral("3.210,55"), QStringLiteral("919,97"), QStringLiteral("2.000,00"),
          QStringLiteral("ROSSI MARIO"), QStringLiteral("Conforme al Provvedimento n. 10044/2017")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
    // The annotations do not fit their box: they continue, whole, on further pages.
    EXPECT_TRUE(testo.contains(QStringLiteral("Seguito della pagina")));
    EXPECT_TRUE(testo.contains(QStringLiteral("NUMERO 600 DEL REDDITO")));
    EXPECT_TRUE(pdftools::tutteA4(rossi));
    EXPECT_TRUE(pdftools::disegnabile(rossi, cartella.path()));

    // The collecting file holds the agent's frontispiece and CT, then every payee's pages.
    EXPECT_EQ(esito.raccolta, cartella.filePath(QStringLiteral("CU_raccolta.pdf")));
    // The 2 counts the agent's frontispiece and CT pages, which come ahead of every payee's own
    // pages.
    EXPECT_EQ(pdftools::pagine(esito.raccolta),
              2 + pdftools::pagine(rossi) + pdftools::pagine(bianchi));
    // Nothing of the run stays in the buffer.
    EXPECT_EQ(db::nzInt(general->scalar(QStringLiteral("SELECT COUNT(*) FROM W_TmpStampa"))), 0);
}

// A requested payee with no rows only gets a message. The other payee prints, and the run still
// succeeds with one file.
TEST_F(StampaCUTest, APayeeWithoutCertificationIsToldAndTheOthersPrint) {
    const QString assente = QStringLiteral("VRDGPP70A01L219K");
    const print::EsitoStampa esito = stampa({assente, kRossi}, cartella.path());
    EXPECT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.file.size(), 1);
    EXPECT_TRUE(ui.saw(QStringLiteral("Nessuna certificazione del percipiente %1 per "
                                      "l'erogante 007.")
                           .arg(assente)));
}

// A plain file is created, and the output is then directed to a folder beneath it, which cannot be
// created there. The run must fail with a Critical message, and the temporary folder must still
// hold only that file.
TEST_F(StampaCUTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    QFile bloccante(cartella.filePath(QStringLiteral("occupato")));
    ASSERT_TRUE(bloccante.open(QIODevice::WriteOnly));
    bloccante.close();
    const print::EsitoStampa esito = stampa({}, bloccante.fileName() + QStringLiteral("/cu"));
    EXPECT_FALSE(esito.riuscita);
    EXPECT_TRUE(esito.file.isEmpty());
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().last().icon, base::Ui::Icon::Critical);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"occupato"});
}

} // namespace
