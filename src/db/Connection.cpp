#include "db/Connection.h"

#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/InlineValues.h"
#include "db/PostgresCopy.h"
#include "db/RowBatch.h"
#include "db/Schema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace db {

namespace {
QAtomicInt connectionCounter;

// Busy timeout of the embedded files: the CU and 770 processes of one user write at the
// same time, and a writer waits for the other's short transaction instead of failing.
constexpr int kBusyTimeoutMs = 15000;

// Rows a staging table of held rows takes in one transaction before it is truncated.
constexpr qint64 kStagedRowsBeforeTruncate = 50000;

DbError openError(const QString& description) {
    return DbError(kGenericDbErrorNumber, description);
}

// Whether `sql` may read or change the table of `batch`. The schema has no views and no
// triggers, so a statement touches only the tables it names; a name that merely contains the
// table's (another database's copy of it) sends the rows too, which is never wrong.
bool namesTableOf(const QString& sql, const RowBatch& batch) {
    const QString& table = batch.table();
    const qsizetype dot = table.lastIndexOf(QLatin1Char('.'));
    return sql.contains(dot < 0 ? table : table.mid(dot + 1), Qt::CaseInsensitive);
}
} // namespace

Connection::Connection(const BackendConfig& config, const QString& database)
    : m_config(config), m_database(database),
      m_connectionName(QStringLiteral("sostituto-%1").arg(connectionCounter.fetchAndAddRelaxed(1))),
      m_dialect(Dialect::create(config.type)) {}

Connection::~Connection() {
    m_cache.clear();
    if (m_db.isOpen()) {
        if (m_depth > 0)
            m_db.exec(QStringLiteral("ROLLBACK"));
        m_db.close();
    }
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Connection> Connection::open(const BackendConfig& config, const QString& database,
                                             OpenMode mode) {
    QString canonical;
    if (!isKnownDatabase(database, &canonical))
        throw openError(QStringLiteral("Database sconosciuto: %1").arg(database));
    std::unique_ptr<Connection> connection(new Connection(config, canonical));
    if (config.type == BackendType::Sqlite)
        connection->openSqlite(mode);
    else
        connection->openPostgres(mode);
    return connection;
}

void Connection::openSqlite(OpenMode mode) {
    const QString& path = m_config.dataFolder;
    if (!path.isEmpty() && QFileInfo(path).exists() && !QFileInfo(path).isDir())
        throw openError(QStringLiteral("Il percorso dei dati è un file, non una cartella: %1")
                            .arg(QDir::toNativeSeparators(path)));
    if (path.isEmpty() || !QDir(path).exists()) {
        if (mode == OpenMode::Existing)
            throw openError(QStringLiteral("Cartella dati non trovata: %1")
                                .arg(QDir::toNativeSeparators(path)));
        if (!QDir().mkpath(path))
            throw openError(QStringLiteral("Impossibile creare la cartella dati: %1")
                                .arg(QDir::toNativeSeparators(path)));
    }
    if (mode == OpenMode::Existing) {
        for (const QString& name : allDatabases()) {
            if (!QFileInfo::exists(location(name)))
                throw openError(QStringLiteral("Database non trovato: %1").arg(location(name)));
        }
    }
    // A file that is not a database, or one damaged at its start, opens without complaint:
    // attaching it or its first read tells which file it is.
    auto refuse = [&](const QString& name, const QSqlError& sqlError) {
        const DbError error = DbError::from(sqlError);
        return DbError(error.number(), QStringLiteral("Database danneggiato o non valido: %1 (%2)")
                                           .arg(location(name), error.description()));
    };
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(location(m_database));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db.open())
        throw refuse(m_database, m_db.lastError());
    for (const QString& name : allDatabases()) {
        if (name == m_database)
            continue;
        QSqlQuery attach(m_db);
        attach.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + name);
        attach.addBindValue(location(name));
        if (!attach.exec())
            throw refuse(name, attach.lastError());
    }
    for (const QString& name : allDatabases()) {
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM ") + schemaOf(name) +
                        QStringLiteral(".sqlite_master")))
            throw refuse(name, probe.lastError());
    }
    if (mode == OpenMode::Existing)
        requireVersionRecords();
    // Only now, with every file known to be the program's: the journal mode is written into
    // the file, and an empty file would become an empty database.
    execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    for (const QString& name : allDatabases())
        execute(QStringLiteral("PRAGMA ") + schemaOf(name) + QStringLiteral(".journal_mode=WAL"));
}

