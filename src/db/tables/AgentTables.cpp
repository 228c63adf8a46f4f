// The agent register `G_AnaErog`, in each working database and as historical copies.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

namespace {

TableDef agentTable(const QStringList& databases, bool historical) {
    using T = ColumnType;
    TableDef table{QStringLiteral("G_AnaErog"), databases, {}, {}};
    table.columns << required(QStringLiteral("CodErogante"), T::Int, QStringLiteral("0"));
    // Identification, addresses and contacts; the representative (frontispiece); the
    // export marks (D01/S01 the CU, D02/S02 the 770, S05 the supplier).
    for (const char* name :
         {"Rags", "Ragn", "Reno", "Debr", "Picf", "Piva", "comf", "prof", "capf", "indf", "ntel",
          "emai", "pec",  "atti", "Main", "Mail", "sess", "cona", "prna", "stat", "situ", "cofr",
          "colr", "cnlr", "nolr", "cclr", "pnlr", "selr", "dnlr", "cong", "dapr", "s20",  "s51",
          "s52",  "s53",  "s54",  "s55",  "s56",  "S01",  "S02",  "S05"})
        table.columns << col(QString::fromLatin1(name));
    table.columns << col(QStringLiteral("dnas"), T::Date) << col(QStringLiteral("D01"), T::Date)
                  << col(QStringLiteral("D02"), T::Date);
    // Values carried from the previous year's return.
    table.columns << col(QStringLiteral("Crut"), T::Decimal)
                  << col(QStringLiteral("n13"), T::Decimal)
                  << col(QStringLiteral("iacc"), T::Decimal);
    QStringList key{QStringLiteral("CodErogante")};
    if (historical) {
        table.columns << required(QStringLiteral("AnnoMese"), T::Text, QStringLiteral("''"));
        key.prepend(QStringLiteral("AnnoMese"));
    }
    table.indexes << IndexDef{QStringLiteral("PK_G_AnaErog"), key, true};
    table.indexes << IndexDef{QStringLiteral("IX_G_AnaErog_Picf"), {QStringLiteral("Picf")}, false};
    return table;
}

} // namespace

void appendAgentTables(QList<TableDef>& tables) {
    tables << agentTable(workingDatabases(), false);
    tables << agentTable({names::Storico}, true);
}

} // namespace db
