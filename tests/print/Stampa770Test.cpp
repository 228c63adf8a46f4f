// The 770 quadri as printed forms: the buffer rows of each sheet and page, the values in
// their print columns, and an agent that has nothing to print.
#include "print/Stampa770.h"
#include "ArchivioFixture.h"
#include "PdfTools.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "print/RigaStampa.h"
#include "store/FieldRow.h"
#include "support/TestBackend.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kErogante = 4;
const QString kCf = QStringLiteral("01234567897");

// Fixture holding the 2017 770 rows of one agent: two ST sheets and one SX sheet. The next agent
// code, kErogante + 1, is registered with no rows at all, so it stands for an agent with nothing
// to print.
class Stampa770Test : public ArchivioFixture {
protected:
    void SetUp() override {
        // The format table goes in first because it maps each field to its print column (TMP in
        // MOD_770_T). The buffer rows and the column check below read those columns.
        db::loadFormatTable(*general, base::programDataFolder());
        // Both codes get the same tax code and name, so the two agents differ only in whether they
        // have quadri rows.
        for (int codice : {kErogante, kErogante + 1})
            working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) "
                                            "VALUES (?, ?, 'BETA SPA')"),
                             {codice, kCf});
        // Two ST sheets and the SX.
        campo(1, QStringLiteral("ST002002"), QStringLiteral("154,31"));
        // The "/" is plain text and reaches column 12 unchanged. Sheet 2 has no ST002009 row, so
        // its column 12 comes back empty.
        campo(1, QStringLiteral("ST002009"), QStringLiteral("/"));
        campo(2, QStringLiteral("ST002002"), QStringLiteral("76,53"));
        campo(1, QStringLiteral("SX001001"), QStringLiteral("1.015,00"));
    }
    // Writes one field of sheet `modulo` for the fixed agent and year 2017, with empty CFSI and
    // Tipo, Bis 0 and Importa 1. The value stays text exactly as given, thousands dots included.
    void campo(int modulo, const QString& codice, const QString& valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_770 (Anno, CodErogante, CFSI, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, ?, '', "
                                        "?, 0, '', ?, ?, 1)"),
                         {kErogante, modulo, codice, valore});
    }
    // The buffer rows of a run are read back with IDUtente = 3, the second argument given here.
    print::Stampa770 stampa() {
        return print::Stampa770(*working, *general, ui, print::AmbienteStampa::predefinito(2, 3));
    }
};

// StampaQuadro returns the number of ST sheets, 2. Each sheet leaves one buffer row per form page,
// 10 and 11, which makes four rows. Ordering by n01 and then Pagina keeps both pages of sheet 1
// ahead of sheet 2.
TEST_F(Stampa770Test, EachSheetHasOneRowPerPageOfTheFormWithItsValuesInTheirColumns) {
    print::Stampa770 s(*working, *general, ui, print::AmbienteStampa::predefinito(2, 3));
    ASSERT_EQ(s.StampaQuadro(print::DatiErogante::leggi(*working, kErogante), QStringLiteral("ST")),
              2);
    QSqlQuery q = general->query(QStringLiteral(
        "SELECT Modello, Quadro, Pagina, TMP001, TMP002, TMP005, TMP012, CodErogante FROM "
        "W_TmpStampa WHERE IDUtente = 3 ORDER BY n01, Pagina"));
    // Each buffer row becomes one "|"-joined string, so a whole row is compared at once. A null
    // column turns into empty text through nzText, and shows as the empty slot in sheet 2's rows.
    QStringList righe;
    while (q.next()) {
        QStringList r;
        // The 8 matches the eight columns in the SELECT.
        for (int i = 0; i < 8; ++i)
            r << db::nzText(q.value(i));
        righe << r.join(QLatin1Char('|'));
    }
    // ST002002 prints in column 5 and the tick of ST002009 in column 12 (the format table).
    EXPECT_EQ(righe, (QStringList{
                         "101|6|10|01234567897|01|154,31|/|4", "101|6|11|01234567897|01|154,31|/|4",
                         "101|6|10|01234567897|02|76,53||4", "101|6|11|01234567897|02|76,53||4"}));
}

