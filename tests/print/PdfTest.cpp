// PDF files: A4, fonts embedded, text readable; a failed write leaves no half file and the
// collecting file as it was; the merge program appends.
#include "PdfTools.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "print/PrnAnteprima.h"
#include "print/ScritturaPdf.h"
#include "print/clsStampeTemporanee.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using print::PaginaStampata;

// Builds `quante` pages. Each has a mono line numbered from 1, so page 3 of a call reads "<testo>
// 3". Each also has a sans line with its flag set, which the font test expects to find as
// LiberationSans-Bold, and one rectangle. The sans line also carries non-ASCII characters, so
// reading the text back also checks that the encoding survives.
QList<PaginaStampata> pagine(int quante, const QString& testo) {
    QList<PaginaStampata> lista;
    for (int i = 1; i <= quante; ++i) {
        PaginaStampata p;
        p.testi << print::RigaTesto{QPointF(20, 30), testo + QStringLiteral(" %1").arg(i),
                                    print::Carattere{print::Famiglia::Mono, 10, false}};
        p.testi << print::RigaTesto{QPointF(20, 40), QStringLiteral("Città €"),
                                    print::Carattere{print::Famiglia::Sans, 10, true}};
        p.riquadri << print::Riquadro{QRectF(15, 20, 100, 30), true};
        lista << p;
    }
    return lista;
}

