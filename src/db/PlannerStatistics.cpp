#include "db/PlannerStatistics.h"

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Schema.h"

#include <algorithm>

namespace db {

namespace {

struct IndexFigures {
    const char* table;
    const char* index;
    // Rows in the table, then the average rows sharing each leading run of index columns.
    const char* stat;
};

// An office of 500 agents and 20,000 payees: a million CU rows, 2,000 per agent, 50 per
// payee; a hundred thousand 770 rows, 200 per agent.
constexpr IndexFigures kFigures[] = {
    {"MOD_CU", "UK_MOD_CU", "1000000 1000000 2000 50 20 2 1 1"},
    {"MOD_CU", "IX_MOD_CU_Campo", "1000000 2000 40"},
    {"MOD_770", "UK_MOD_770", "100000 100000 200 200 20 5 1 1"},
    {"MOD_770", "IX_MOD_770_Campo", "100000 200 20"},
};

// The figures hold for an index of the columns they count; the historical copies key their
// rows by month first and keep what the engine assumes.
bool describesIndex(Connection& connection, const QString& schema, const IndexFigures& figures) {
    const qsizetype columns = QString::fromLatin1(figures.stat).split(QLatin1Char(' ')).size() - 1;
    return nzInt(connection.scalar(
               QStringLiteral("SELECT COUNT(*) FROM pragma_index_info(?) WHERE schema = ?"),
               {QString::fromLatin1(figures.index), schema})) == columns;
}

} // namespace

void seedPlannerStatistics(Connection& connection, const QString& database) {
    if (connection.dialect().type() != BackendType::Sqlite)
        return;
    const QString schema =
        database == connection.databaseName() ? QStringLiteral("main") : database;
    const QString stat1 = schema + QStringLiteral(".sqlite_stat1");
    if (!Schema::tableExists(connection, database, QStringLiteral("sqlite_stat1")))
        // The engine makes its statistics table itself, on the first analysis.
        connection.execute(QStringLiteral("ANALYZE ") + schema + QStringLiteral(".sqlite_master"));
    for (const char* name : {"MOD_CU", "MOD_770"}) {
        const QString table = QString::fromLatin1(name);
        if (!Schema::tableExists(connection, database, table))
            continue;
        const bool measured = nzInt(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                          stat1 + QStringLiteral(" WHERE tbl = ?"),
                                                      {table})) > 0;
        if (measured)
            continue;
        for (const IndexFigures& figures : kFigures) {
            if (QLatin1String(figures.table) != table ||
                !describesIndex(connection, schema, figures))
                continue;
            connection.execute(
                QStringLiteral("INSERT INTO ") + stat1 +
                    QStringLiteral(" (tbl, idx, stat) VALUES (?, ?, ?)"),
                {table, QString::fromLatin1(figures.index), QString::fromLatin1(figures.stat)});
        }
    }
}

void PlannerRefresh::copied(const QString& table, qint64 rows) {
    m_tables[table].copied += rows;
}

void PlannerRefresh::afterCommit(Connection& connection) {
    constexpr qint64 kFewestRows = 10000;
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
        Table& t = it.value();
        if (t.copied < std::max(kFewestRows, t.plannerRows))
            continue;
        const auto plannerRows = [&] {
            return qint64(connection
                              .scalar(QStringLiteral("SELECT reltuples FROM pg_class WHERE oid = "
                                                     "to_regclass(?)"),
                                      {it.key()})
                              .toDouble());
        };
        try {
            if (t.plannerRows < 0) {
                t.plannerRows = plannerRows();
                if (t.copied < t.plannerRows)
                    continue;
            }
            connection.execute(QStringLiteral("ANALYZE ") + it.key());
            t.plannerRows = plannerRows();
            t.copied = 0;
        } catch (const DbError&) {
            // The rows are committed whatever becomes of this; autovacuum analyses the table
            // in its time.
            t.copied = 0;
        }
    }
}

} // namespace db