// An empty quadri list prints every quadro the agent has, here ST and SX. The list of eroganti
// includes one with no rows.
TEST_F(Stampa770Test, TheAgentsPdfHoldsItsQuadriWithTheFormsPageNumbers) {
    const print::EsitoStampa esito =
        stampa().stampa({kErogante, kErogante + 1}, {}, cartella.path());
    // The run still counts as successful although one of the two agents produces nothing.
    ASSERT_TRUE(esito.riuscita);
    // The second agent has no sheet: it is told, and has no file.
    EXPECT_EQ(esito.file, QStringList{cartella.filePath(QStringLiteral("770_004.pdf"))});
    EXPECT_TRUE(ui.saw(QStringLiteral("Nessun quadro da stampare per l'erogante 005.")));
    const QString testo = pdftools::testo(esito.file.first());
    EXPECT_EQ(pdftools::pagine(esito.file.first()), 5); // ST 2 x 2 pages, SX 1
    for (const QString& atteso :
         {QStringLiteral("Quadro ST - modulo n. 2 - pagina 11 del modello"),
          QStringLiteral("Quadro SX - modulo n. 1 - pagina 14 del modello"),
          QStringLiteral("154,31"), QStringLiteral("76,53"), QStringLiteral("1.015,00"),
          QStringLiteral("01234567897 - BETA SPA"),
          QStringLiteral("Conforme al Provvedimento n. 10047/2017")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
    // The collecting file holds the same five pages, and every page is A4.
    EXPECT_TRUE(pdftools::tutteA4(esito.raccolta));
    EXPECT_EQ(pdftools::pagine(esito.raccolta), 5);
}

// Reads every 2017 field of the listed quadri. Each column must lie in 1..kUltimaColonna, and no
// two fields of one quadro may share a column. The key is the quadro followed by the column, as
// "ST" and 5 giving "ST5", so equal columns in different quadri do not clash.
TEST_F(Stampa770Test, EveryFieldOfTheQuadriHasItsOwnPrintColumnInTheBuffer) {
    QSqlQuery q = general->query(QStringLiteral(
        "SELECT Quadro, Campo, TMP FROM MOD_770_T WHERE Anno = 2017 AND Quadro IN ('BA', 'SF', "
        "'SI', 'SK', 'SS', 'ST', 'SV', 'SX', 'SY', 'DI') ORDER BY Quadro, Campo"));
    QSet<QString> usate;
    int campi = 0;
    while (q.next()) {
        const QString campo = db::nzText(q.value(1));
        const int colonna = int(db::nzInt(q.value(2)));
        EXPECT_TRUE(colonna >= 1 && colonna <= print::kUltimaColonna) << campo.toStdString();
        const QString posto = db::nzText(q.value(0)) + QString::number(colonna);
        EXPECT_FALSE(usate.contains(posto)) << campo.toStdString();
        usate << posto;
        ++campi;
    }
    // The number of fields that format rows are expected for. Adding or dropping a field in the
    // table changes it.
    EXPECT_EQ(campi, 2834);
}

// Only ST and SY are requested. The fields written here sit beyond the buffer's first 300 columns,
// yet their values and the labels "ST25.2" and "SY30.10" must appear in the PDF text.
TEST_F(Stampa770Test, TheLastRowsOfSTAndTheLastFieldOfSYArePrinted) {
    // Row 25 of ST and SY030010 sit past the buffer's first 300 columns.
    campo(1, QStringLiteral("ST025002"), QStringLiteral("987,65"));
    campo(1, QStringLiteral("ST025011"), QStringLiteral("1040"));
    campo(1, QStringLiteral("ST021007"), QStringLiteral("55,44"));
    campo(1, QStringLiteral("SY030010"), QStringLiteral("4.321,09"));
    const print::EsitoStampa esito =
        stampa().stampa({kErogante}, {QStringLiteral("ST"), QStringLiteral("SY")}, cartella.path());
    ASSERT_TRUE(esito.riuscita);
    const QString testo = pdftools::testo(esito.file.first());
    for (const QString& atteso :
         {QStringLiteral("ST25.2"), QStringLiteral("987,65"), QStringLiteral("1040"),
          QStringLiteral("55,44"), QStringLiteral("SY30.10"), QStringLiteral("4.321,09")})
        EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString();
}

// With no historical row the SX print of the previous year fails and the user sees the message.
// After a 2016 SX row is written, the print writes 770_004_SX2016.pdf.
TEST_F(Stampa770Test, ThePreviousYearsSXComesFromTheHistoricalCopy) {
    print::Stampa770 s(*working, *general, ui, print::AmbienteStampa::predefinito(2, 3));
    EXPECT_FALSE(s.stampaSXAnnoPrecedente(kErogante, cartella.path()).riuscita);
    EXPECT_TRUE(ui.saw(QStringLiteral("Modello SX Anno Precedente non trovato!")));

    // The table name is resolved for db::names::Storico, so this insert goes through the working
    // connection into the historical copy's MOD_770. It is keyed by the previous AnnoMese from
    // store::annoMesePrecedente().
    working->execute(QStringLiteral("INSERT INTO ") +
                         working->table(db::names::Storico, QStringLiteral("MOD_770")) +
                         QStringLiteral(" (AnnoMese, Anno, CodErogante, CFSI, Modulo, Bis, Tipo, "
                                        "Campo, Valore, Importa) VALUES (?, 2016, ?, '', 1, 0, "
                                        "'', 'SX037006', '1.000,00', 1)"),
                     {store::annoMesePrecedente(), kErogante});
    const print::EsitoStampa esito = s.stampaSXAnnoPrecedente(kErogante, cartella.path());
    ASSERT_TRUE(esito.riuscita);
    ASSERT_EQ(esito.file, QStringList{cartella.filePath(QStringLiteral("770_004_SX2016.pdf"))});
    const QString testo = pdftools::testo(esito.file.first());
    EXPECT_TRUE(testo.contains(QStringLiteral("1.000,00")));
    // This year's SX is not mixed in.
    EXPECT_FALSE(testo.contains(QStringLiteral("1.015,00")));
}

} // namespace
