#include "BenchSupport.h"

#include "db/Schema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QUrl>
#include <sys/resource.h>

namespace bench {

namespace {
void adminExec(const QString& sql) {
    const QString name = QStringLiteral("bench-admin");
    {
        QUrl url(qEnvironmentVariable("SOSTITUTO_TEST_PG_URL"));
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(url.host());
        admin.setPort(url.port(5432));
        admin.setUserName(url.userName());
        admin.setPassword(url.password());
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open())
            throw std::runtime_error(admin.lastError().text().toStdString());
        QSqlQuery q(admin);
        if (!q.exec(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

void report(const QString& name, double value, const QString& unit, double ratioToFloor) {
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
        m_database = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        adminExec(QStringLiteral("CREATE DATABASE ") + m_database);
        QUrl url(qEnvironmentVariable("SOSTITUTO_TEST_PG_URL"));
        url.setPath(QLatin1Char('/') + m_database);
        m_config = db::BackendConfig::server(url.toString());
    }
    db::Schema::createOrUpgrade(m_config);
}

BenchBackend::~BenchBackend() {
    if (!m_database.isEmpty())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_database +
                  QStringLiteral(" WITH (FORCE)"));
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace bench
