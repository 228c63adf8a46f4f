// The prints of an agent that are not official forms: the intermediary's commitment to
// transmit, the draft of the ST and SV rows and the summaries of the certifications, read back from
// the PDF as a viewer shows it.
#include "ArchivioFixture.h"
#include "PdfTools.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "print/BrogliaccioSTSV.h"
#include "print/ImpegnoTrasmissione.h"
#include "print/RiepiloghiCU.h"
#include "support/TestBackend.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// User id passed to the print environment. The commitment test adds an A_GlobSetup row with this
// ID, and that row's firm name is expected in place of the ID 0 one.
constexpr int kUtente = 3;

// Three registered agents and a shared setup row with ID 0 naming the firm. Each test adds only
// the 770 or CU rows it needs.
class StampePerEroganteTest : public ArchivioFixture {
protected:
    void SetUp() override {
        erogante(1, "00000000001", "ALFA SRL");
        erogante(2, "00000000002", "BETA SPA");
        erogante(3, "00000000003", "GAMMA SNC");
        general->execute(
            QStringLiteral("INSERT INTO A_GlobSetup (ID, st2) VALUES (0, 'STUDIO COMUNE')"));
    }
    void erogante(int codice, const char* cf, const char* nome) {
        working->execute(
            QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES (?, ?, ?)"),
            {codice, QString::fromLatin1(cf), QString::fromLatin1(nome)});
    }
    // Writes one 770 field of sheet `modulo` for agent `erogante`, year 2017, with empty CFSI and
    // Tipo.
    void campo(int erogante, int modulo, const QString& codice, const QString& valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_770 (Anno, CodErogante, CFSI, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, ?, '', "
                                        "?, 0, '', ?, ?, 1)"),
                         {erogante, modulo, codice, valore});
    }
    // Writes one CU field of payee `cf` for agent `erogante`, year 2017, Tipo 'C'. The value is
    // stored as text, so "1000,00" is kept without a thousands dot.
    void campoCU(int erogante, const char* cf, int modulo, const char* codice, const char* valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, ?, ?, ?, "
                                        "0, 'C', ?, ?, 1)"),
                         {erogante, QString::fromLatin1(cf), modulo, QString::fromLatin1(codice),
                          QString::fromLatin1(valore)});
    }
    // The lines of a PDF that start with `inizio`, blanks squeezed.
    static QStringList righe(const QString& pdf, const QString& inizio) {
        QStringList trovate;
        // Leading blanks are trimmed before matching, so indented lines are found. simplified()
        // then collapses each run of whitespace to one space, so the expected strings do not
        // depend on the PDF layout.
        for (const QString& riga : pdftools::testo(pdf).split('\n'))
            if (riga.trimmed().startsWith(inizio))
                trovate << riga.simplified();
        return trovate;
    }
    // Environment shared by the commitment and draft tests, with kUtente as the user.
    print::AmbienteStampa ambiente() const {
        return print::AmbienteStampa::predefinito(2, kUtente);
    }
};

