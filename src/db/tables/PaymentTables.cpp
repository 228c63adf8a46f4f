// The F24 payment tables read by the 770 compilation: one general row per form and one row
// per tribute line of the treasury, regional and municipal sections. The payroll suite
// writes them in every working database and in the current payroll database; the
// historical database keeps the previous year's forms under `AnnoMese`.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

namespace {

using T = ColumnType;

// Payer, period "YYYYMM" and, in the historical copies, the year-and-code `AnnoMese`.
QList<ColumnDef> formKey(bool historical) {
    QList<ColumnDef> columns{required(QStringLiteral("CodErogante"), T::Int, QStringLiteral("0")),
                             required(QStringLiteral("PERI"), T::Text, QStringLiteral("''"))};
    if (historical)
        columns << required(QStringLiteral("AnnoMese"), T::Text, QStringLiteral("''"));
    return columns;
}

QStringList keyColumns(bool historical) {
    QStringList key{QStringLiteral("CodErogante"), QStringLiteral("PERI")};
    if (historical)
        key.prepend(QStringLiteral("AnnoMese"));
    return key;
}

TableDef generalTable(const QStringList& databases, bool historical) {
    TableDef table{QStringLiteral("F_F24Gen"), databases, formKey(historical), {}};
    table.columns << col(QStringLiteral("DaVe"), T::Date);
    // The sections join the form on payer and period: one form per period.
    table.indexes << IndexDef{QStringLiteral("PK_F_F24Gen"), keyColumns(historical), true};
    return table;
}

TableDef lineTable(const QString& name, const QStringList& databases, bool historical,
                   bool withRegion) {
    TableDef table{name, databases, formKey(historical), {}};
    // Tribute code and the reference year (or month and year) of the line.
    table.columns << col(QStringLiteral("Cotr")) << col(QStringLiteral("Anno"));
    for (const char* amount : {"Rite", "Imde", "Imcr", "Rest", "Cred", "Inte"})
        table.columns << col(QString::fromLatin1(amount), T::Decimal);
    table.columns << col(QStringLiteral("Ravve"), T::Int);
    if (withRegion)
        table.columns << col(QStringLiteral("Core"));
    table.indexes << IndexDef{QStringLiteral("IX_") + name, keyColumns(historical), false};
    return table;
}

} // namespace

void appendPaymentTables(QList<TableDef>& tables) {
    const QStringList working = workingDatabases(); // ZFWCORRENTE among them
    tables << generalTable(working, false);
    tables << lineTable(QStringLiteral("F_F24Erario"), working, false, false);
    tables << lineTable(QStringLiteral("F_F24Regioni"), working, false, true);
    tables << lineTable(QStringLiteral("F_F24Comuni"), working, false, false);

    const QStringList historical{names::Storico};
    tables << generalTable(historical, true);
    tables << lineTable(QStringLiteral("F_F24Erario"), historical, true, false);
}

} // namespace db