void Connection::openPostgres(OpenMode mode) {
    QUrl url(m_config.serverUrl);
    if (!url.isValid() || url.host().isEmpty())
        throw openError(QStringLiteral("Indirizzo del server non valido"));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(url.host());
    if (url.port() > 0)
        m_db.setPort(url.port());
    QString databaseName = url.path().mid(1);
    m_db.setDatabaseName(databaseName.isEmpty() ? QStringLiteral("postgres") : databaseName);
    m_db.setUserName(url.userName());
    m_db.setPassword(url.password());
    m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!m_db.open())
        throw DbError::from(m_db.lastError());
    execute(QStringLiteral("SET client_min_messages TO warning"));
    for (const QString& name : allDatabases()) {
        if (mode == OpenMode::Create) {
            execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + name.toLower());
        } else if (!scalar(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE "
                                          "schema_name = ?"),
                           {name.toLower()})
                        .isValid()) {
            throw openError(QStringLiteral("Database non trovato: %1").arg(name));
        }
    }
    execute(QStringLiteral("SET search_path TO ") + m_database.toLower() +
            QStringLiteral(", public"));
    if (mode == OpenMode::Existing)
        requireVersionRecords();
}

// A database without the version record was not made by the program: an empty file, or
// another program's database. Working on it would read the same-named tables of another
// database of the folder, or make it an empty database of the program without a word.
void Connection::requireVersionRecords() {
    const QMap<QString, int> versions = Schema::versions(*this);
    for (auto it = versions.cbegin(); it != versions.cend(); ++it) {
        if (it.value() <= 0)
            throw openError(QStringLiteral("Database non valido: %1\rNon contiene le tabelle "
                                           "della procedura (manca la versione dello schema); i "
                                           "database si creano con sostituto init.")
                                .arg(location(it.key())));
        // An older database lacks the tables and columns this program reads: the first
        // statement that names one would fail halfway through the clerk's work.
        if (it.value() < Schema::currentVersion())
            throw openError(QStringLiteral("Database da aggiornare: %1\rÈ della versione %2, la "
                                           "procedura usa la %3; sostituto init lo aggiorna "
                                           "senza toccare i dati.")
                                .arg(location(it.key()))
                                .arg(it.value())
                                .arg(Schema::currentVersion()));
    }
}

QString Connection::location(const QString& database) const {
    if (m_config.type == BackendType::Sqlite)
        return QDir::toNativeSeparators(
            QDir(m_config.dataFolder).absoluteFilePath(database + QStringLiteral(".sqlite")));
    return QStringLiteral("schema %1 di %2").arg(database.toLower(), m_config.displayName());
}

QString Connection::schemaOf(const QString& database) const {
    return database == m_database ? QStringLiteral("main") : database;
}

DbError Connection::failure(const QSqlError& error) {
    DbError result = DbError::from(error);
    // The server's serialization failure and broken deadlock: the transaction is lost, and
    // running it again is expected to succeed.
    const QString state = error.nativeErrorCode();
    if (m_config.type == BackendType::Postgres &&
        (state == QLatin1String("40001") || state == QLatin1String("40P01")))
        m_retryAsked = true;
    // SQLITE_CORRUPT and SQLITE_NOTADB (and their extended codes) say only that one of the
    // attached files is damaged.
    const int primary = result.number() & 0xff;
    if (m_config.type != BackendType::Sqlite || (primary != 11 && primary != 26))
        return result;
    const QString file = damagedFile();
    if (file.isEmpty())
        return result;
    return DbError(result.number(),
                   result.description() + QStringLiteral("; file danneggiato: ") + file);
}

QString Connection::damagedFile() {
    if (!m_damagedFile.isEmpty())
        return m_damagedFile;
    for (const QString& name : allDatabases()) {
        QSqlQuery check(m_db);
        const bool healthy = check.exec(QStringLiteral("PRAGMA ") + schemaOf(name) +
                                        QStringLiteral(".quick_check(1)")) &&
                             check.next() && check.value(0).toString() == QLatin1String("ok");
        if (!healthy) {
            m_damagedFile = location(name);
            break;
        }
    }
    return m_damagedFile;
}

QString Connection::table(const QString& database, const QString& tableName) const {
    return m_dialect->qualified(m_database, database, tableName);
}

void Connection::bindAndRun(QSqlQuery& q, const QVariantList& params) {
    // A default-constructed QString is a null string, which would bind as NULL.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, parameterValue(params[i]));
    ++m_statements;
    if (!q.exec())
        throw failure(q.lastError());
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params) {
    return run(sql, params, true);
}

