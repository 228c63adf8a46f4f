#pragma once

#include "db/ColumnType.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Tables are declared in code with the schema version that introduced each of them, each
// column and each index; the schema code creates what is missing and adds what is newer.
struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    bool notNull = false;
    QString defaultValue; // SQL literal, a code constant
    int since = 1;
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    int since = 1;
};

struct TableDef {
    QString name;
    QStringList databases; // where the table exists
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    int since = 1;
};

// Shorthands for the declarations.
ColumnDef col(const QString& name, ColumnType type = ColumnType::Text, int since = 1);
ColumnDef required(const QString& name, ColumnType type, const QString& defaultValue,
                   int since = 1);

// The declarations of each area of the program; schemaTables() collects them all.
void appendAdministrationTables(QList<TableDef>& tables);
void appendDeclarationTables(QList<TableDef>& tables);
void appendAgentTables(QList<TableDef>& tables);
void appendPayrollTables(QList<TableDef>& tables);   // payroll, registers, fees (CU compilation)
void appendPaymentTables(QList<TableDef>& tables);   // F24 payments (770 compilation)
void appendReferenceTables(QList<TableDef>& tables); // municipalities and other lookups

QList<TableDef> schemaTables();

} // namespace db
