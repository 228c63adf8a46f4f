#pragma once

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

} // namespace db
