// Reference tables: municipalities and foreign countries.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

void appendReferenceTables(QList<TableDef>& tables) {
    using T = ColumnType;
    // The municipality register of the fiscal-code checks: name, province ("EE" for a
    // foreign country) and the four-character code of positions 12 to 15.
    tables << TableDef{QStringLiteral("rs_comuniQ"),
                       {names::Generale},
                       {required(QStringLiteral("Codice"), T::Text, QStringLiteral("''")),
                        col(QStringLiteral("Comune")), col(QStringLiteral("Provincia"))},
                       {{QStringLiteral("PK_rs_comuniQ"), {QStringLiteral("Codice")}, true},
                        {QStringLiteral("IX_rs_comuniQ_Comune"),
                         {QStringLiteral("Comune"), QStringLiteral("Provincia")},
                         false}}};
}

} // namespace db
