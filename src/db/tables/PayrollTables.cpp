// The payroll suite's tables read by the CU compilation: employees, families, payroll
// values, fee records and the general tables.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

void appendPayrollTables(QList<TableDef>& tables) {
    Q_UNUSED(tables);
}

} // namespace db
