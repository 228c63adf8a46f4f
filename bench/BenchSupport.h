#pragma once

#include "db/BackendConfig.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// Prints one result line: name, value, unit and the ratio to the floor measured in the same
// run (how many times slower than the floor the measured operation is).
void report(const QString& name, double value, const QString& unit, double ratioToFloor);

// The backends a benchmark runs on: the embedded files in a temporary folder, and the
// PostgreSQL server of SOSTITUTO_TEST_PG_URL when the bench script started one (a fresh
// database is created for the run and dropped afterwards).
class BenchBackend {
public:
    enum class Kind { Sqlite, Postgres };
    explicit BenchBackend(Kind kind);
    ~BenchBackend();
    static bool postgresAvailable();

    const db::BackendConfig& config() const { return m_config; }
    QString label() const {
        return m_kind == Kind::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
    }

private:
    Kind m_kind;
    QTemporaryDir m_folder;
    QString m_database;
    db::BackendConfig m_config;
};

// Opens `path` anew and writes the head of a CU file that the whole-file check accepts: record A
// of a supplier and record B of agent 01234567890. The body records and Z are the caller's.
void writeCuHead(QFile& file, const QString& path);

// The peak resident memory of this process, in MiB.
double peakMemoryMiB();

} // namespace bench