// Each case writes BA001110 (intermediary), BA001111 only when non-empty, BA001112 and BA001113.
// The commitment text must show the intermediary, the agent's name and tax code, the date and the
// description matching BA001112. Agent 3 gets no BA fields, so it has no commitment to print.
TEST_F(StampePerEroganteTest, TheCommitmentShowsTheFrontispiecesSectionTheAgentAndTheFirm) {
    struct Caso {
        int erogante;
        const char* intermediario;
        const char* iscrizione;
        const char* tipo;
        const char* data;
        QStringList attesi;
    };
    const QList<Caso> casi{
        {1,
         "RSSMRA70A01H501S",
         "",
         "1",
         "15/09/2017",
         {"RSSMRA70A01H501S", "ALFA SRL", "00000000001", "15/09/2017",
          "1 - dichiarazione predisposta dal sostituto d'imposta"}},
        {2,
         "07234560014",
         "12345",
         "2",
         "01/10/2017",
         {"07234560014", "12345", "BETA SPA", "00000000002", "01/10/2017",
          "2 - dichiarazione predisposta da chi effettua l'invio"}},
    };
    for (const Caso& c : casi) {
        campo(c.erogante, 1, QStringLiteral("BA001110"), QString::fromLatin1(c.intermediario));
        // An empty C string fails this test, so case 1 has no BA001111 row at all.
        if (*c.iscrizione)
            campo(c.erogante, 1, QStringLiteral("BA001111"), QString::fromLatin1(c.iscrizione));
        campo(c.erogante, 1, QStringLiteral("BA001112"), QString::fromLatin1(c.tipo));
        campo(c.erogante, 1, QStringLiteral("BA001113"), QString::fromLatin1(c.data));
    }
    // The user's own setup names the firm instead of the shared one.
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st2) VALUES (?, 'STUDIO MIO')"),
                     {kUtente});

    print::ImpegnoTrasmissione impegno(*working, *general, ui, ambiente());
    const print::EsitoStampa esito = impegno.stampa({1, 2, 3}, cartella.path());
    EXPECT_TRUE(esito.riuscita);
    // Only agents 1 and 2 get a file, named with the code padded to three digits. Since files
    // follow agent order, file[i] matches casi[i] below.
    ASSERT_EQ(esito.file, (QStringList{cartella.filePath("impegno_001.pdf"),
                                       cartella.filePath("impegno_002.pdf")}));
    for (qsizetype i = 0; i < casi.size(); ++i) {
        const QString testo = pdftools::testo(esito.file[i]);
        for (const QString& atteso : casi[i].attesi)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n"
                                                << testo.toStdString();
        EXPECT_TRUE(testo.contains("STUDIO MIO")) << testo.toStdString();
        EXPECT_EQ(pdftools::pagine(esito.file[i]), 1);
        EXPECT_TRUE(pdftools::tutteA4(esito.file[i]));
    }
    // Agent 3 has no intermediary: told, and no file.
    EXPECT_TRUE(ui.texts().join('\n').contains("erogante 003"))
        << ui.texts().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella.filePath("impegno_003.pdf")));
}

// When the only agent asked for has nothing to print, the run fails, and the folder must stay
// empty.
TEST_F(StampePerEroganteTest, NoCommitmentToPrintIsAFailureWithNoFile) {
    print::ImpegnoTrasmissione impegno(*working, *general, ui, ambiente());
    const print::EsitoStampa esito = impegno.stampa({3}, cartella.path());
    EXPECT_FALSE(esito.riuscita);
    EXPECT_TRUE(esito.file.isEmpty());
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList());
}

