/*
 * Builds each test's databases. For the server, a uniquely named database is created through the
 * admin URL, and the config points at it by replacing the URL path. Otherwise the config points at
 * the temporary folder. Either way the schema is then created or upgraded. The name joins the
 * process id with an atomic counter, so concurrent test processes and several fixtures in one
 * process get distinct databases.
 */
#include "support/TestBackend.h"

#include "db/Schema.h"
#include "db/ServerAdmin.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
QAtomicInt databaseCounter;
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
        db::ServerAdmin::createDatabase(m_adminUrl, m_databaseName);
        QUrl url(m_adminUrl);
        url.setPath(QLatin1Char('/') + m_databaseName);
        m_config = db::BackendConfig::server(url.toString());
    } else {
        m_config = db::BackendConfig::embedded(m_folder.path());
    }
    db::Schema::createOrUpgrade(m_config);
}

// Only the server case has a name to drop. A failed drop becomes a test failure, because a
// destructor must not throw.
TestBackend::~TestBackend() {
    if (m_databaseName.isEmpty())
        return;
    try {
        db::ServerAdmin::dropDatabase(m_adminUrl, m_databaseName);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "could not drop the test database: " << error.what();
    }
}

std::unique_ptr<db::Connection> TestBackend::open(const QString& database) {
    return db::Connection::open(m_config, database);
}

} // namespace testsupport
