// The field store: one row per field value of the CU certifications and of the 770 quadri,
// in each working database and, with `AnnoMese`, as historical copies.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

namespace {

// `payeeColumn` is CodFisc (MOD_CU) or CFSI (MOD_770). It is never null, so that the
// one-row-per-key index also holds for fields without a payee.
TableDef fieldTable(const QString& name, const QString& payeeColumn, const QStringList& databases,
                    bool historical) {
    using T = ColumnType;
    TableDef table{name, databases, {}, {}};
    table.columns << required(QStringLiteral("Anno"), T::Int, QStringLiteral("2017"))
                  << required(QStringLiteral("CodErogante"), T::Int, QStringLiteral("0"))
                  << required(payeeColumn, T::Text, QStringLiteral("''"))
                  << required(QStringLiteral("Modulo"), T::Int, QStringLiteral("0"))
                  << required(QStringLiteral("Bis"), T::Int, QStringLiteral("0"))
                  << col(QStringLiteral("Tipo"))
                  << required(QStringLiteral("Campo"), T::Text, QStringLiteral("''"))
                  << col(QStringLiteral("Valore")) << col(QStringLiteral("CodDipendente"), T::Int)
                  << required(QStringLiteral("Importa"), T::Bit, QStringLiteral("0"));
    if (name == QLatin1String("MOD_CU"))
        table.columns << col(QStringLiteral("Note"));
    QStringList key{
        QStringLiteral("Anno"),   QStringLiteral("CodErogante"), payeeColumn,
        QStringLiteral("Modulo"), QStringLiteral("Bis"),         QStringLiteral("Campo"),
        QStringLiteral("Tipo")};
    if (historical) {
        table.columns << required(QStringLiteral("AnnoMese"), T::Text, QStringLiteral("''"));
        key.prepend(QStringLiteral("AnnoMese"));
    }
    table.indexes << IndexDef{QStringLiteral("UK_") + name, key, true};
    // Lookups by field code across payees (lists of payees, sheet heads).
    table.indexes << IndexDef{QStringLiteral("IX_") + name + QStringLiteral("_Campo"),
                              {QStringLiteral("CodErogante"), QStringLiteral("Campo")},
                              false};
    return table;
}

} // namespace

void appendDeclarationTables(QList<TableDef>& tables) {
    const QStringList working = workingDatabases();
    const QStringList historical{names::Storico};
    tables << fieldTable(QStringLiteral("MOD_CU"), QStringLiteral("CodFisc"), working, false);
    tables << fieldTable(QStringLiteral("MOD_770"), QStringLiteral("CFSI"), working, false);
    tables << fieldTable(QStringLiteral("MOD_CU"), QStringLiteral("CodFisc"), historical, true);
    tables << fieldTable(QStringLiteral("MOD_770"), QStringLiteral("CFSI"), historical, true);
}

} // namespace db
