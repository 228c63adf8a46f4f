#include "db/Schema.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/PlannerStatistics.h"
#include "db/ServerAdmin.h"
#include "db/TableDef.h"
#include "db/Transaction.h"

#include <algorithm>

namespace db {

namespace {

const QString kVersionTable = QStringLiteral("A_Versione");

// Column text as both CREATE TABLE and ALTER TABLE ADD COLUMN take it; defaultValue is appended as
// SQL text, so a text default must carry its own quotes.
QString columnSql(const Dialect& dialect, const ColumnDef& column) {
    QString sql = column.name + QLatin1Char(' ') + dialect.columnType(column.type);
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!column.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultValue;
    return sql;
}

bool columnExists(Connection& connection, const QString& database, const QString& table,
                  const QString& column) {
    if (connection.dialect().type() == BackendType::Sqlite) {
        // On the embedded engine the connection's own database is the schema "main", and any other
        // database is attached under its own name.
        QString schema = database == connection.databaseName() ? QStringLiteral("main") : database;
        QSqlQuery q = connection.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                       {table, schema});
        while (q.next()) {
            // Compared without regard to case, as SQLite matches identifiers.
            if (q.value(0).toString().compare(column, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    // The server folds unquoted names to lower case, so the catalogue is searched with lowered
    // names, and the database is the schema.
    return connection
        .scalar(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = ? "
                               "AND table_name = ? AND column_name = ?"),
                {database.toLower(), table.toLower(), column.toLower()})
        .isValid();
}

bool indexExists(Connection& connection, const QString& database, const QString& indexName) {
    if (connection.dialect().type() == BackendType::Sqlite) {
        QString schema = database == connection.databaseName() ? QStringLiteral("main") : database;
        return connection
            .scalar(QStringLiteral("SELECT 1 FROM ") + schema +
                        QStringLiteral(
                            ".sqlite_master WHERE type = 'index' AND lower(name) = lower(?)"),
                    {indexName})
            .isValid();
    }
    return connection
        .scalar(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = ? AND indexname = ?"),
                {database.toLower(), indexName.toLower()})
        .isValid();
}

// Returns true when the index was created.
bool createIndex(Connection& connection, const QString& database, const TableDef& table,
                 const IndexDef& index) {
    const bool sqlite = connection.dialect().type() == BackendType::Sqlite;
    QString indexName = index.name;
    // An index IX defined on tables A and B becomes IX_A and IX_B on the server, where the two
    // would otherwise clash in one schema.
    if (!sqlite) // index names are per schema on PostgreSQL: keep them apart per table
        indexName = index.name + QStringLiteral("_") + table.name;
    if (indexExists(connection, database, indexName))
        return false;
    QString sql = QStringLiteral("CREATE ") +
                  (index.unique ? QStringLiteral("UNIQUE ") : QString()) +
                  QStringLiteral("INDEX IF NOT EXISTS ");
    // SQLite qualifies the index name and leaves the table bare, since the index lives in its
    // table's schema; PostgreSQL qualifies the table, and the index goes into that table's schema.
    if (sqlite)
        sql += connection.table(database, indexName) + QStringLiteral(" ON ") + table.name;
    else
        sql += indexName + QStringLiteral(" ON ") + connection.table(database, table.name);
    sql += QStringLiteral(" (") + index.columns.join(QStringLiteral(", ")) + QStringLiteral(")");
    connection.execute(sql);
    return true;
}

int recordedVersion(Connection& connection, const QString& database) {
    // A database without the version table counts as version 0, so every table, column and index
    // is checked.
    if (!Schema::tableExists(connection, database, kVersionTable))
        return 0;
    return int(nzInt(connection.scalar(QStringLiteral("SELECT MAX(Versione) FROM ") +
                                       connection.table(database, kVersionTable))));
}

} // namespace

// Starts at 1; with a table since 3 holding a column since 5, the result is 5.
int Schema::currentVersion() {
    int version = 1;
    for (const TableDef& table : schemaTables()) {
        version = std::max(version, table.since);
        for (const ColumnDef& column : table.columns)
            version = std::max(version, column.since);
        for (const IndexDef& index : table.indexes)
            version = std::max(version, index.since);
    }
    return version;
}

bool Schema::tableExists(Connection& connection, const QString& database, const QString& table) {
    if (connection.dialect().type() == BackendType::Sqlite) {
        QString schema = database == connection.databaseName() ? QStringLiteral("main") : database;
        return connection
            .scalar(QStringLiteral("SELECT 1 FROM ") + schema +
                        QStringLiteral(
                            ".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"),
                    {table})
            .isValid();
    }
    return connection
        .scalar(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND "
                               "table_name = ?"),
                {database.toLower(), table.toLower()})
        .isValid();
}

QMap<QString, int> Schema::versions(Connection& connection) {
    QMap<QString, int> result;
    for (const QString& database : allDatabases())
        result.insert(database, recordedVersion(connection, database));
    return result;
}

int Schema::createOrUpgrade(const BackendConfig& config) {
    if (config.type == BackendType::Postgres)
        ServerAdmin::ensureDatabase(config.serverUrl);
    auto connection = Connection::open(config, names::Generale, Connection::OpenMode::Create);
    const int target = currentVersion();
    const QList<TableDef> tables = schemaTables();
    const Dialect& dialect = connection->dialect();
    int created = 0;

    Transaction transaction(*connection);
    for (const QString& database : allDatabases()) {
        const int version = recordedVersion(*connection, database);
        // A database written by a newer program is left untouched rather than having its version
        // rewritten down to target.
        if (version > target)
            throw DbError(kGenericDbErrorNumber,
                          QStringLiteral("Il database %1 è della versione %2, più recente di "
                                         "quella del programma (%3)")
                              .arg(database)
                              .arg(version)
                              .arg(target));
        for (const TableDef& table : tables) {
            if (!table.databases.contains(database))
                continue;
            // A missing table is created with all current columns in one statement; an existing
            // one gets only the columns it lacks, and no column is dropped or altered here.
            if (!tableExists(*connection, database, table.name)) {
                QStringList columns;
                for (const ColumnDef& column : table.columns)
                    columns << columnSql(dialect, column);
                connection->execute(QStringLiteral("CREATE TABLE ") +
                                    connection->table(database, table.name) + QStringLiteral(" (") +
                                    columns.join(QStringLiteral(", ")) + QStringLiteral(")"));
                // created counts the tables, columns and indexes made in every database; 0 means
                // everything already existed.
                ++created;
            } else {
                for (const ColumnDef& column : table.columns) {
                    if (columnExists(*connection, database, table.name, column.name))
                        continue;
                    connection->execute(
                        QStringLiteral("ALTER TABLE ") + connection->table(database, table.name) +
                        QStringLiteral(" ADD COLUMN ") + columnSql(dialect, column));
                    ++created;
                }
            }
            for (const IndexDef& index : table.indexes) {
                if (createIndex(*connection, database, table, index))
                    ++created;
            }
        }
        // Runs after the indexes exist, since the seeding counts an index's columns before writing
        // its figures; on the server it returns at once.
        seedPlannerStatistics(*connection, database);
        if (!tableExists(*connection, database, kVersionTable)) {
            connection->execute(QStringLiteral("CREATE TABLE ") +
                                connection->table(database, kVersionTable) +
                                QStringLiteral(" (Versione ") +
                                dialect.columnType(ColumnType::Int) + QStringLiteral(" NOT NULL)"));
        }
        // The version table keeps a single row: deleting and then inserting makes MAX(Versione)
        // equal target on the next start.
        connection->execute(QStringLiteral("DELETE FROM ") +
                            connection->table(database, kVersionTable));
        connection->execute(QStringLiteral("INSERT INTO ") +
                                connection->table(database, kVersionTable) +
                                QStringLiteral(" (Versione) VALUES (?)"),
                            {target});
    }
    // Reached only when every database went through without an error.
    transaction.commit();
    return created;
}

} // namespace db