// Rows 2 to 13 of sheet 1 each get fields 001A, 001B, 002, 007, 011 and 014. The draft line shows
// them as "MM/YYYY", the two amounts, the code and the date, in row-number order.
TEST_F(StampePerEroganteTest, TheDraftListsEveryRowInOrderWithTheTotalsByTributeCode) {
    // Twelve ST rows on sheet 1 (the list must not sort "10" before "2") and one SV row; the
    // head row of a sheet is not a payment.
    campo(1, 1, QStringLiteral("ST001001"), QStringLiteral("00000000001"));
    for (int rigo = 2; rigo <= 13; ++rigo) {
        // arg(rigo, 3, 10, '0') pads the row number, so row 2 becomes "ST002" and row 13 becomes
        // "ST013".
        const QString r = QStringLiteral("ST%1").arg(rigo, 3, 10, QLatin1Char('0'));
        campo(1, 1, r + "001A", QStringLiteral("%1").arg(rigo - 1, 2, 10, QLatin1Char('0')));
        campo(1, 1, r + "001B", "2016");
        campo(1, 1, r + "002", QStringLiteral("%1,00").arg(rigo * 100));
        campo(1, 1, r + "007", QStringLiteral("%1,00").arg(rigo * 100));
        // Odd rows get 1040 and even rows 1001. The 1001 total is 200+400+…+1200 = 4.200,00, the
        // 1040 total is 300+500+…+1300 = 4.800,00, and the quadro total is 9.000,00.
        campo(1, 1, r + "011", rigo % 2 ? "1040" : "1001");
        // Row 13 yields "16/13/2016", which the draft prints unchanged because it shows the stored
        // text.
        campo(1, 1, r + "014", QStringLiteral("16/%1/2016").arg(rigo, 2, 10, QLatin1Char('0')));
    }
    // One SV row on sheet 2, with its amounts in fields 002 and 008 and the code in 011.
    campo(1, 2, "SV002001A", "03");
    campo(1, 2, "SV002001B", "2016");
    campo(1, 2, "SV002002", "1.145,05");
    campo(1, 2, "SV002008", "2,10");
    campo(1, 2, "SV002011", "3848");

    print::BrogliaccioSTSV brogliaccio(*working, *general, ui, ambiente());
    const QString pdf = cartella.filePath("brogliaccio.pdf");
    // BrogliaccioSTSV::stampa writes a single PDF for all the agents and returns a bool, unlike
    // the EsitoStampa of the other prints.
    ASSERT_TRUE(brogliaccio.stampa({1, 2}, pdf)) << ui.texts().join('\n').toStdString();
    QStringList righe;
    for (const QString& riga : pdftools::testo(pdf).split('\n'))
        if (riga.startsWith("ST") || riga.startsWith("SV") || riga.startsWith("Totale"))
            righe << riga.simplified();
    const QStringList attese{
        "ST 1 002 01/2016 200,00 200,00 1001 16/02/2016",
        "ST 1 003 02/2016 300,00 300,00 1040 16/03/2016",
        "ST 1 004 03/2016 400,00 400,00 1001 16/04/2016",
        "ST 1 005 04/2016 500,00 500,00 1040 16/05/2016",
        "ST 1 006 05/2016 600,00 600,00 1001 16/06/2016",
        "ST 1 007 06/2016 700,00 700,00 1040 16/07/2016",
        "ST 1 008 07/2016 800,00 800,00 1001 16/08/2016",
        "ST 1 009 08/2016 900,00 900,00 1040 16/09/2016",
        "ST 1 010 09/2016 1000,00 1000,00 1001 16/10/2016",
        "ST 1 011 10/2016 1100,00 1100,00 1040 16/11/2016",
        "ST 1 012 11/2016 1200,00 1200,00 1001 16/12/2016",
        "ST 1 013 12/2016 1300,00 1300,00 1040 16/13/2016",
        "Totale ST codice 1001 4.200,00 4.200,00",
        "Totale ST codice 1040 4.800,00 4.800,00",
        "Totale quadro ST 9.000,00 9.000,00",
        "SV 2 002 03/2016 1.145,05 2,10 3848",
        "Totale SV codice 3848 1.145,05 2,10",
        "Totale quadro SV 1.145,05 2,10",
    };
    EXPECT_EQ(righe, attese) << righe.join('\n').toStdString();
    // righe() counts every printed line, detail and total alike: 12 + 3 + 3 = 18.
    EXPECT_EQ(brogliaccio.righe(), int(attese.size()));
    EXPECT_TRUE(pdftools::tutteA4(pdf));
    // Agent 2 has no rows: told.
    EXPECT_TRUE(ui.texts().join('\n').contains("erogante 002"));
}

