#pragma once

#include <QHash>
#include <QString>

namespace db {

class Connection;

// The embedded engine plans a query from the statistics of its indexes. A store that has never
// been analysed has none, and the planner then prefers the index that spares a sort over the
// one that finds a payee's few rows: reading a payee's sheet scanned all of the agent's rows.
// Until the engine measures the real ones, each field-store index is given the figures of a
// typical office. Only for the embedded backend; a table with statistics of its own is left
// alone.
void seedPlannerStatistics(Connection& connection, const QString& database);

// The server's planner learns how many rows a table holds from ANALYZE, which autovacuum runs
// a while after the table changed. A table an import fills in bulk (the first import of the
// year fills MOD_CU from nothing) is planned meanwhile as the near-empty table it was: a
// payee's rows are then found by reading every row of the agent. A session counts the rows it
// copies into each table, and once they reach what the planner believes the table holds it
// analyses the table after its commit: a handful of times while a table grows from nothing
// (at 10,000 rows, 20,000, 40,000 ...), about a tenth of a second each.
class PlannerRefresh {
public:
    void copied(const QString& table, qint64 rows);
    // After a commit of the server's connection.
    void afterCommit(Connection& connection);

private:
    struct Table {
        qint64 copied = 0;       // rows copied since the session last analysed it
        qint64 plannerRows = -1; // what the planner believed then; -1: not asked yet
    };
    QHash<QString, Table> m_tables;
};

} // namespace db
