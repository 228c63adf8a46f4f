// The automatic calculations of quadro SX: the credits of the F24 forms of the working,
// current payroll and historical databases, the ST and SV rows, the carried values; the
// fields written equal the printed summary, and the answer No changes nothing.
#include "PdfTools.h"
#include "base/DataFolder.h"
#include "base/ItalianFormat.h"
#include "db/Seed.h"
#include "print/StampaRiepilogoSX.h"
#include "q770/DatiRiassuntivi.h"
#include "q770/F24Fixture.h"

#include <QTemporaryDir>

namespace {

// Adds a folder for the summary PDF to the agent, databases and scripted Ui that the F24 fixture
// provides.
class CalcoliSXTest : public F24Fixture {
protected:
    QTemporaryDir cartella;

    void SetUp() override {
        // The format table is loaded into the general database from the program's data folder
        // before anything is printed.
        db::loadFormatTable(*general, base::programDataFolder());
        // n13 1000 and iacc 1015 give the difference of 15,00 checked by the first test.
        working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags, Crut, "
                                        "n13, iacc) VALUES (?, ?, 'GAMMA SRL', '40', '1000', "
                                        "'1015')"),
                         {kErogante, kCfsi});
        // The previous year's copy, with a 6781 credit of 2015 kept with it.
        working->execute(QStringLiteral("INSERT INTO ") +
                             working->table(db::names::Storico, QStringLiteral("G_AnaErog")) +
                             QStringLiteral(" (CodErogante, AnnoMese) VALUES (?, ?)"),
                         {kErogante, store::annoMesePrecedente()});
        // The historical copy gets an F24 header of period 201512 and an erario row of code 6781,
        // year 2015, amount 7.5. That row is what makes esclusiSpeciali come to 137,75.
        for (const char* tabella : {"F_F24Gen", "F_F24Erario"})
            working->execute(
                QStringLiteral("INSERT INTO ") +
                    working->table(db::names::Storico, QString::fromLatin1(tabella)) +
                    (QByteArray(tabella) == "F_F24Gen"
                         ? QStringLiteral(" (CodErogante, PERI, AnnoMese) VALUES (?, '201512', ?)")
                         : QStringLiteral(" (CodErogante, PERI, AnnoMese, Cotr, Anno, Imcr) "
                                          "VALUES (?, '201512', ?, '6781', '2015', '7.5')")),
                {kErogante, store::annoMesePrecedente()});

        // One form in the working database for 201606, another in the current payroll for 201607,
        // so the sums must read both databases.
        modulo(QStringLiteral("201606"));
        modulo(QStringLiteral("201607"), db::names::Corrente);
        // 1631 for 100.25 here plus 3796 for 50 of the current payroll give creditiAssistenza
        // 150,25.
        erario({QStringLiteral("201606"), "1631", "2016", "0", "0", "100.25"});
        erario({QStringLiteral("201606"), "1627", "2016", "0", "0", "30"});
        // Code 1627 of 2015 is kept apart from the 2016 one: 30 goes to creditiEccedenze, 11 to
        // combinataPrecedente.
        erario({QStringLiteral("201606"), "1627", "2015", "0", "0", "11"}); // the year before
        erario({QStringLiteral("201606"), "1655", "2016", "0", "0", "200"});
        // The 3796 of the current payroll enters combinata (100.25 + 30 + 50 = 180.25) but not
        // esclusiSpeciali (100.25 + 30 + 7.5 = 137.75).
        erario({QStringLiteral("201607"), "3796", "2016", "0", "0", "50"}, db::names::Corrente);
        linea(QStringLiteral("F_F24Regioni"),
              {QStringLiteral("201606"), "1250", "2016", "0", "0", "20", 0, "08"});