QSqlQuery Connection::queryWhole(const QString& sql, const QVariantList& params) {
    return run(sql, params, false);
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& params, bool forwardOnly) {
    sendHeldRowsFor(sql);
    QSqlQuery q(m_db);
    // The embedded engine steps through its rows whatever is asked; a whole read there would
    // only keep a copy of them.
    q.setForwardOnly(forwardOnly || m_dialect->type() != BackendType::Postgres);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty() || m_dialect->type() == BackendType::Postgres) {
        // On the server a statement run once goes with its values written in: preparing it
        // would cost a round trip to prepare and one to release it.
        ++m_statements;
        if (!q.exec(params.isEmpty() ? sql : inlineValues(sql, params, *m_db.driver())))
            throw failure(q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        throw failure(q.lastError());
    bindAndRun(q, params);
    return q;
}

QSqlQuery& Connection::cached(const QString& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        QSqlQuery q(m_db);
        // Statements prepared once read an agent's rows, a sheet, a value: on the server
        // their rows come whole, in one result, rather than a result a row (which costs the
        // client more than the rows themselves), and the connection is free at once for the
        // next statement or a COPY.
        q.setForwardOnly(m_dialect->type() != BackendType::Postgres);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            throw failure(q.lastError());
        it = m_cache.emplace(sql, std::move(q)).first;
    }
    return it->second;
}

int Connection::executeCached(const QString& sql, const QVariantList& params) {
    sendHeldRowsFor(sql);
    QSqlQuery& q = cached(sql);
    bindAndRun(q, params);
    return q.numRowsAffected();
}

Connection::CachedQuery Connection::queryCached(const QString& sql, const QVariantList& params) {
    sendHeldRowsFor(sql);
    QSqlQuery& q = cached(sql);
    bindAndRun(q, params);
    return CachedQuery(q);
}

QVariant Connection::scalarCached(const QString& sql, const QVariantList& params) {
    sendHeldRowsFor(sql);
    QSqlQuery& q = cached(sql);
    bindAndRun(q, params);
    QVariant value = q.next() ? q.value(0) : QVariant();
    // A statement left open would keep its read of the database going.
    q.finish();
    return value;
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    QSqlQuery q = query(sql, params);
    return q.numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery q = query(sql, params);
    if (!q.next())
        return {};
    return q.value(0);
}

void Connection::callProcedure(const QString& procedure, const QVariantList& params) {
    execute(m_dialect->procedureCall(m_database, procedure, int(params.size())), params);
}

void Connection::executeHeld(const QString& sql, const QVariantList& params) {
    bindAndRun(cached(sql), params);
}

void Connection::registerBatch(RowBatch* batch) {
    m_batches.push_back(batch);
}

void Connection::unregisterBatch(RowBatch* batch) {
    std::erase(m_batches, batch);
}

void Connection::holdRowsOf(RowBatch* batch) {
    if (m_sendingHeldRows)
        return;
    for (RowBatch* other : m_batches)
        if (other != batch && !other->isEmpty() &&
            other->table().compare(batch->table(), Qt::CaseInsensitive) == 0) {
            sendHeldRows();
            return;
        }
}

void Connection::sendHeldRows() {
    if (m_sendingHeldRows || m_batches.empty())
        return;
    m_sendingHeldRows = true;
    try {
        for (RowBatch* batch : m_batches)
            batch->flush();
    } catch (...) {
        m_sendingHeldRows = false;
        throw;
    }
    m_sendingHeldRows = false;
}

void Connection::sendHeldRowsFor(const QString& sql) {
    if (m_sendingHeldRows || m_batches.empty())
        return;
    m_sendingHeldRows = true;
    try {
        for (RowBatch* batch : m_batches)
            if (!batch->isEmpty() && namesTableOf(sql, *batch))
                batch->flush();
    } catch (...) {
        m_sendingHeldRows = false;
        throw;
    }
    m_sendingHeldRows = false;
}

void Connection::discardHeldRows() {
    for (RowBatch* batch : m_batches)
        batch->discard();
}

void Connection::batchFailed(const std::exception& error) {
    if (m_depth > 0 && !m_batchFailure)
        m_batchFailure = QString::fromUtf8(error.what());
}

