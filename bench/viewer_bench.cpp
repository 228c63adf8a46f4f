// The file viewer on a CU file of 100,000 records (about 190 MB): the first reading pass, then
// scrolling the real window page by page and jumping to random places, in
// rows shown per second, beside the floor of decoding the same rows in one pass with nothing
// shown (`file show`). Then the peak memory of the whole run, which must stay far below the
// size of the file.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/ScriptedUi.h"
#include "gui/ModelloTabTelematico.h"
#include "gui/TabellaTelematico.h"
#include "gui/ZefFrmTabTelematico.h"
#include "shell/ImpostazioniUtente.h"
#include "telematico/FileViewer.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/Record.h"
#include "telematico/SupplierSetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

constexpr int kRecords = 100000;

telematico::Record bodyRecord(char letter, int slots) {
    telematico::Record record;
    record.put(1, 1, QByteArray(1, letter));
    record.put(2, 16, "01234567890");
    record.put(18, 8, "00000001");
    record.put(26, 16, "RSSMRA80A01H501U");
    record.put(42, 5, "00001");
    for (int slot = 1; slot <= slots; ++slot)
        record.putSlot(
            slot, QByteArray(letter == 'D' ? "DA" : "DB") + "001" + QByteArray::number(100 + slot),
            "         1234,56");
    return record;
}

// Payees of the same agent one after the other, each with a register record (D, few fields)
// and an employee-income record (G, every slot): rows per record vary as in a real file.
QString cuFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("MCU998.017"));
    QFile file;
    bench::writeCuHead(file, path);
    const telematico::Record d = bodyRecord('D', 12);
    const telematico::Record g = bodyRecord('G', telematico::kSlotCount);
    for (int n = 3; n < kRecords; ++n)
        file.write((n % 2 == 1 ? d : g).data(), telematico::kRecordLength);
    file.write(telematico::buildRecordZ({1, 0, kRecords / 2 - 1, kRecords / 2 - 2, 0}).data(),
               telematico::kRecordLength);
    return path;
}

// Shows the rows from `first` on, a screen at a time, as the grid paints them.
qint64 paintAt(gui::TabellaTelematico& view, int first) {
    view.verticalScrollBar()->setValue(first);
    view.viewport()->repaint();
    return std::min(view.righeVisibili(),
                    int(view.verticalScrollBar()->maximum()) + view.righeVisibili() - first);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = cuFile(folder.path());
    const double before = bench::peakMemoryMiB();

    base::ScriptedUi ui;
    shell::ImpostazioniUtente settings(folder.filePath(QStringLiteral("settings")));
    gui::ZefFrmTabTelematico window(ui, settings);
    window.resize(1366, 768);
    const double open = bench::seconds([&] { window.Init(path); });
    window.show();
    QApplication::processEvents();
    gui::TabellaTelematico& view = *window.tabella();
    const int rows = window.modello()->rowCount();
    const int page = view.righeVisibili();

    // Page after page from the middle of the file, as a user holding Page Down.
    qint64 shown = 0;
    const int pages = 3000;
    const double scroll = bench::seconds([&] {
        for (int i = 0, first = rows / 2; i < pages && first < rows; ++i, first += page)
            shown += paintAt(view, first);
    });
    qint64 jumped = 0;
    const int jumps = 1000;
    const double jump = bench::seconds([&] {
        QRandomGenerator random(17);
        for (int i = 0; i < jumps; ++i)
            jumped += paintAt(view, int(random.bounded(rows)));
    });
    const double after = bench::peakMemoryMiB();

    qint64 decoded = 0;
    const double floor = bench::seconds([&] {
        telematico::FileViewer(ui).load(path, telematico::FileKind::CU,
                                        [&](const telematico::ViewerRow&) { ++decoded; });
    });
    const double floorRate = double(decoded) / floor;
    const double scrollRate = double(shown) / scroll;
    const double jumpRate = double(jumped) / jump;
    bench::report(QStringLiteral("viewer_open_100k"), open * 1000, QStringLiteral("ms"),
                  open / floor);
    bench::report(QStringLiteral("viewer_scroll_100k"), scrollRate, QStringLiteral("rows/s"),
                  floorRate / scrollRate);
    bench::report(QStringLiteral("viewer_jump_100k"), jumpRate, QStringLiteral("rows/s"),
                  floorRate / jumpRate);
    bench::report(QStringLiteral("viewer_floor_decode_100k"), floorRate, QStringLiteral("rows/s"),
                  1.0);
    bench::report(QStringLiteral("viewer_100k_rows"), double(rows), QStringLiteral("rows"), 1.0);
    bench::report(QStringLiteral("viewer_100k_peak"), after, QStringLiteral("MiB"), after / before);
    bench::report(QStringLiteral("viewer_100k_file"),
                  double(QFile(path).size()) / (1024.0 * 1024.0), QStringLiteral("MiB"), 1.0);
    return 0;
}