        // ST rows: an ordinary one, one of 1655, one with the note U; an SV row.
        campo(QStringLiteral("ST002002"), QStringLiteral("1.000,00"));
        campo(QStringLiteral("ST002007"), QStringLiteral("1.200,00"));
        // Code 1001 makes this an ordinary ST row, against the 1655 row below whose 151,82 feeds
        // the C1655 withholding accumulation.
        campo(QStringLiteral("ST002011"), QStringLiteral("1001"));
        campo(QStringLiteral("ST003002"), QStringLiteral("151,82"));
        campo(QStringLiteral("ST003011"), QStringLiteral("1655"));
        campo(QStringLiteral("ST004002"), QStringLiteral("10,00"));
        campo(QStringLiteral("ST004006"), QStringLiteral("4,00"));
        // With note U, 10,00 and 4,00 leave a balance of 6,00 in the NotaU class.
        campo(QStringLiteral("ST004012"), QStringLiteral("U"));
        campo(QStringLiteral("SV002002"), QStringLiteral("300,50"));
        campo(QStringLiteral("SV002007"), QStringLiteral("300,50"));
        // What the user typed and a value of an earlier run.
        campo(QStringLiteral("SX037002"), QStringLiteral("5,00"));
        // This stale SX001001 must be replaced by 150,25 when the user answers Yes, while SX037002
        // keeps the typed 5,00.
        campo(QStringLiteral("SX001001"), QStringLiteral("999,99"));
    }
    // Rows go in for year 2017, module 1, with an empty Tipo and Importa 0. Their keys in campi770
    // therefore end in "/".
    void campo(const QString& codice, const QString& valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_770 (Anno, CodErogante, CFSI, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, ?, '', "
                                        "1, 0, '', ?, ?, 0)"),
                         {kErogante, codice, valore});
    }
    // Keys are "Campo/Tipo", so the fields written by the calculation read "SX...../" and the
    // frontispiece marks "BA...../O". Two rows with the same key keep only the one read last.
    QMap<QString, QString> campi770() {
        QMap<QString, QString> campi;
        QSqlQuery q = working->query(QStringLiteral(
            "SELECT Campo, Valore, Tipo FROM MOD_770 WHERE Campo LIKE 'SX%' OR Campo LIKE 'BA%'"));
        while (q.next())
            campi.insert(db::nzText(q.value(0)) + QLatin1Char('/') + db::nzText(q.value(2)),
                         db::nzText(q.value(1)));
        return campi;
    }
    // Runs the calculations through the real summary print; answers the PDF's text.
    QString esegui(base::Ui::Answer risposta, bool* riuscito) {
        // The single scripted answer serves the question "Si vogliono inserire i dati?". Yes
        // writes the fields, No leaves them alone.
        ui.script({risposta});
        print::StampaRiepilogoSX stampa(*working, *general, ui,
                                        print::AmbienteStampa::predefinito(2, 0));
        q770::DatiRiassuntivi calcoli(*working, ui);
        const QString pdf = cartella.filePath(QStringLiteral("riepilogo"));
        *riuscito = calcoli.esegui(kErogante, [&](const q770::RiepilogoSX& r) {
            return stampa.PrintDR_SX(kErogante, r, pdf);
        });
        // The path plus ".pdf" is read back, since the print was handed the name without one.
        return pdftools::testo(pdf + QStringLiteral(".pdf"));
    }
};

TEST_F(CalcoliSXTest, TheCreditSumsTakeEachDatabaseAndYearAsTheyShould) {
    const q770::RiepilogoSX r = q770::DatiRiassuntivi(*working, ui).calcola(kErogante);
    EXPECT_EQ(base::toItalianAmount(r.creditiAssistenza), QStringLiteral("150,25"));
    EXPECT_EQ(base::toItalianAmount(r.creditiEccedenze), QStringLiteral("30,00"));
    EXPECT_EQ(base::toItalianAmount(r.combinataPrecedente), QStringLiteral("11,00"));
    EXPECT_EQ(base::toItalianAmount(r.credito1250), QStringLiteral("20,00"));
    EXPECT_EQ(base::toItalianAmount(r.credito1655), QStringLiteral("200,00"));
    // The combined list of the year: 1631 and 1627 of the working database, and 3796 of the
    // current payroll; without the special codes the current payroll's 3796 is left out,
    // the 2015 credit of 1627 too, and the 6781 of 2015 of the historical copy counts.
    EXPECT_EQ(base::toItalianAmount(r.combinata), QStringLiteral("180,25"));
    EXPECT_EQ(base::toItalianAmount(r.esclusiSpeciali), QStringLiteral("137,75"));
    EXPECT_EQ(base::toItalianAmount(r.accumulo(q770::ClasseRiga::C1655, q770::Accumulo::Ritenute)),
              QStringLiteral("151,82"));
    EXPECT_EQ(base::toItalianAmount(r.accumulo(q770::ClasseRiga::NotaU, q770::Accumulo::Saldo)),
              QStringLiteral("6,00"));
    EXPECT_EQ(base::toItalianAmount(r.accumulo(q770::ClasseRiga::SV, q770::Accumulo::Versato)),
              QStringLiteral("300,50"));
    // 1015 − 1000 = 15,00, taken from the agent row inserted in SetUp.
    EXPECT_EQ(base::toItalianAmount(r.iacc - r.n13), QStringLiteral("15,00"));
}