bool Connection::copyHeld(const QString& table, const QStringList& columns, const QString& tail,
                          const QList<QVariantList>& rows) {
    if (m_dialect->type() != BackendType::Postgres)
        return false;
    const QString list = columns.join(QStringLiteral(", "));
    QString statement;
    if (tail.isEmpty()) {
        statement = QStringLiteral("COPY ") + table + QStringLiteral(" (") + list +
                    QStringLiteral(") FROM STDIN");
    } else {
        // The rows go through a staging table into the table with the conflict clause, and
        // the staging table is emptied; all in one round trip. Deleting the staged rows is
        // cheap, but every merge scans the dead ones until the commit empties the table: past
        // a number of rows in one transaction TRUNCATE, dearer, starts it afresh.
        const QString staging = stagingTable(table, columns);
        qint64& staged = m_stagedRows[staging];
        staged += rows.size();
        const bool afresh = staged > kStagedRowsBeforeTruncate;
        if (afresh)
            staged = 0;
        statement =
            QStringLiteral("COPY ") + staging + QStringLiteral(" (") + list +
            QStringLiteral(") FROM STDIN; INSERT INTO ") + table + QStringLiteral(" (") + list +
            QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") + staging + tail +
            (afresh ? QStringLiteral("; TRUNCATE ") : QStringLiteral("; DELETE FROM ")) + staging;
    }
    const QByteArray data = postgres::copyText(rows);
    postgres::CopyFailure refused;
    ++m_statements;
    postgres::CopyOutcome outcome = postgres::copyIn(m_db, statement, data, refused);
    if (outcome == postgres::CopyOutcome::Busy) {
        // A read left open holds the connection; any statement through the driver closes it
        // the driver's way (as the next statement of the work would have).
        QSqlQuery(m_db).exec(QStringLiteral("SELECT 1"));
        ++m_statements;
        outcome = postgres::copyIn(m_db, statement, data, refused);
    }
    switch (outcome) {
    case postgres::CopyOutcome::Busy:
        return false;
    case postgres::CopyOutcome::Failed:
        throw failure(
            QSqlError(QString(), refused.message, QSqlError::StatementError, refused.sqlState));
    case postgres::CopyOutcome::Copied:
        break;
    }
    // Rows that a rollback takes back are counted too: the count only decides when to
    // refresh the planner's figures.
    m_plannerRefresh.copied(table, rows.size());
    if (m_depth == 0)
        m_plannerRefresh.afterCommit(*this);
    return true;
}

QString Connection::stagingTable(const QString& table, const QStringList& columns) {
    const QString key = table + QLatin1Char('|') + columns.join(QLatin1Char(','));
    const auto known = m_stagingTables.constFind(key);
    if (known != m_stagingTables.constEnd())
        return *known;
    // Named by table and columns, so that the name always means the same columns.
    QString name = QStringLiteral("staging_") + table.toLower() + QLatin1Char('_') +
                   QString::number(qHash(columns.join(QLatin1Char(','))), 16);
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    // A temporary table lives as long as the session: after a rollback it may be there
    // (made by a committed transaction) or not (made by the one that went back).
    if (scalar(QStringLiteral("SELECT to_regclass(?)"),
               {QVariant(QStringLiteral("pg_temp.") + name)})
            .isNull())
        execute(QStringLiteral("CREATE TEMPORARY TABLE ") + name +
                QStringLiteral(" ON COMMIT DELETE ROWS AS SELECT ") +
                columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                QStringLiteral(" WITH NO DATA"));
    m_stagingTables.insert(key, name);
    return name;
}

void Connection::begin() {
    if (m_depth == 0) {
        m_retryAsked = false;
        m_batchFailure.reset();
        m_stagedRows.clear(); // the commit empties the staging tables
    }
    // A savepoint's rollback forgets the rows held since: those held before go first.
    sendHeldRows();
    if (m_depth == 0)
        execute(m_dialect->beginTransaction());
    else
        execute(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit() {
    if (m_depth == 0)
        return;
    sendHeldRows();
    if (m_depth == 1 && m_batchFailure)
        throw DbError(kGenericDbErrorNumber, *m_batchFailure);
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth - 1));
    --m_depth;
    if (m_depth == 0 && m_dialect->type() == BackendType::Postgres)
        m_plannerRefresh.afterCommit(*this);
}

void Connection::rollback() {
    if (m_depth == 0)
        return;
    // Rows held since the last statement were written after the savepoint or transaction
    // that goes back: they go with it.
    discardHeldRows();
    m_stagingTables.clear();
    --m_depth;
    if (m_depth == 0) {
        m_batchFailure.reset();
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
}

QVariant nz(const QVariant& value, const QVariant& fallback) {
    return value.isNull() ? fallback : value;
}

QString nzText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

QString markers(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

qint64 nzInt(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace db
