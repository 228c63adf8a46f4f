// The CU electronic file of one agent with many payees, beside two floors measured in the same
// run: reading the same rows with one query, and writing the same number of bytes to disk.
// Then the peak memory of checking and showing a file of 100,000 records.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "db/Transaction.h"
#include "telematico/FileCheck.h"
#include "telematico/FileViewer.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/Record.h"
#include "telematico/SupplierSetup.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The amount fields run from DB001021 to DB001112, one for each of these.
constexpr int kAmountsPerPayee = 92;
const QStringList kRegister{QStringLiteral("DA002001"), QStringLiteral("DA002002"),
                            QStringLiteral("DA002003"), QStringLiteral("DA002004"),
                            QStringLiteral("DA002005"), QStringLiteral("DA002006"),
                            QStringLiteral("DA002007")};

// Sixteen characters each: payee(3) is "PAYEE00000000003".
QString payee(int n) {
    return QStringLiteral("PAYEE%1").arg(n, 11, 10, QLatin1Char('0'));
}

// One agent, `payees` payees of about a hundred fields each, written with plain inserts.
int populate(db::Connection& working, int payees) {
    // All inserts go in one transaction, committed at the end, so the population is written in one
    // commit.
    db::Transaction transaction(working);
    working.execute(
        QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES (1, ?, ?)"),
        {QStringLiteral("01234567890"), QStringLiteral("AZIENDA DI PROVA")});
    const QString insert = QStringLiteral(
        "INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, Bis, Tipo, Campo, Valore, "
        "Importa) VALUES (2017, 1, ?, 1, 0, 'C', ?, ?, 1)");
    // Three agent-level rows, bound with no payee code, written once before the payees' rows.
    working.executeCached(insert,
                          {QString(), QStringLiteral("BA001002"), QStringLiteral("01234567890")});
    working.executeCached(
        insert, {QString(), QStringLiteral("BA001012"), QStringLiteral("AZIENDA DI PROVA")});
    working.executeCached(insert, {QString(), QStringLiteral("BA001026"), QStringLiteral("/")});
    // The count starts at the three agent rows and adds 2 + 7 + 92 = 101 a payee: 10,000 payees
    // give 1,010,003 rows.
    int rows = 3;
    for (int p = 0; p < payees; ++p) {
        const QString cf = payee(p);
        working.executeCached(insert, {cf, QStringLiteral("DA000000"), QString()});
        working.executeCached(insert, {cf, QStringLiteral("DB000000"), QString()});
        for (const QString& campo : kRegister)
            working.executeCached(insert, {cf, campo, QStringLiteral("VALORE DI PROVA")});
        for (int f = 0; f < kAmountsPerPayee; ++f)
            working.executeCached(
                insert, {cf, QStringLiteral("DB001%1").arg(21 + f, 3, 10, QLatin1Char('0')),
                         QStringLiteral("%1.234,56").arg(f + 1)});
        rows += 2 + int(kRegister.size()) + kAmountsPerPayee;
    }
    transaction.commit();
    return rows;
}

