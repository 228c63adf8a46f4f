/*
 * Checks the viewer of electronic files: the on-demand model ModelloTabTelematico against the rows
 * FileViewer prints, its field search, and the ZefFrmTabTelematico window with its status line,
 * search box, layout-document button, keyboard and mouse navigation, damaged records and refused
 * files. Expected rows come from FileViewer.load, each joined into one string, and each model row
 * is rebuilt by joining its column data with tabs, so the two compare as strings. The fixture's
 * temporary folder holds the user settings and the damaged copy of the golden CU file.
 */
#include "gui/ZefFrmTabTelematico.h"
#include "base/ScriptedUi.h"
#include "gui/ModelloTabTelematico.h"
#include "shell/ImpostazioniUtente.h"
#include "telematico/FileViewer.h"

#include "gui/TabellaTelematico.h"
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using telematico::ViewerRow;

namespace {

QString fileDati(const QString& nome) {
    return QStringLiteral(SOSTITUTO_TELEMATICO_DATA_DIR "/") + nome;
}

// The rows of a file as `file show` prints them.
QStringList righeAttese(const QString& path) {
    base::ScriptedUi ui;
    QStringList righe;
    telematico::FileViewer(ui).load(path, telematico::kindOfFile(path),
                                    [&](const ViewerRow& riga) { righe << riga.joined(); });
    return righe;
}

// Joins every column of one model row with tabs, the same shape as the viewer's joined rows.
QString riga(const QAbstractItemModel& modello, int row) {
    QStringList colonne;
    for (int colonna = 0; colonna < modello.columnCount(); ++colonna)
        colonne << modello.index(row, colonna).data().toString();
    return colonne.join(QLatin1Char('\t'));
}

// Integer division by the 1900-byte record length: a file of 22800 bytes gives 12 records, and a
// partial tail is dropped.
gui::ModelloTabTelematico::Indice indice(const QString& path) {
    const int records = int(QFile(path).size() / 1900);
    return gui::ModelloTabTelematico::indicizza(path, telematico::kindOfFile(path), records);
}

class ZefFrmTabTelematicoTest : public ::testing::Test {
protected:
    QTemporaryDir cartella;
    // The golden CU file (A B C D G G D H B D G Z) with a control character in a value of
    // record 5 and an unknown type in record 7.
    QString danneggiato() {
        QFile originale(fileDati(QStringLiteral("cu_completo.017")));
        originale.open(QIODevice::ReadOnly);
        QByteArray bytes = originale.readAll();
        // Record n starts at (n-1)*1900, so 4*1900 + 97 lies inside record 5 and 6*1900 is the
        // first byte of record 7, its type.
        bytes[4 * 1900 + 97] = '\x01';
        bytes[6 * 1900] = 'Q';
        const QString path = cartella.filePath(QStringLiteral("MCU_danneggiato.017"));
        QFile copia(path);
        copia.open(QIODevice::WriteOnly);
        copia.write(bytes);
        return path;
    }
    shell::ImpostazioniUtente impostazioni{cartella.filePath(QStringLiteral("settings"))};
    base::ScriptedUi ui;
};

// Every row read on demand equals the printed row, whatever the order of reads, for the CU, 770
// and damaged files.
TEST_F(ZefFrmTabTelematicoTest, RowsReadOnDemandAreTheRowsOfTheFileInAnyOrder) {
    for (const QString& path : {fileDati(QStringLiteral("cu_completo.017")),
                                fileDati(QStringLiteral("770_completo.017")), danneggiato()}) {
        SCOPED_TRACE(path.toStdString());
        const QStringList attese = righeAttese(path);
        ASSERT_GT(attese.size(), 50);
        // A cache smaller than one record: every jump reads the file again.
        gui::ModelloTabTelematico modello(nullptr, 5);
        ASSERT_TRUE(modello.carica(indice(path)));
        ASSERT_EQ(modello.rowCount(), attese.size());
        // Column 3 is headed Valore.
        EXPECT_EQ(modello.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Valore"));
        // Backwards, then in strides that cross the records.
        for (int row = modello.rowCount() - 1; row >= 0; --row)
            ASSERT_EQ(riga(modello, row).toStdString(), attese.at(row).toStdString()) << row;
        for (int stride : {7, 31})
            for (int row = 0; row < modello.rowCount(); row += stride)
                ASSERT_EQ(riga(modello, row).toStdString(), attese.at(row).toStdString()) << row;
        // One past the end gives four tabs, five empty columns, rather than a failure.
        EXPECT_EQ(riga(modello, modello.rowCount()), QStringLiteral("\t\t\t\t"));
    }
}

// Rows are decoded lazily: loading decodes nothing, and reading the last two rows decodes just the
// final Z record.
TEST_F(ZefFrmTabTelematicoTest, ShowingTheLastRowDecodesOnlyItsRecord) {
    gui::ModelloTabTelematico modello;
    ASSERT_TRUE(modello.carica(indice(fileDati(QStringLiteral("cu_completo.017")))));
    EXPECT_EQ(modello.recordDecodificati(), 0);
    EXPECT_EQ(modello.riga(modello.rowCount() - 1).type, QStringLiteral("Z"));
    EXPECT_EQ(modello.riga(modello.rowCount() - 2).type, QStringLiteral("Z"));
    EXPECT_EQ(modello.recordDecodificati(), 1);
    // The last row maps to record records(), so record numbers count from one.
    EXPECT_EQ(modello.recordDi(modello.rowCount() - 1), modello.records());
}

// Search is case-insensitive, starts after the given row, wraps to the top and gives -1 when
// nothing matches; a start of -1 searches from row 0.
TEST_F(ZefFrmTabTelematicoTest, SearchByFieldCodeGoesOnFromTheCurrentRowAndWrapsAround) {
    const QStringList attese = righeAttese(fileDati(QStringLiteral("cu_completo.017")));
    QList<int> conCodice;
    for (int row = 0; row < attese.size(); ++row)
        if (attese.at(row).section(QLatin1Char('\t'), 2, 2).startsWith(QLatin1String("DB001")))
            conCodice << row;
    ASSERT_GE(conCodice.size(), 2);
    gui::ModelloTabTelematico modello(nullptr, 5);
    ASSERT_TRUE(modello.carica(indice(fileDati(QStringLiteral("cu_completo.017")))));
    EXPECT_EQ(modello.cerca(QStringLiteral("db001"), -1), conCodice.first());
    EXPECT_EQ(modello.cerca(QStringLiteral("DB001"), conCodice.first()), conCodice.at(1));
    EXPECT_EQ(modello.cerca(QStringLiteral("DB001"), conCodice.last()), conCodice.first());
    EXPECT_EQ(modello.cerca(QStringLiteral("ZZ999"), 0), -1);
    // Labels of the record heads are found too.
    const int modulo = modello.cerca(QStringLiteral("MODULO"), -1);
    ASSERT_GE(modulo, 0);
    EXPECT_EQ(modello.riga(modulo).field, QStringLiteral("MODULO N."));
}

// The window reports the check, searches on Return, opens the layout document for the chosen
// record type through the injected opener, and reports a missing field without moving.
TEST_F(ZefFrmTabTelematicoTest, WindowShowsTheCheckSearchesAndOpensTheLayoutDocument) {
    gui::ZefFrmTabTelematico finestra(ui, impostazioni);
    QList<QUrl> aperti;
    // The opener is replaced so nothing is launched; returning true reports success.
    finestra.setApriIndirizzo([&](const QUrl& url) {
        aperti << url;
        return true;
    });
    ASSERT_TRUE(finestra.Init(fileDati(QStringLiteral("770_completo.017"))));
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Visualizzatore File Telematico "));
    EXPECT_TRUE(finestra.esito()->text().endsWith(
        QStringLiteral("File 770 ordinario di n. 9 record, n. %1 righe: controllo superato.")
            .arg(finestra.modello()->rowCount())));
    EXPECT_TRUE(ui.messages().isEmpty());

    QTest::keyClicks(finestra.campoRicerca(), QStringLiteral("ST"));
    QTest::keyClick(finestra.campoRicerca(), Qt::Key_Return);
    const int trovata = finestra.tabella()->rigaCorrente();
    ASSERT_GE(trovata, 0);
    EXPECT_TRUE(finestra.modello()->riga(trovata).field.startsWith(QLatin1String("ST")));
    // The record type of the row found is the one whose document opens.
    EXPECT_EQ(finestra.tipiRecord()->currentText(), finestra.modello()->riga(trovata).type);

    // The document base address comes from the user settings; the opened address appends the 770
    // path for the year and the record type J.
    impostazioni.scrivi(shell::ImpostazioniUtente::kSettings, QStringLiteral("SitoDocumenti"),
                        QStringLiteral("https://documenti.example/"));
    finestra.tipiRecord()->setCurrentText(QStringLiteral("J"));
    QTest::mouseClick(finestra.pulsanteSpecifiche(), Qt::LeftButton);
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti.first().toString(),
              QStringLiteral("https://documenti.example/aggiornamenti/documenti/770/2017/"
                             "specifiche/770_ord_specifiche_17_J.pdf"));

    finestra.campoRicerca()->setText(QStringLiteral("XX123"));
    QTest::mouseClick(finestra.pulsanteCerca(), Qt::LeftButton);
    EXPECT_TRUE(ui.saw(QStringLiteral("Campo XX123 non trovato.")));
    // A failed search keeps the row the last hit selected.
    EXPECT_EQ(finestra.tabella()->rigaCorrente(), trovata);
}

// Keys move the current row and scroll: PageDown moves by a visible page, End and Home go to the
// ends, and the arrows stop at the first and last row.
TEST_F(ZefFrmTabTelematicoTest, GridMovesWithTheKeyboardAndTheMouse) {
    gui::ZefFrmTabTelematico finestra(ui, impostazioni);
    ASSERT_TRUE(finestra.Init(fileDati(QStringLiteral("cu_completo.017"))));
    finestra.resize(800, 400);
    finestra.show();
    gui::TabellaTelematico& griglia = *finestra.tabella();
    const int righe = finestra.modello()->rowCount();
    const int pagina = griglia.righeVisibili();
    ASSERT_LT(pagina, righe);
    EXPECT_EQ(griglia.rigaCorrente(), 0);
    struct Passo {
        Qt::Key tasto;
        int riga;
        int prima; // the first row on screen
    };
    // PageDown from row 1 lands on 1 + pagina and scrolls the first visible row to 2; End shows
    // the last pagina rows.
    const Passo passi[] = {
        {Qt::Key_Down, 1, 0},
        {Qt::Key_PageDown, 1 + pagina, 2},
        {Qt::Key_End, righe - 1, righe - pagina},
        {Qt::Key_Down, righe - 1, righe - pagina},
        {Qt::Key_Up, righe - 2, righe - pagina},
        {Qt::Key_Home, 0, 0},
        {Qt::Key_Up, 0, 0},
    };
    for (const Passo& passo : passi) {
        QTest::keyClick(&griglia, passo.tasto);
        EXPECT_EQ(griglia.rigaCorrente(), passo.riga) << passo.tasto;
        EXPECT_EQ(griglia.primaRigaVisibile(), passo.prima) << passo.tasto;
    }
    // A click two pixels into the fourth row selects row 3 and moves the record type box to its
    // type.
    QTest::mouseClick(griglia.viewport(), Qt::LeftButton, {},
                      QPoint(10, griglia.altezzaRiga() * 3 + 2));
    EXPECT_EQ(griglia.rigaCorrente(), 3);
    EXPECT_EQ(finestra.tipiRecord()->currentText(), finestra.modello()->riga(3).type);
}

// Damaged records still load: the status line counts them as the file viewer does, the tooltip
// names record 7, and the marked row belongs to record 5.
TEST_F(ZefFrmTabTelematicoTest, BadRecordsAreShownMarkedAndCountedOnTop) {
    const QString path = danneggiato();
    base::ScriptedUi riga;
    const auto esito =
        telematico::FileViewer(riga).load(path, telematico::FileKind::CU, [](const ViewerRow&) {});
    // The reference count from FileViewer, which the window's status line must repeat.
    ASSERT_GE(esito.badRecords.count(), 2);
    gui::ZefFrmTabTelematico finestra(ui, impostazioni);
    ASSERT_TRUE(finestra.Init(path));
    EXPECT_TRUE(finestra.esito()->text().endsWith(
        QStringLiteral("n. %1 record non conformi, segnalati dalla riga \"RECORD NON "
                       "CONFORME\".")
            .arg(esito.badRecords.count())));
    EXPECT_TRUE(finestra.esito()->toolTip().contains(QStringLiteral("Record n. 7")));
    EXPECT_TRUE(ui.messages().isEmpty());
    const int marcata = finestra.modello()->cerca(QStringLiteral("RECORD NON"), -1);
    ASSERT_GE(marcata, 0);
    EXPECT_EQ(finestra.modello()->riga(marcata).number, 5);
}

// A file of 3799 bytes, one short of two 1900-byte records, is refused with a message and leaves
// the model empty.
TEST_F(ZefFrmTabTelematicoTest, RefusedFileOpensNothing) {
    const QString corto = cartella.filePath(QStringLiteral("M_corto.017"));
    QFile file(corto);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3799, 'A'));
    file.close();
    gui::ZefFrmTabTelematico finestra(ui, impostazioni);
    EXPECT_FALSE(finestra.Init(corto));
    EXPECT_TRUE(ui.saw(
        QStringLiteral("Lunghezza del file non compatibile con le specifiche ministeriali!")));
    EXPECT_EQ(finestra.modello()->rowCount(), 0);
}

} // namespace
