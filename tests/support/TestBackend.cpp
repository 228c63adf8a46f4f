#include "support/TestBackend.h"

#include "db/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
QAtomicInt databaseCounter;

// Runs one administrative statement on the server's maintenance database.
void adminExec(const QString& adminUrl, const QString& sql) {
    const QString name = QStringLiteral("testsupport-admin");
    {
        QUrl url(adminUrl);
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

bool TestBackend::isPostgres() {
    return qEnvironmentVariable("SOSTITUTO_TEST_BACKEND") == QLatin1String("postgres");
}

TestBackend::TestBackend() {
    if (isPostgres()) {
        m_adminUrl = qEnvironmentVariable("SOSTITUTO_TEST_PG_URL");
        if (m_adminUrl.isEmpty())
            throw std::runtime_error("SOSTITUTO_TEST_PG_URL is not set");
        m_databaseName = QStringLiteral("t_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(databaseCounter.fetchAndAddRelaxed(1));
        adminExec(m_adminUrl, QStringLiteral("CREATE DATABASE ") + m_databaseName);
        QUrl url(m_adminUrl);
        url.setPath(QLatin1Char('/') + m_databaseName);
        m_config = db::BackendConfig::server(url.toString());
    } else {
        m_config = db::BackendConfig::embedded(m_folder.path());
    }
    db::Schema::createOrUpgrade(m_config);
}

TestBackend::~TestBackend() {
    if (m_databaseName.isEmpty())
        return;
    try {
        adminExec(m_adminUrl, QStringLiteral("DROP DATABASE IF EXISTS ") + m_databaseName +
                                  QStringLiteral(" WITH (FORCE)"));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "could not drop the test database: " << error.what();
    }
}

std::unique_ptr<db::Connection> TestBackend::open(const QString& database) {
    return db::Connection::open(m_config, database);
}

} // namespace testsupport