// Reads a whole file, or gives an empty array if it cannot be opened. A deleted file therefore
// compares unequal to an earlier non-empty read.
QByteArray contenuto(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Pdf, PagesAreA4WithTheirTextAndFontsEmbedded) {
    QTemporaryDir cartella;
    // The subfolder "sotto" does not exist in the fresh temporary folder, so the write has to
    // create missing folders on its own.
    const QString file = cartella.filePath(QStringLiteral("sotto/prova.pdf"));
    QString errore;
    ASSERT_TRUE(print::scriviPdf(file, pagine(3, QStringLiteral("RSSMRA80A01H501U")),
                                 QStringLiteral("Prova"), &errore))
        << errore.toStdString();
    // pagine(3, …) gives three pages, and the text "… 3" only appears on the last one, so its
    // content must have reached the file.
    EXPECT_EQ(pdftools::pagine(file), 3);
    EXPECT_TRUE(pdftools::tutteA4(file));
    const QString testo = pdftools::testo(file);
    EXPECT_TRUE(testo.contains(QStringLiteral("RSSMRA80A01H501U 3")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Città €")));
    // pdffonts prints one row per font. For each family the row is cut from the name to the end of
    // its line and must contain a " yes " field, which is how the test reads the embedded flag. A
    // family that is not listed stops the test with the whole listing.
    const QString caratteri = pdftools::esegui(QStringLiteral("pdffonts"), {file});
    for (const char* famiglia : {"LiberationMono", "LiberationSans-Bold"}) {
        const qsizetype riga = caratteri.indexOf(QString::fromLatin1(famiglia));
        ASSERT_GE(riga, 0) << caratteri.toStdString();
        // If no newline follows the name, indexOf gives -1 and the length is negative, which mid
        // treats as "to the end of the string".
        EXPECT_TRUE(caratteri.mid(riga, caratteri.indexOf('\n', riga) - riga)
                        .contains(QStringLiteral(" yes ")))
            << famiglia;
    }
    // Draws every page into the temporary folder; a page that cannot be drawn fails the test even
    // when the text extracts.
    EXPECT_TRUE(pdftools::disegnabile(file, cartella.path()));
}

TEST(Pdf, AFailedWriteLeavesNoFileAndTheCollectingFileAsItWas) {
    QTemporaryDir cartella;
    // A folder that cannot be made: its parent is a file.
    const QString bloccante = cartella.filePath(QStringLiteral("file"));
    // An empty file named "file" makes "file/x.pdf" have a file as its parent folder, so the
    // folder cannot be created.
    QFile f(bloccante);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString errore;
    // The write must fail and also fill the error text, not fail silently.
    EXPECT_FALSE(print::scriviPdf(bloccante + QStringLiteral("/x.pdf"), pagine(1, "a"),
                                  QStringLiteral("x"), &errore));
    EXPECT_FALSE(errore.isEmpty());

    // A collecting file started over an old one and dropped midway leaves the old one whole.
    const QString raccolta = cartella.filePath(QStringLiteral("raccolta.pdf"));
    // The old two-page file is written first, and its bytes are kept for the final comparison.
    ASSERT_TRUE(print::scriviPdf(raccolta, pagine(2, QStringLiteral("vecchia")),
                                 QStringLiteral("r"), &errore));
    const QByteArray prima = contenuto(raccolta);
    {
        // The collection is opened over the existing file and given five pages. It then goes out
        // of scope at the closing brace without any finishing call. Only its destructor runs, and
        // the old bytes must survive it.
        print::RaccoltaPdf nuova(raccolta, QStringLiteral("r"));
        ASSERT_TRUE(nuova.apri(&errore));
        nuova.aggiungi(pagine(5, QStringLiteral("nuova")));
    }
    EXPECT_EQ(contenuto(raccolta), prima);
    // Only the blocking file and the old collection may remain, so neither write left a temporary
    // or partial file behind. QDir sorts entries by name by default, which fixes the expected
    // order.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), (QStringList{"file", "raccolta.pdf"}));
}

class RunnerTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Members are built in declaration order. backend must come before general, and general before
    // buffer, which dereferences it. Moving these fields would use a connection that does not
    // exist yet.
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    print::clsStampeTemporanee buffer{*general, ui, 4};
    QTemporaryDir cartella;

    // Points the merge program at the path set at build time, and the program folder at the
    // temporary folder. The 1.tmp check in the last test relies on that folder.
    print::AmbienteStampa ambiente() {
        print::AmbienteStampa a = print::AmbienteStampa::predefinito(2, 4);
        a.programmaUnione = QStringLiteral(SOSTITUTO_TEST_MERGE_PDF);
        a.cartellaProgramma = cartella.path();
        return a;
    }
    // One ST sheet of an agent: pages 10 and 11.
    void foglioST() {
        // Clears what the buffer holds under 101 before adding, so each call starts the sheet
        // anew.
        ASSERT_TRUE(buffer.Delete(101));
        for (int pagina : {10, 11}) {
            // Addnew returns a reference to the new row. It is filled, then stored by Update, one
            // Update per page.
            print::RigaStampa& r = buffer.Addnew(3, 0, 101, 6, pagina);
            // This amount text is what the merge test later looks for in the collecting file.
            r.valori.insert(5, QStringLiteral("1.234,56"));
            r.n01 = QStringLiteral("1");
            ASSERT_TRUE(buffer.Update());
        }
    }
    // Both file names are given without an extension. The tests find them as "<nome>.pdf" and
    // "_$$_TEMP.pdf", so the runner appends ".pdf" to the report file and to the collecting file.
    print::RichiestaReport richiesta(const QString& nome) {
        print::RichiestaReport r;
        r.modello = 101;
        r.sottoModello = 125;
        r.erogante = 3;
        r.pdf = true;
        r.filePdf = cartella.filePath(nome);
        r.collettore = cartella.filePath(QStringLiteral("_$$_TEMP"));
        return r;
    }
};

// Each Init writes the two-page sheet and appends it to the collecting file. After two runs the
// collection has 2 + 2 = 4 pages, so the second run appended rather than overwrote. No message may
// reach the UI.
TEST_F(RunnerTest, EachReportIsAppendedToTheCollectingFileByTheMergeProgram) {
    foglioST();
    print::PrnAnteprima anteprima(buffer, ui, ambiente());
    ASSERT_TRUE(anteprima.Init(richiesta(QStringLiteral("st1"))));
    ASSERT_TRUE(anteprima.Init(richiesta(QStringLiteral("st2"))));
    EXPECT_EQ(pdftools::pagine(cartella.filePath(QStringLiteral("st1.pdf"))), 2);
    const QString raccolta = cartella.filePath(QStringLiteral("_$$_TEMP.pdf"));
    EXPECT_EQ(pdftools::pagine(raccolta), 4);
    EXPECT_TRUE(pdftools::testo(raccolta).contains(QStringLiteral("1.234,56")));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('\n').toStdString();
}

// The merge program lies inside a folder that does not exist. Init fails and tells the user, yet
// the report file is still complete with its 2 pages. The collecting file is never created.
TEST_F(RunnerTest, WithoutTheMergeProgramTheReportStaysAloneAndTheCollectingFileUnchanged) {
    foglioST();
    print::AmbienteStampa a = ambiente();
    a.programmaUnione = cartella.filePath(QStringLiteral("assente/ZefiroMergePDF"));
    print::PrnAnteprima anteprima(buffer, ui, a);
    EXPECT_FALSE(anteprima.Init(richiesta(QStringLiteral("st1"))));
    EXPECT_TRUE(ui.saw(QStringLiteral("Applicazione di unione pdf non disponibile!")));
    EXPECT_EQ(pdftools::pagine(cartella.filePath(QStringLiteral("st1.pdf"))), 2);
    EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("_$$_TEMP.pdf"))));
}

