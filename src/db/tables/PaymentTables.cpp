// The F24 payment tables read by the 770 compilation.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

void appendPaymentTables(QList<TableDef>& tables) {
    Q_UNUSED(tables);
}

} // namespace db
