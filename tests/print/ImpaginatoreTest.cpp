// The layout of forms and lists: values that do not fit, lists over several pages, nothing
// to print.
#include "print/Impaginatore.h"
#include "print/Misure.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using print::PaginaStampata;

// Writes the JSON to a temporary file and loads it; the folder is removed when the function
// returns, after carica has read it. On failure the expectation is non-fatal, and a default
// definition is returned so the caller fails at its own checks.
print::DefinizioneReport definizione(const QByteArray& json) {
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("r.json"));
    QFile file(percorso);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    QString errore;
    auto d = print::DefinizioneReport::carica(percorso, &errore);
    EXPECT_TRUE(d.has_value()) << errore.toStdString();
    return d.value_or(print::DefinizioneReport{});
}

// Header and footer entries, opened with "{" and followed by another key. {?titolo} takes the
// "titolo" parameter, so "T" gives "Titolo T"; {pagina} and {pagine} are the page number and the
// page count.
const QByteArray kTestata = R"(
  "intestazione": [{"testo": "Titolo {?titolo}", "x": 10, "y": 5, "l": 190, "a": 6}],
  "piede": [{"testo": "Pagina {pagina} di {pagine}", "x": 10, "y": 285, "l": 190, "a": 5}],
)";

QStringList testi(const PaginaStampata& pagina) {
    QStringList t;
    for (const print::RigaTesto& r : pagina.testi)
        t << r.testo;
    return t;
}

// Every line of text lies inside the sheet of paper.
void sulFoglio(const QList<PaginaStampata>& pagine) {
    // Each text's end is its x plus its measured width, so a line that starts on the sheet but
    // runs past the right edge also fails.
    for (const PaginaStampata& p : pagine)
        for (const print::RigaTesto& r : p.testi) {
            const double fine =
                r.base.x() + print::Misure::istanza().larghezza(r.testo, r.carattere);
            EXPECT_GE(r.base.x(), 0) << r.testo.toStdString();
            EXPECT_LE(fine, print::kLarghezzaPagina) << r.testo.toStdString();
            EXPECT_GT(r.base.y(), 0) << r.testo.toStdString();
            EXPECT_LE(r.base.y(), print::kAltezzaPagina) << r.testo.toStdString();
        }
}

TEST(Impaginatore, AValueTooLongForItsBoxContinuesOnAFurtherPage) {
    // Four hundred words cannot fit an 80 × 20 box, so the form page shows "(segue)" and the pages
    // after it show "Seguito della pagina 1".
    const auto d = definizione("{" + kTestata + R"(
      "pagine": [{"elementi": [
        {"casella": "[TMP006]", "etichetta": "Annotazioni", "x": 10, "y": 30, "l": 80, "a": 20},
        {"casella": "[TMP007]", "etichetta": "Codice", "x": 100, "y": 30, "l": 20, "a": 8}]}]})");
    QString lunga;
    for (int i = 1; i <= 400; ++i)
        lunga += QStringLiteral("parola%1 ").arg(i);
    print::RigaStampa riga;
    riga.valori.insert(6, lunga.trimmed());
    riga.valori.insert(7, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    const print::ParametriReport parametri{{QStringLiteral("titolo"), QStringLiteral("T")}};
    const QList<PaginaStampata> pagine = print::Impaginatore(d, parametri).impagina({riga});

    ASSERT_GE(pagine.size(), 2);
    EXPECT_TRUE(testi(pagine[0]).contains(QStringLiteral("(segue)")));
    EXPECT_TRUE(testi(pagine[0]).contains(QStringLiteral("Titolo T")));
    EXPECT_TRUE(testi(pagine[1]).contains(QStringLiteral("Seguito della pagina 1")));
    // The whole text is printed, word by word, on the pages after the form.
    QString seguito;
    // Every text is followed by a space, the last one of each page too. So "parola1 " matches word
    // 1 alone and not parola10 or parola100.
    for (qsizetype i = 1; i < pagine.size(); ++i)
        seguito += testi(pagine[i]).join(QLatin1Char(' ')) + QLatin1Char(' ');
    for (int i : {1, 200, 400})
        EXPECT_TRUE(seguito.contains(QStringLiteral("parola%1 ").arg(i))) << i;
    // A word wider than its box is cut into pieces that fit.
    QString codice;
    // Monospaced texts with x between 100 and 120 belong to the 20-wide code box. They must join
    // into the whole code or carry "(segue)".
    for (const print::RigaTesto& r : pagine[0].testi)
        if (r.base.x() > 100 && r.base.x() < 120 && r.carattere.famiglia == print::Famiglia::Mono)
            codice += r.testo;
    EXPECT_TRUE(codice == QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") ||
                codice.contains(QStringLiteral("(segue)")))
        << codice.toStdString();
    sulFoglio(pagine);
    EXPECT_TRUE(
        testi(pagine.last()).contains(QStringLiteral("Pagina %1 di %1").arg(pagine.size())));
}

