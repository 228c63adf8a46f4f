#pragma once

#include "db/BackendConfig.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/PlannerStatistics.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

class RowBatch;

// One open connection to one of the suite's databases. On SQLite the database's file is
// `main` and every other database of the data folder is attached under its name; on
// PostgreSQL the search path puts the database's schema first. Statements fail by throwing
// DbError; values always travel as bound parameters.
class Connection {
public:
    enum class OpenMode {
        Existing, // every database must already exist (normal work)
        Create    // missing database files or schemas are created (schema set-up)
    };

    static std::unique_ptr<Connection> open(const BackendConfig& config, const QString& database,
                                            OpenMode mode = OpenMode::Existing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const Dialect& dialect() const { return *m_dialect; }
    const QString& databaseName() const { return m_database; }
    const BackendConfig& config() const { return m_config; }

    // Where `database` lives, as messages name it: its file, or its schema on the server.
    QString location(const QString& database) const;

    // The name of `table` in `database` as this connection must write it.
    QString table(const QString& database, const QString& table) const;

    // Runs a statement and returns the positioned-before-first query for reading.
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    // A read whose rows the server sends whole, at once, instead of one by one: for reads of a
    // bounded size (an agent's rows) that are read through. The rows are held in memory.
    QSqlQuery queryWhole(const QString& sql, const QVariantList& params = {});
    // Runs a statement through a statement prepared once per connection and reused: for
    // statements run many times (row inserts of a compilation). Returns the affected rows.
    int executeCached(const QString& sql, const QVariantList& params);
    // The same for reads run once per payee or per agent. The read must be done with before
    // the same statement text runs again; it is closed when the CachedQuery goes.
    class CachedQuery;
    CachedQuery queryCached(const QString& sql, const QVariantList& params);
    QVariant scalarCached(const QString& sql, const QVariantList& params);
    // Runs a changing statement; returns the number of affected rows.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Stored procedure of the suite, carried out by the dialect's statement.
    void callProcedure(const QString& procedure, const QVariantList& params);

    // Transactions nest: the outermost one is a real transaction, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    QSqlDatabase& raw() { return m_db; }

    // Statements sent since the connection opened: the round trips of a step, for profiles.
    qint64 statementCount() const { return m_statements; }

    // Whether the server asked, since the outermost transaction began, to run it again (a
    // serialization failure or a deadlock it broke); the retry begins a new transaction.
    bool retryAsked() const { return m_retryAsked; }

    // For RowBatch: the batches whose held rows go before any other statement.
    void registerBatch(RowBatch* batch);
    void unregisterBatch(RowBatch* batch);
    // `batch` is about to hold rows: the rows other batches hold for the same table go first,
    // so that they reach the table in the order they were written.
    void holdRowsOf(RowBatch* batch);
    // Runs a statement of held rows (prepared once) without sending the held rows first.
    void executeHeld(const QString& sql, const QVariantList& params);
    // A batch could not send its rows when it went: the transaction must not commit.
    void batchFailed(const std::exception& error);
    // On the server, sends held rows with COPY, through a staging table merged with `tail` (a
    // conflict clause) when there is one. False when COPY cannot run now (another backend,
    // a read still being delivered): nothing was sent. Throws DbError when the server refuses.
    bool copyHeld(const QString& table, const QStringList& columns, const QString& tail,
                  const QList<QVariantList>& rows);

private:
    Connection(const BackendConfig& config, const QString& database);
    void openSqlite(OpenMode mode);
    void openPostgres(OpenMode mode);
    void requireVersionRecords();
    QString schemaOf(const QString& database) const;
    void bindAndRun(QSqlQuery& query, const QVariantList& params);
    QSqlQuery& cached(const QString& sql);
    QSqlQuery run(const QString& sql, const QVariantList& params, bool forwardOnly);
    // Sends the rows the batches hold: all of them before a transaction's bounds, those of
    // the tables a statement names before the statement.
    void sendHeldRows();
    void sendHeldRowsFor(const QString& sql);
    void discardHeldRows();
    // The error of a failed statement; a damaged embedded file is named in it.
    DbError failure(const QSqlError& error);
    // The session's staging table of held rows for `table`, made when missing.
    QString stagingTable(const QString& table, const QStringList& columns);
    QString damagedFile();

    BackendConfig m_config;
    QString m_database;
    QString m_connectionName;
    std::unique_ptr<Dialect> m_dialect;
    QSqlDatabase m_db;
    std::unordered_map<QString, QSqlQuery> m_cache;
    int m_depth = 0;
    std::vector<RowBatch*> m_batches;
    bool m_sendingHeldRows = false;
    std::optional<QString> m_batchFailure;
    // Staging tables known to exist; a rollback may have undone their creation.
    QHash<QString, QString> m_stagingTables;
    QHash<QString, qint64> m_stagedRows; // rows staged since the transaction began
    PlannerRefresh m_plannerRefresh;
    bool m_retryAsked = false;
    qint64 m_statements = 0;
    QString m_damagedFile; // found once, on the first report of damage
};

// A read through a statement prepared once per connection. Leaving the scope closes the read
// (the statement stays prepared), so that no read of the database stays open between uses:
// an open read would hold an old snapshot of the embedded files while other processes write.
class Connection::CachedQuery {
public:
    explicit CachedQuery(QSqlQuery& query) : m_query(&query) {}
    ~CachedQuery() { m_query->finish(); }
    CachedQuery(const CachedQuery&) = delete;
    CachedQuery& operator=(const CachedQuery&) = delete;

    QSqlQuery& operator*() const { return *m_query; }

private:
    QSqlQuery* m_query;
};

// Reads a value that may be null as `fallback` (the suite's null default).
QVariant nz(const QVariant& value, const QVariant& fallback);
QString nzText(const QVariant& value);
qint64 nzInt(const QVariant& value);

// "?, ?, ?": the markers of a list of `count` values, as in `IN (...)`.
QString markers(qsizetype count);

} // namespace db
