#pragma once

#include "db/BackendConfig.h"
#include "db/Connection.h"

#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh set of the suite's databases with the program's schema, for one test: a temporary
// data folder of SQLite files, or, when the test binary runs with
// SOSTITUTO_TEST_BACKEND=postgres, a new database on the server named by
// SOSTITUTO_TEST_PG_URL (started by the test script), dropped at the end.
class TestBackend {
public:
    TestBackend();
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    static bool isPostgres();

    const db::BackendConfig& config() const { return m_config; }
    std::unique_ptr<db::Connection> open(const QString& database);

private:
    QTemporaryDir m_folder;
    QString m_adminUrl;
    QString m_databaseName;
    db::BackendConfig m_config;
};

} // namespace testsupport