TEST_F(CalcoliSXTest, TheFieldsWrittenAreThoseOfThePrintedSummary) {
    bool riuscito = false;
    const QString stampato = esegui(base::Ui::Answer::Yes, &riuscito);
    ASSERT_TRUE(riuscito) << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(ui.saw(QStringLiteral("Si vogliono inserire i dati?")));
    EXPECT_FALSE(ui.texts().join('\n').contains(QStringLiteral("Mancanza copia storico")));
    const QMap<QString, QString> campi = campi770();
    QStringList righe = stampato.split(QLatin1Char('\n'));
    // For each field of the list, the stored value with an empty Tipo must equal the amount
    // printed under the line that starts with its code.
    for (const q770::VoceSX& voce : q770::vociSX()) {
        const QString campo = QString::fromLatin1(voce.campo);
        ASSERT_TRUE(campi.contains(campo + QStringLiteral("/"))) << voce.campo;
        // The summary prints the description, then the amount on the line after.
        const qsizetype riga =
            righe.indexOf(QRegularExpression(QStringLiteral("^") + campo + QStringLiteral(" .*")));
        ASSERT_GE(riga, 0) << voce.campo;
        QString importo;
        // Blank lines are skipped; the first non-blank line after the description is taken as the
        // amount.
        for (qsizetype i = riga + 1; i < righe.size() && importo.isEmpty(); ++i)
            importo = righe[i].trimmed();
        EXPECT_EQ(campi.value(campo + QStringLiteral("/")), importo) << voce.campo;
    }
    EXPECT_EQ(campi.value(QStringLiteral("SX001001/")), QStringLiteral("150,25"));
    EXPECT_EQ(campi.value(QStringLiteral("SX037002/")), QStringLiteral("5,00"));
    // The frontispiece tells the quadri present and the kind of the return.
    EXPECT_EQ(campi.value(QStringLiteral("BA001065/O")), QStringLiteral("/")); // ST
    EXPECT_EQ(campi.value(QStringLiteral("BA001066/O")), QStringLiteral("/")); // SV
    EXPECT_EQ(campi.value(QStringLiteral("BA001067/O")), QStringLiteral("/")); // SX
    // Without SF data its mark is never written, not written empty.
    EXPECT_FALSE(campi.contains(QStringLiteral("BA001061/O")));                // no SF
    EXPECT_EQ(campi.value(QStringLiteral("BA001070/O")), QStringLiteral("O"));
    // Run again, it replaces its fields rather than adding rows.
    const int righeSX = int(db::nzInt(
        working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Campo LIKE 'SX%'"))));
    // A second Yes run must leave the count of SX rows as it was, so the fields are replaced
    // rather than added.
    esegui(base::Ui::Answer::Yes, &riuscito);
    EXPECT_EQ(db::nzInt(working->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Campo LIKE 'SX%'"))),
              righeSX);
}

// The summary is still printed with SX001001, but every SX and BA field matches the snapshot taken
// before.
TEST_F(CalcoliSXTest, TheAnswerNoChangesNothingButTheSummaryIsPrinted) {
    const QMap<QString, QString> prima = campi770();
    bool riuscito = false;
    const QString stampato = esegui(base::Ui::Answer::No, &riuscito);
    EXPECT_TRUE(riuscito);
    EXPECT_TRUE(stampato.contains(QStringLiteral("SX001001")));
    EXPECT_EQ(campi770(), prima);
}

TEST_F(CalcoliSXTest, WithoutTheHistoricalCopyTheUserIsWarnedAndTheRunGoesOn) {
    // Only the historical agent row is removed; the 2015 F24 rows of the copy stay. The run must
    // warn about the missing copy yet still succeed.
    working->execute(QStringLiteral("DELETE FROM ") +
                     working->table(db::names::Storico, QStringLiteral("G_AnaErog")));
    bool riuscito = false;
    esegui(base::Ui::Answer::No, &riuscito);
    EXPECT_TRUE(riuscito);
    EXPECT_TRUE(ui.saw(QStringLiteral("ATTENZIONE!\nMancanza copia storico 770 anno 2016 "
                                      "(redditi 2015)!\nIl campo 4.5 del Quadro SX potrebbe "
                                      "non essere compilato correttamente!")));
}

} // namespace