// Reads the rows the export reads, in its order, and adds up their lengths so each value is
// fetched and converted as the export would.
double readFloor(db::Connection& working) {
    QElapsedTimer timer;
    timer.start();
    QSqlQuery q = working.query(QStringLiteral(
        "SELECT CodFisc, Modulo, Campo, Valore, Note FROM MOD_CU WHERE CodErogante = 1 AND "
        "Anno = 2017 AND Tipo = 'C' ORDER BY CodFisc, Modulo, Campo"));
    qsizetype characters = 0;
    while (q.next())
        characters += q.value(0).toString().size() + q.value(2).toString().size() +
                      q.value(3).toString().size() + q.value(4).toString().size() +
                      q.value(1).toInt();
    // The sum is used here, so the reading loop's work is kept.
    if (characters < 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

void exportRun(bench::BenchBackend::Kind kind, int payees) {
    bench::BenchBackend backend(kind);
    auto working = db::Connection::open(backend.config(), db::names::Cud);
    auto general = db::Connection::open(backend.config(), db::names::Generale);
    // The format table is loaded into the general store before the export runs.
    db::loadFormatTable(*general, base::programDataFolder());
    const int rows = populate(*working, payees);
    QTemporaryDir folder;
    // Every question the export asks is answered Yes.
    base::ScriptedUi ui(base::Ui::Answer::Yes);

    // The read floor is measured before the export, on the same freshly populated rows.
    const double read = readFloor(*working);
    telematico::ExportRequestCU richiesta;
    richiesta.agents = {1};
    richiesta.folder = folder.path();
    QElapsedTimer timer;
    timer.start();
    const telematico::ExportOutcome esito =
        telematico::SupportoTelematicoCU(*working, *general, ui).run(richiesta);
    const double exported = double(timer.nsecsElapsed()) / 1e9;
    const qint64 size = QFileInfo(esito.path).size();
    // The write floor writes as many bytes as the exported file holds, into the same folder.
    const double write =
        bench::writeBytes(QDir(folder.path()).filePath(QStringLiteral("floor.dat")), size);

    const QString label = backend.label();
    // The ratio is to the sum of the two floors; the aim is 2 or less.
    bench::report(QStringLiteral("telematico_cu_export_%1").arg(label), exported * 1000,
                  QStringLiteral("ms"), exported / (read + write));
    bench::report(QStringLiteral("telematico_floor_read_rows_%1").arg(label), read * 1000,
                  QStringLiteral("ms"), 1.0);
    bench::report(QStringLiteral("telematico_floor_write_bytes_%1").arg(label), write * 1000,
                  QStringLiteral("ms"), 1.0);
    bench::report(QStringLiteral("telematico_cu_export_%1_rows").arg(label), rows,
                  QStringLiteral("rows"), 1.0);
    // The file's size over the fixed record length gives its count of records.
    bench::report(QStringLiteral("telematico_cu_export_%1_records").arg(label),
                  double(size / telematico::kRecordLength), QStringLiteral("records"), 1.0);
}

// A CU file of `records` records that the whole-file check accepts: A, the agent's B, G records
// full of slots, Z; written one record at a time.
QString largeFile(const QString& folder, int records) {
    const QString path = QDir(folder).filePath(QStringLiteral("MCU999.017"));
    QFile file;
    // The A and B records are written first by writeCuHead, which also opens the file.
    bench::writeCuHead(file, path);
    telematico::Record g;
    g.put(1, 1, "G");
    g.put(2, 16, "01234567890");
    g.put(18, 8, "00000001");
    g.put(26, 16, "RSSMRA80A01H501U");
    // Every slot of the G record is filled, so each record is as full as it can be.
    for (int slot = 1; slot <= telematico::kSlotCount; ++slot)
        g.putSlot(slot, QByteArray("DB001") + QByteArray::number(100 + slot), "         1234,56");
    // With the two head records and the Z, records - 3 G records make the total: 100,000 gives
    // 99,997 G records.
    for (int n = 3; n < records; ++n)
        file.write(g.data(), telematico::kRecordLength);
    // The Z record's count matches the G records written above, so the whole-file check can accept
    // the file.
    file.write(telematico::buildRecordZ({1, 0, 0, records - 3, 0}).data(),
               telematico::kRecordLength);
    return path;
}

void memoryRun() {
    QTemporaryDir folder;
    const int records = 100000;
    const QString path = largeFile(folder.path(), records);
    base::ScriptedUi ui;
    // The peak before checking is the base of both ratios.
    const double before = bench::peakMemoryMiB();
    // A refused file would be a pass that lists bad records rather than the pass of every day.
    if (!telematico::checkFile(path, telematico::FileKind::CU, ui).accepted)
        qFatal("telematico_file_check_100k: the file was refused");
    const double afterCheck = bench::peakMemoryMiB();
    qint64 rows = 0;
    // The viewer's rows are only counted, so the memory measured is the viewer's own.
    telematico::FileViewer(ui).load(path, telematico::FileKind::CU,
                                    [&](const telematico::ViewerRow&) { ++rows; });
    const double afterShow = bench::peakMemoryMiB();
    bench::report(QStringLiteral("telematico_file_check_100k_peak"), afterCheck,
                  QStringLiteral("MiB"), afterCheck / before);
    bench::report(QStringLiteral("telematico_file_show_100k_peak"), afterShow,
                  QStringLiteral("MiB"), afterShow / before);
    bench::report(QStringLiteral("telematico_file_show_100k_rows"), double(rows),
                  QStringLiteral("rows"), 1.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int payees = 10000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--payees"));
    if (at >= 0 && at + 1 < args.size())
        payees = args[at + 1].toInt();
    // Memory first, while the process holds nothing else.
    memoryRun();
    // The export runs after the memory pass, so its rows do not raise the peak measured there.
    exportRun(bench::BenchBackend::Kind::Sqlite, payees);
    if (bench::BenchBackend::postgresAvailable())
        exportRun(bench::BenchBackend::Kind::Postgres, payees);
    return 0;
}
