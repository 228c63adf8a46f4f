// Reference tables: municipalities and foreign countries.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

void appendReferenceTables(QList<TableDef>& tables) {
    Q_UNUSED(tables);
}

} // namespace db