TEST(Impaginatore, AListRunsOverAsManyPagesAsItsLinesNeedEachLineOnce) {
    // From 30 to 280 at 5 per line gives 50 lines a page, so 120 lines take 3 pages: 50, 50 and
    // 20.
    const auto d = definizione("{" + kTestata + R"(
      "elenco": {"inizio": 30, "fine": 280, "altezzaRiga": 5,
        "testata": [{"testo": "Codice Ragione sociale", "x": 10, "y": 22, "l": 190, "a": 5}],
        "riga": [{"testo": "[TMP001] [TMP002]", "x": 10, "y": 0, "l": 190, "a": 5}]}})");
    QList<print::RigaStampa> righe;
    for (int i = 1; i <= 120; ++i) {
        print::RigaStampa r;
        // The number is padded to three digits with zeros: 1 becomes "001", which the first line
        // is checked against.
        r.valori.insert(1, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        r.valori.insert(2, QStringLiteral("DITTA %1").arg(i));
        righe << r;
    }
    const QList<PaginaStampata> pagine = print::Impaginatore(d, {}).impagina(righe);
    ASSERT_EQ(pagine.size(), 3); // 50 lines a page
    QStringList tutte;
    for (const PaginaStampata& p : pagine) {
        EXPECT_TRUE(testi(p).contains(QStringLiteral("Codice Ragione sociale")));
        for (const QString& t : testi(p))
            if (t.contains(QStringLiteral("DITTA")))
                tutte << t;
    }
    // Exactly 120 lines in all, first and last in order, so none is repeated or lost at a page
    // break.
    ASSERT_EQ(tutte.size(), 120);
    EXPECT_EQ(tutte.first(), QStringLiteral("001 DITTA 1"));
    EXPECT_EQ(tutte.last(), QStringLiteral("120 DITTA 120"));
    EXPECT_TRUE(testi(pagine[1]).contains(QStringLiteral("Pagina 2 di 3")));
    sulFoglio(pagine);
}

TEST(Impaginatore, EachBoxOfAGridAlignsItsValueAsItsFieldsFormat) {
    // Amounts to the right as on the forms, ticks in the middle, texts to the left; boxes
    // past the letters follow the grid's own alignment.
    const auto d = definizione(R"({"pagine": [{"elementi": [{"griglia": {"colonne": 4,
        "altezza": 9, "allineamenti": "DSC", "caselle": [["TMP001", "importo"],
        ["TMP002", "testo"], ["TMP003", "casella"], ["TMP004", "altro"]]},
        "x": 10, "y": 30, "l": 160, "a": 0}]}]})");
    print::RigaStampa riga;
    riga.valori = {{1, QStringLiteral("1.234,56")},
                   {2, QStringLiteral("ROSSI")},
                   {3, QStringLiteral("X")},
                   {4, QStringLiteral("12")}};
    const QList<PaginaStampata> pagine = print::Impaginatore(d, {}).impagina({riga});
    ASSERT_EQ(pagine.size(), 1);
    const print::Misure& misure = print::Misure::istanza();
    for (const print::RigaTesto& r : pagine[0].testi) {
        // The box is found from the text's x. The amount must end at 10 + 40 − 0.8 = 49.2, ROSSI
        // start at 50.8, "12" at 130.8, and X be centred on 90 + 20 = 110.
        const int casella = int((r.base.x() - 10) / 40);
        const double sinistra = 10 + casella * 40.0;
        const double larghezza = misure.larghezza(r.testo, r.carattere);
        if (r.testo == QLatin1String("1.234,56")) {
            EXPECT_NEAR(r.base.x() + larghezza, sinistra + 40 - 0.8, 0.01);
        } else if (r.testo == QLatin1String("ROSSI") || r.testo == QLatin1String("12")) {
            EXPECT_NEAR(r.base.x(), sinistra + 0.8, 0.01) << r.testo.toStdString();
        } else if (r.testo == QLatin1String("X")) {
            EXPECT_NEAR(r.base.x() + larghezza / 2, sinistra + 20, 0.01);
        }
    }
    // Each of the four values is its own line of text, so no check above was skipped for want of a
    // match.
    EXPECT_EQ(testi(pagine[0])
                  .filter(QRegularExpression(QStringLiteral("^(1.234,56|ROSSI|X|12)$")))
                  .size(),
              4);
}

TEST(Impaginatore, NothingToPrintGivesOneClearPage) {
    // A page definition with no rows still gives exactly one page, carrying the notice instead of
    // an empty form.
    const auto d = definizione("{" + kTestata + R"("pagine": [{"quadro": 6, "elementi": []}]})");
    const QList<PaginaStampata> pagine = print::Impaginatore(d, {}).impagina({});
    ASSERT_EQ(pagine.size(), 1);
    EXPECT_TRUE(testi(pagine[0]).contains(QStringLiteral("Nessun dato da stampare.")));
}

TEST(Impaginatore, WrongDefinitionsAreRefusedWithTheirReason) {
    struct Caso {
        const char* json;
        const char* motivo;
    };
    // A missing element type, a grid box whose column is X1, a definition with neither pages nor
    // list, and unreadable JSON must each be refused. The error must name the reason.
    for (const Caso& caso :
         {Caso{"{\"pagine\": [{\"elementi\": [{\"x\": 1}]}]}", "elemento senza tipo"},
          Caso{"{\"pagine\": [{\"elementi\": [{\"griglia\": {\"caselle\": [[\"X1\", \"a\"]]}}]}]}",
               "colonna non valida"},
          Caso{"{\"titolo\": \"vuoto\"}", "né pagine né elenco"}, Caso{"{non json", "leggibile"}}) {
        // Each case gets its own folder and file, so no definition is read from the one before.
        QTemporaryDir cartella;
        QFile file(cartella.filePath(QStringLiteral("r.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(caso.json);
        file.close();
        QString errore;
        EXPECT_FALSE(print::DefinizioneReport::carica(file.fileName(), &errore)) << caso.json;
        EXPECT_TRUE(errore.contains(QString::fromUtf8(caso.motivo))) << errore.toStdString();
    }
}

} // namespace
