/*
 * Checks that the sheet layouts read by LayoutFoglio agree with the format table, and that broken
 * layout files are refused. The first test seeds the format table into a test backend's general
 * database. It then loads each sheet in kFogli and compares its cells with the records
 * clsFormato::Init returns for the sheet's format, kept by two-character prefix and minus the
 * excluded fields. The second test checks the LD sheet's section order, point numbers and
 * contiguous cell order. The third writes malformed JSON to a temporary file and expects
 * caricaFile to refuse each with its reason, and an unknown sheet name to fail in carica and throw
 * from richiesto.
 */
#include "editors/LayoutFoglio.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "store/clsFormato.h"
#include "support/TestBackend.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using editors::LayoutFoglio;

namespace {

// One expected sheet: the name passed to LayoutFoglio::carica and the format code its layout must
// report. CU/LD and CU/DA share format LDC and differ only by prefixes.
struct FoglioCU {
    const char* nome;
    const char* formato;
    QStringList prefissi; // the fields of the format set the sheet shows
    QStringList fuori;    // fields of those prefixes kept out of the grid
};

// The period of an ST or SV row is typed as month and year: the joined field has no cell.
QStringList periodiUniti(const QString& quadro, int ultimaRiga) {
    // Row 1 is skipped. Each name is the quadro, the row padded to three digits, then 001: quadro
    // ST with ultimaRiga 3 gives ST002001 and ST003001.
    QStringList campi;
    for (int riga = 2; riga <= ultimaRiga; ++riga)
        campi << quadro + QStringLiteral("%1").arg(riga, 3, 10, QLatin1Char('0')) +
                     QStringLiteral("001");
    return campi;
}

// ST excludes the joined period of rows 2 to 25 and SV that of rows 2 to 13; CU/LD keeps DN001100
// out of the grid because the note has its own box.
const FoglioCU kFogli[] = {
    {"CU/LD", "LDC", {"DB", "DC", "DF", "DN"}, {"DN001100"}},
    {"CU/DA", "LDC", {"DA"}, {}},
    {"CU/LA", "AUC", {"AU"}, {}},
    {"CU/BA", "BAC", {"BA"}, {}},
    {"CU/CT", "CTC", {"CT"}, {}},
    {"770/BA", "BAO", {"BA"}, {}},
    {"770/ST", "ST", {"ST"}, periodiUniti("ST", 25)},
    {"770/SV", "SV", {"SV"}, periodiUniti("SV", 13)},
    {"770/SF", "SF", {"SF"}, {}},
    {"770/SI", "SI", {"SI"}, {}},
    {"770/SK", "SK", {"SK"}, {}},
    {"770/SS", "SS", {"SS"}, {}},
    {"770/SX", "SX", {"SX"}, {}},
    {"770/SY", "SY", {"SY"}, {}},
    {"770/DI", "DI", {"DI"}, {}},
};

// A layout drawn from a stale format table would leave fields out of the editor, or give a
// cell the wrong length: each sheet must show every field of its format set once, with the
// length the table gives.
TEST(LayoutFoglioTest, EachSheetShowsEveryFieldOfItsFormatSetOnceWithItsLength) {
    // The format table must be loaded into this connection before any clsFormato::Init below,
    // since Init reads the formats from it.
    testsupport::TestBackend backend;
    auto general = backend.open(db::names::Generale);
    db::loadFormatTable(*general, base::programDataFolder());
    base::ScriptedUi ui;
    for (const FoglioCU& f : kFogli) {
        // Names the sheet in every failure of this iteration, so one bad sheet does not hide
        // behind the loop.
        SCOPED_TRACE(f.nome);
        QString errore;
        const auto layout = LayoutFoglio::carica(f.nome, &errore);
        ASSERT_TRUE(layout) << errore.toStdString();
        EXPECT_EQ(layout->formato(), f.formato);
        store::clsFormato formati(*general, ui);
        ASSERT_TRUE(formati.Init(f.formato));
        QStringList attesi;
        // Expected fields are the format records whose first two characters are one of the sheet's
        // prefixes, minus the excluded ones. After sorting both lists, the comparison ignores
        // order but still fails on a field shown twice, because that lengthens presenti.
        for (const store::FormatoCampo& r : formati.Recordset())
            if (f.prefissi.contains(r.campo.left(2)) && !f.fuori.contains(r.campo))
                attesi << r.campo;
        QStringList presenti = layout->campi();
        presenti.sort();
        attesi.sort();
        EXPECT_EQ(presenti, attesi);
        // Each cell must have a format record of the same name, a width equal to its dimensione,
        // and a label that is not empty.
        for (const editors::CellaLayout& c : layout->celle()) {
            const store::FormatoCampo* formato = formati.find(c.campo);
            ASSERT_NE(formato, nullptr) << c.campo.toStdString();
            EXPECT_EQ(c.larghezza, formato->dimensione) << c.campo.toStdString();
            EXPECT_FALSE(c.etichetta.isEmpty()) << c.campo.toStdString();
        }
    }
}

// Sections whose code starts with DB6 are left out, so only the four main sections are compared,
// in their order.
TEST(LayoutFoglioTest, LdSheetHasTheFormSectionsAndPointNumbers) {
    QString errore;
    const auto ld = LayoutFoglio::carica(QStringLiteral("CU/LD"), &errore);
    ASSERT_TRUE(ld) << errore.toStdString();
    QStringList titoli;
    for (const editors::SezioneLayout& s : ld->sezioni())
        if (!s.codice.startsWith(QLatin1String("DB6")))
            titoli << s.codice + QLatin1Char(' ') + s.titolo;
    EXPECT_EQ(titoli, (QStringList{"DB Dati fiscali", "DC Dati previdenziali e assistenziali",
                                   "DF Trattamento di fine rapporto e altre indennità",
                                   "DN Annotazioni e altri dati"}));
    // descrizione gives the point number, a space and its label, so DF001A35 gives "A35 Importo".
    // A field without a number, such as DN001100, gives an empty string.
    const struct {
        const char* campo;
        const char* descrizione;
    } casi[] = {
        {"DB001021", "21 Ritenute Irpef"},
        {"DB001341", "341 Codice onere detraibile"},
        {"DB601A07", "7 Percentuale"},
        {"DB610004", "4 Codice fiscale"},
        {"DN001005", "5 Codice annotazione"},
        {"DF001A35", "A35 Importo"},
        {"DC001002", "2 Casella"},
        {"DN001100", ""}, // the note has its own box
    };
    for (const auto& c : casi)
        EXPECT_EQ(ld->descrizione(c.campo), c.descrizione) << c.campo;
    // The cells of a section follow each other, so that Tab walks a section to its end.
    const editors::SezioneLayout& fiscali = ld->sezioni().first();
    EXPECT_EQ(fiscali.primaCella, 0);
    // If section 0 starts at cell 0 and its cells are contiguous, the cell at index numeroCelle is
    // the first one past it and must belong to section 1.
    EXPECT_EQ(ld->celle()[fiscali.numeroCelle].sezione, 1);
    EXPECT_EQ(ld->indiceDi("DB001002"), 1);
}

TEST(LayoutFoglioTest, BrokenLayoutsAreRefusedWithTheReason) {
    // JSON for one point with a fixed width of 4; only the field, row, column and ampiezza vary
    // between cases.
    const auto punto = [](const char* campo, int riga, int colonna, int ampiezza) -> QString {
        return QStringLiteral(R"({"campo": "%1", "numero": "1", "etichetta": "x", "larghezza": 4,
                                "riga": %2, "colonna": %3, "ampiezza": %4})")
            .arg(QLatin1String(campo))
            .arg(riga)
            .arg(colonna)
            .arg(ampiezza);
    };
    // Wraps the points into sheet X of format XC, with rows 40 wide and a single section.
    const auto foglio = [](const QString& punti) -> QString {
        return R"({"foglio": "X", "formato": "XC", "larghezzaRiga": 40, "sezioni": [
                   {"codice": "X", "titolo": "X", "punti": [)" +
               punti + "]}]}";
    };
    // Worked cases: at column 35, an ampiezza of 10 ends at 45, past the row width of 40. Column 5
    // starts inside the previous point's 0 to 10 span on the same row. Row 0 after row 1 goes
    // backwards. An ampiezza of 0 is refused like a missing one.
    const struct {
        QString testo;
        const char* motivo;
    } casi[] = {
        {QStringLiteral("{"), "non leggibile"},
        {foglio({}), "nessun punto"},
        {foglio(punto("AA001001", 0, 0, 10) + ',' + punto("AA001001", 0, 11, 10)),
         "campo AA001001 ripetuto"},
        {foglio(punto("AA001001", 0, 0, 10) + ',' + punto("AA001002", 0, 5, 10)),
         "il punto AA001002 si sovrappone al precedente"},
        {foglio(punto("AA001001", 0, 35, 10)), "il punto AA001001 esce dalla riga"},
        {foglio(punto("AA001001", 1, 0, 10) + ',' + punto("AA001002", 0, 20, 10)),
         "il punto AA001002 torna a una riga precedente"},
        {foglio(punto("AA001001", 0, 0, 0)), "\"ampiezza\" mancante o fuori misura"},
    };
    // Every case rewrites the same file with Truncate, so no text of an earlier, longer case is
    // left behind.
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("foglio.json"));
    for (const auto& c : casi) {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.testo.toUtf8());
        file.close();
        QString errore;
        EXPECT_FALSE(LayoutFoglio::caricaFile(percorso, &errore)) << c.motivo;
        EXPECT_TRUE(errore.contains(QLatin1String(c.motivo))) << errore.toStdString();
    }
    QString errore;
    // An unknown sheet makes carica return an empty result with a message, while richiesto reports
    // the same lack by throwing std::runtime_error.
    EXPECT_FALSE(LayoutFoglio::carica(QStringLiteral("CU/NESSUNO"), &errore));
    EXPECT_TRUE(errore.startsWith(QLatin1String("Layout del foglio non disponibile")));
    EXPECT_THROW(LayoutFoglio::richiesto(QStringLiteral("CU/NESSUNO")), std::runtime_error);
}

} // namespace
