/*
 * Builds column declarations through two shorthands and gathers every area's table declarations
 * into one list, in a fixed order of areas, for the schema code to create or upgrade.
 */
#include "db/TableDef.h"

namespace db {

ColumnDef col(const QString& name, ColumnType type, int since) {
    return ColumnDef{name, type, false, QString(), since};
}

ColumnDef required(const QString& name, ColumnType type, const QString& defaultValue, int since) {
    return ColumnDef{name, type, true, defaultValue, since};
}

QList<TableDef> schemaTables() {
    QList<TableDef> tables;
    appendAdministrationTables(tables);
    appendDeclarationTables(tables);
    appendAgentTables(tables);
    appendPayrollTables(tables);
    appendPaymentTables(tables);
    appendReferenceTables(tables);
    return tables;
}

} // namespace db
