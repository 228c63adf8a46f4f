#include "db/Connection.h"

#include "db/DatabaseNames.h"
#include "db/DbError.h"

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

DbError openError(const QString& description) {
    return DbError(kGenericDbErrorNumber, description);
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
    QDir folder(m_config.dataFolder);
    if (m_config.dataFolder.isEmpty() || !folder.exists()) {
        if (mode == OpenMode::Existing || !QDir().mkpath(m_config.dataFolder))
            throw openError(
                QStringLiteral("Cartella dati non trovata: %1").arg(m_config.dataFolder));
    }
    auto fileOf = [&](const QString& name) {
        return folder.absoluteFilePath(name + QStringLiteral(".sqlite"));
    };
    if (mode == OpenMode::Existing) {
        for (const QString& name : allDatabases()) {
            if (!QFileInfo::exists(fileOf(name)))
                throw openError(QStringLiteral("Database non trovato: %1").arg(fileOf(name)));
        }
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(fileOf(m_database));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db.open())
        throw DbError::from(m_db.lastError());
    execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    for (const QString& name : allDatabases()) {
        if (name == m_database)
            continue;
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + name, {fileOf(name)});
        execute(QStringLiteral("PRAGMA ") + name + QStringLiteral(".journal_mode=WAL"));
    }
    // A file that is not a database opens without complaint; the first read tells.
    for (const QString& name : allDatabases()) {
        QString schema = name == m_database ? QStringLiteral("main") : name;
        query(QStringLiteral("SELECT count(*) FROM ") + schema + QStringLiteral(".sqlite_master"));
    }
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
}

QString Connection::table(const QString& database, const QString& tableName) const {
    return m_dialect->qualified(m_database, database, tableName);
}

void Connection::bindAndRun(QSqlQuery& q, const QVariantList& params) {
    static const QVariant emptyText = QVariant(QStringLiteral(""));
    for (int i = 0; i < params.size(); ++i) {
        // A default-constructed QString is a null string, which would bind as NULL: text
        // values bind as text. A NULL is written only on purpose, as an invalid QVariant.
        const QVariant& value = params[i];
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            q.bindValue(i, emptyText);
        else
            q.bindValue(i, value);
    }
    if (!q.exec())
        throw DbError::from(q.lastError());
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params) {
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw DbError::from(q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        throw DbError::from(q.lastError());
    bindAndRun(q, params);
    return q;
}

QSqlQuery& Connection::cached(const QString& sql) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.prepare(sql))
            throw DbError::from(q.lastError());
        it = m_cache.emplace(sql, std::move(q)).first;
    }
    return it->second;
}

int Connection::executeCached(const QString& sql, const QVariantList& params) {
    QSqlQuery& q = cached(sql);
    bindAndRun(q, params);
    return q.numRowsAffected();
}

Connection::CachedQuery Connection::queryCached(const QString& sql, const QVariantList& params) {
    QSqlQuery& q = cached(sql);
    bindAndRun(q, params);
    return CachedQuery(q);
}

QVariant Connection::scalarCached(const QString& sql, const QVariantList& params) {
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

void Connection::begin() {
    if (m_depth == 0)
        execute(m_dialect->beginTransaction());
    else
        execute(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commit() {
    if (m_depth == 0)
        return;
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth - 1));
    --m_depth;
}

void Connection::rollback() {
    if (m_depth == 0)
        return;
    --m_depth;
    if (m_depth == 0) {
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

qint64 nzInt(const QVariant& value) {
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace db