// Three files are expected: a per-agent count of payees, a per-payee list, and CU totals set
// against quadro ST.
TEST_F(StampePerEroganteTest, TheSummariesCountThePayeesAndSetTheCUAgainstQuadroST) {
    // Agent 1: a payee with two employee sheets and a self-employment one, another with
    // self-employment only; agent 2: one employee.
    campoCU(1, "RSSMRA70A01H501S", 1, "DA002002", "ROSSI");
    campoCU(1, "RSSMRA70A01H501S", 1, "DA002003", "MARIO");
    campoCU(1, "RSSMRA70A01H501S", 1, "DB001001", "10.000,00");
    campoCU(1, "RSSMRA70A01H501S", 1, "DB001021", "2.000,00");
    campoCU(1, "RSSMRA70A01H501S", 2, "DB001001", "500,50");
    campoCU(1, "RSSMRA70A01H501S", 2, "DB001021", "100,25");
    campoCU(1, "RSSMRA70A01H501S", 1, "AU001004", "1000,00");
    campoCU(1, "RSSMRA70A01H501S", 1, "AU001009", "200,00");
    campoCU(1, "VRDLGU80A01F205X", 1, "DA002002", "DE LUCA");
    campoCU(1, "VRDLGU80A01F205X", 1, "DA002003", "GIUSEPPE");
    campoCU(1, "VRDLGU80A01F205X", 1, "AU001004", "3000,00");
    campoCU(1, "VRDLGU80A01F205X", 1, "AU001009", "600,00");
    campoCU(2, "BNCLRA75B41L219K", 1, "DB001001", "7.000,00");
    // Quadro ST of agent 1: withholdings of 2016 by code; a 2015 period is another year's.
    auto rigaST = [&](int rigo, const char* periodo, const char* ritenute, const char* tributo) {
        const QString r = QStringLiteral("ST%1").arg(rigo, 3, 10, QLatin1Char('0'));
        campo(1, 1, r + "001", periodo);
        campo(1, 1, r + "002", ritenute);
        campo(1, 1, r + "011", tributo);
    };
    rigaST(2, "012016", "1.500,00", "1001");
    rigaST(3, "022016", "600,25", "1004");
    rigaST(4, "122015", "99,00", "1001");
    rigaST(5, "032016", "800,00", "1040");

    print::RiepiloghiCU riepiloghi(*working, *general, ui,
                                   print::AmbienteStampa::predefinito(1, kUtente));
    const print::EsitoStampa esito = riepiloghi.stampa({1, 2}, cartella.path());
    ASSERT_TRUE(esito.riuscita) << ui.texts().join('\n').toStdString();
    ASSERT_EQ(esito.file.size(), 3);
    // Agent 1 shows 1 employee payee, 2 self-employed payees and 3 in the last column, which is
    // the sum of the first two. A payee with both kinds is therefore counted twice there, while
    // the certified count in the second file is 2.
    EXPECT_EQ(righe(esito.file[0], "00") + righe(esito.file[0], "Totale"),
              (QStringList{"001 00000000001 ALFA SRL 1 2 3", "002 00000000002 BETA SPA 1 0 1",
                           "Totale 2 2 4"}));
    EXPECT_EQ(righe(esito.file[1], "001"),
              (QStringList{
                  "001 RSSMRA70A01H501S ROSSI MARIO 2 1", "001 VRDLGU80A01F205X DE LUCA GIUSEPPE 1",
                  "001 Percipienti certificati: 2 (lavoro dipendente 1, lavoro autonomo 2)"}));
    // Employee income is 10.000,00 + 500,50 = 10.500,50. Irpef withholdings are 2.000,00 + 100,25
    // = 2.100,25, against ST 1.500,00 + 600,25 for 2016; the 2015 row's 99,00 is left out, so the
    // difference is 0,00. Self-employment totals are 1000 + 3000 and 200 + 600, against ST code
    // 1040 at 800,00.
    EXPECT_EQ(righe(esito.file[2], "001"),
              (QStringList{"001 Lavoro dipendente: redditi (punto 1) 10.500,50",
                           "001 Lavoro dipendente: pensioni (punto 2) 0,00",
                           "001 Ritenute Irpef (punto 21) e ST codici 1001, 1002, 1004 2.100,25 "
                           "2.100,25 0,00",
                           "001 Lavoro autonomo: ammontare lordo (punto 4) 4.000,00",
                           "001 Ritenute a titolo d'acconto (punto 9) e ST codice 1040 800,00 "
                           "800,00 0,00"}));
    // Agent 2 has the same five summary lines, even with only one employee amount.
    EXPECT_EQ(righe(esito.file[2], "002").size(), 5);
    for (const QString& file : esito.file)
        EXPECT_TRUE(pdftools::tutteA4(file)) << file.toStdString();
}

// An agent with no ST or SV rows makes stampa return false. No file may exist afterwards.
TEST_F(StampePerEroganteTest, ADraftWithNoRowsWritesNoFile) {
    print::BrogliaccioSTSV brogliaccio(*working, *general, ui, ambiente());
    const QString pdf = cartella.filePath("brogliaccio.pdf");
    EXPECT_FALSE(brogliaccio.stampa({3}, pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
