/*
 * Shared support for the benchmarks: result lines on standard output, the backend a run writes to,
 * the peak memory of the process and the head of a CU file. A BenchBackend chooses between an
 * embedded temporary folder and a fresh database on the server. It builds the schema when it is
 * constructed and, on the server, drops that database when it is destroyed. Benchmarks therefore
 * open their connections from config() only while the object lives.
 */
#include "BenchSupport.h"

#include "db/Schema.h"
#include "db/ServerAdmin.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/Record.h"
#include "telematico/SupplierSetup.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>
#include <sys/resource.h>

namespace bench {

void report(const QString& name, double value, const QString& unit, double ratioToFloor) {
    // The fields are tab-separated so a script can split them, with the value at one decimal and
    // the ratio at two. The stream is flushed at once so each line appears before the next,
    // possibly long, measurement starts.
    QTextStream out(stdout);
    out << name << '\t' << QString::number(value, 'f', 1) << '\t' << unit << '\t'
        << QString::number(ratioToFloor, 'f', 2) << '\n';
    out.flush();
}

bool BenchBackend::postgresAvailable() {
    return !qEnvironmentVariable("SOSTITUTO_TEST_PG_URL").isEmpty();
}

BenchBackend::BenchBackend(Kind kind) : m_kind(kind) {
    if (kind == Kind::Sqlite) {
        m_config = db::BackendConfig::embedded(m_folder.path());
    } else {
        // Several at once (a store and a fresh one to import into) need names of their own.
        static int created = 0;
        // The process id keeps concurrent runs apart, and the counter keeps the backends of one
        // process apart: the second server backend of process 4242 is bench_4242_2.
        m_database =
            QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++created);
        db::ServerAdmin::createDatabase(qEnvironmentVariable("SOSTITUTO_TEST_PG_URL"), m_database);
        QUrl url(qEnvironmentVariable("SOSTITUTO_TEST_PG_URL"));
        // The URL keeps the server and credentials of the variable, with only the path switched to
        // the database just created.
        url.setPath(QLatin1Char('/') + m_database);
        m_config = db::BackendConfig::server(url.toString());
    }
    // Both kinds get the full schema before any connection is opened on config().
    db::Schema::createOrUpgrade(m_config);
}

BenchBackend::~BenchBackend() {
    // Only a server backend ever sets a database name. The embedded files go away with the
    // temporary folder member.
    if (!m_database.isEmpty())
        db::ServerAdmin::dropDatabase(qEnvironmentVariable("SOSTITUTO_TEST_PG_URL"), m_database);
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss counts kibibytes, so 204,800 becomes 200.0 MiB.
    return double(usage.ru_maxrss) / 1024.0;
}

void writeCuHead(QFile& file, const QString& path) {
    file.setFileName(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    telematico::Supplier supplier;
    supplier.fiscalCode = QStringLiteral("01234567890");
    supplier.type = QStringLiteral("01");
    file.write(telematico::buildRecordA(telematico::FileKind::CU, supplier).data(),
               telematico::kRecordLength);
    telematico::Record b;
    b.put(1, 1, "B");
    b.put(2, 16, "01234567890");
    file.write(b.data(), telematico::kRecordLength);
}

} // namespace bench