TEST_F(RunnerTest, AKindWithoutDefinitionIsNotAvailable) {
    print::AmbienteStampa a = ambiente();
    // The temporary folder holds no report definitions, and foglioST is not called, so nothing can
    // be printed.
    a.cartellaReport = cartella.path();
    print::PrnAnteprima anteprima(buffer, ui, a);
    EXPECT_FALSE(anteprima.Init(richiesta(QStringLiteral("st1"))));
    EXPECT_TRUE(ui.saw(QStringLiteral("Report non disponibile!")));
    EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("st1.pdf"))));
    // The quadro prints of the 770 read the 770 folder of the year.
    EXPECT_TRUE(
        anteprima.fileReport(101, 125, false).endsWith(QStringLiteral("/770/2017/rptST.json")));
    // nomeReport is static and gives a bare name with no folder or extension.
    EXPECT_EQ(print::PrnAnteprima::nomeReport(300, 303, true), QStringLiteral("rptCULDSintetico"));
}

// Each case builds a new runner from predefinito(modalita, 1). It checks whether definizione finds
// an installed definition for the model, and names the model if the expectation fails.
TEST_F(RunnerTest, TheInstalledDefinitionsOfTheRegisterListsLabelsAndExports) {
    struct Caso {
        int modalita;
        int modello;
        bool disponibile;
    };
    for (const Caso& caso :
         {Caso{1, 5, true}, Caso{1, 6, true}, Caso{1, 7, true}, Caso{1, 8, true}, Caso{1, 42, true},
          Caso{1, 43, true}, Caso{1, 44, true}, Caso{1, 45, true}, Caso{2, 107, true},
          Caso{2, 51, false}, Caso{2, 52, false}, Caso{2, 103, false}, Caso{2, 110, false}}) {
        print::PrnAnteprima anteprima(buffer, ui,
                                      print::AmbienteStampa::predefinito(caso.modalita, 1));
        EXPECT_EQ(anteprima.definizione(caso.modello, 0, false) != nullptr, caso.disponibile)
            << caso.modello;
    }
}

// Records what the report window hands to the desktop's preview and printers.
class SchermoRegistrato : public print::SchermoStampa {
public:
    // Records "titolo:pages" for each preview request.
    void anteprima(const QList<PaginaStampata>& pagine, const QString& titolo) override {
        anteprime << QStringLiteral("%1:%2").arg(titolo).arg(pagine.size());
    }
    // Records title, page count, copies and the duplex flag. The bool is promoted to int by arg,
    // so true prints as 1. It never fails, and the error pointer is ignored.
    bool stampa(const QList<PaginaStampata>& pagine, const QString& titolo, int copie,
                bool fronteRetro, QString*) override {
        stampe << QStringLiteral("%1:%2:%3:%4")
                      .arg(titolo)
                      .arg(pagine.size())
                      .arg(copie)
                      .arg(fronteRetro);
        return true;
    }
    QStringList anteprime;
    QStringList stampe;
};

TEST_F(RunnerTest, DirectPrintGoesToThePrinterWithCopiesAndSidesAndOtherKindsArePreviewed) {
    foglioST();
    SchermoRegistrato schermo;
    print::AmbienteStampa a = ambiente();
    a.schermo = &schermo;
    print::PrnAnteprima anteprima(buffer, ui, a);
    print::RichiestaReport r;
    r.modello = 101;
    r.sottoModello = 125;
    // Expected record "ST:2:3:1": the title, the two sheet pages 10 and 11, three copies, and
    // duplex as 1.
    r.stampaDiretta = true;
    r.copie = 3;
    r.fronteRetro = true;
    r.titolo = QStringLiteral("ST");
    ASSERT_TRUE(anteprima.Init(r));
    EXPECT_EQ(schermo.stampe, QStringList{"ST:2:3:1"});

    // A summary without a file name is shown in the preview, and nothing is written.
    ASSERT_TRUE(buffer.Delete(109));
    // The summary row gets one value; its single page shows as "SX:1" in the preview.
    buffer.Addnew(3, 0, 109).valori.insert(1, QStringLiteral("1,00"));
    ASSERT_TRUE(buffer.Update());
    print::RichiestaReport riepilogo;
    riepilogo.modello = 109;
    riepilogo.titolo = QStringLiteral("SX");
    ASSERT_TRUE(anteprima.Init(riepilogo));
    EXPECT_EQ(schermo.anteprime, QStringList{"SX:1"});
    EXPECT_TRUE(anteprima.fileScritto().isEmpty());

    // The official forms without a file name go to the program folder's 1.tmp.
    r.stampaDiretta = false;
    // The same request, now not direct and with no filePdf, is written to the program folder as
    // 1.tmp, and has the sheet's 2 pages.
    ASSERT_TRUE(anteprima.Init(r));
    EXPECT_EQ(anteprima.fileScritto(), cartella.filePath(QStringLiteral("1.tmp")));
    EXPECT_EQ(pdftools::pagine(anteprima.fileScritto()), 2);
}

} // namespace
