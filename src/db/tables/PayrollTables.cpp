// The payroll suite's tables read by the CU compilation: employees, families, payroll
// values, fee records and the general tables.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

namespace {

using T = ColumnType;

// Turns each name into a column of col()'s default type, in the order given. The names are read as
// Latin-1.
QList<ColumnDef> textColumns(std::initializer_list<const char*> names) {
    QList<ColumnDef> columns;
    for (const char* name : names)
        columns << col(QString::fromLatin1(name));
    return columns;
}

// A required integer column with default "0". It is used for most agent, employee and item codes
// below; some indexed columns, such as Progr, Nuri in Z_TabO1M and IDLi, are plain col() columns
// instead.
ColumnDef key(const char* name) {
    return required(QString::fromLatin1(name), T::Int, QStringLiteral("0"));
}

// Names the index "IX_" + table + "_" + suffix, so index("z_AnaDP", "Dip", ...) gives
// "IX_z_AnaDP_Dip". Indexes are non-unique unless the caller passes true, which here only the
// employee register, the payee register and the branch table do.
IndexDef index(const QString& table, const QString& suffix, const QStringList& columns,
               bool unique = false) {
    return IndexDef{QStringLiteral("IX_") + table + QLatin1Char('_') + suffix, columns, unique};
}

// Yearly payroll values of one employee, addressed by the payroll item code.
TableDef valueTable(const char* name, T valueType, const QStringList& databases) {
    // The three codes are required integer columns and ValoreDP takes the caller's type, so one
    // builder serves both the decimal tables and the text tables. The index on the three codes is
    // not unique.
    const QString table = QString::fromLatin1(name);
    return TableDef{table,
                    databases,
                    {key("CodErogante"), key("CodDipendente"), key("CodDP"),
                     col(QStringLiteral("ValoreDP"), valueType)},
                    {index(table, QStringLiteral("Dip"),
                           {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                            QStringLiteral("CodDP")})}};
}

// The unique index on agent and employee code allows one register row per employee of an agent.
TableDef employeeRegister(const QStringList& databases) {
    TableDef table{
        QStringLiteral("z_AnaDP"), databases, {key("CodErogante"), key("CodDipendente")}, {}};
    // Identity, heir, contract and section columns that the certification reads.
    table.columns << textColumns({"Cofi", "Cogd", "Nomd", "Cmna", "Pvna", "s37",  "s38",  "s39",
                                  "o14",  "decf", "erco", "erno", "ERSX", "Ercf", "ercn", "erpn",
                                  "ercr", "erpr", "s10",  "s28",  "pvla", "ccon", "tcon", "cap1",
                                  "pev1", "s23",  "s17",  "s24",  "s18",  "pcf1", "pca1", "pcf2",
                                  "pca2", "s31",  "s32",  "s19",  "s22",  "ccin"});
    // ERDN is a date and flst an integer; every column listed just above is text.
    table.columns << col(QStringLiteral("ERDN"), T::Date) << col(QStringLiteral("flst"), T::Int);
    table.indexes << index(QStringLiteral("z_AnaDP"), QStringLiteral("Dip"),
                           {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente")}, true);
    return table;
}

// Family members of an employee are told apart by Progr. Progr is built with col() rather than
// key(), so it has no required flag or default, and the index over agent, employee and Progr is
// not unique.
TableDef familyTable(const QStringList& databases) {
    TableDef table{QStringLiteral("z_AnaFami"),
                   databases,
                   {key("CodErogante"), key("CodDipendente"), col(QStringLiteral("Progr"), T::Int)},
                   {index(QStringLiteral("z_AnaFami"), QStringLiteral("Dip"),
                          {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                           QStringLiteral("Progr")})}};
    table.columns << textColumns(
        {"C1", "C2", "C3", "Cofi", "mesi", "min3", "Codi", "perc", "Affi"});
    return table;
}

// Certificate rows of an employee are numbered by Nuri, with one decimal column per payroll item
// code, named "DP" + code.
TableDef inpsCertificates(const QStringList& databases) {
    TableDef table{QStringLiteral("Z_TabO1M"),
                   databases,
                   {key("CodErogante"), key("CodDipendente"), col(QStringLiteral("Nuri"), T::Int)},
                   {index(QStringLiteral("Z_TabO1M"), QStringLiteral("Dip"),
                          {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                           QStringLiteral("Nuri")})}};
    // The eight listed codes come first, giving columns such as "DP1065", in the order written.
    for (int code : {1065, 1026, 1002, 1006, 1007, 1076, 1061, 1064})
        table.columns << col(QStringLiteral("DP%1").arg(code), T::Decimal);
    // Codes 1010 to 1021 inclusive add twelve more columns, DP1010 to DP1021, so the table has
    // twenty amount columns after its three key columns.
    for (int code = 1010; code <= 1021; ++code)
        table.columns << col(QStringLiteral("DP%1").arg(code), T::Decimal);
    return table;
}

// Keyed by agent and Nuri; the index over the two is not unique.
TableDef orderingConfiguration(const QStringList& databases) {
    // The payroll suite shows it as a view; here it is a table of the same shape.
    TableDef table{QStringLiteral("vw_OrdinamentoElaborati"),
                   databases,
                   {key("CodErogante"), key("Nuri")},
                   {index(QStringLiteral("vw_OrdinamentoElaborati"), QStringLiteral("Nuri"),
                          {QStringLiteral("CodErogante"), QStringLiteral("Nuri")})}};
    // Adds the pairs interleaved, all as integers: NDP1, liv1, NDP2, liv2, NDP3, liv3.
    for (int level = 1; level <= 3; ++level)
        table.columns << col(QStringLiteral("NDP%1").arg(level), T::Int)
                      << col(QStringLiteral("liv%1").arg(level), T::Int);
    // "dett" and "cres" close the row as text columns.
    table.columns << textColumns({"dett", "cres"});
    return table;
}

// Fund registers exist only in the general database and have no agent column, so every agent reads
// the same rows. The three columns are text, and the IDCodice index is not unique.
TableDef fundTable(const char* name) {
    const QString table = QString::fromLatin1(name);
    return TableDef{table,
                    {names::Generale},
                    {col(QStringLiteral("IDCodice")), col(QStringLiteral("Cofi")),
                     col(QStringLiteral("Denomi"))},
                    {index(table, QStringLiteral("Codice"), {QStringLiteral("IDCodice")})}};
}

} // namespace

// Appends the payroll tables in a fixed order. Most go to every working database, while the field
// catalogue T_CampiDP and the three fund registers go only to the general database.
void appendPayrollTables(QList<TableDef>& tables) {
    const QStringList working = workingDatabases();
    const QStringList gen{names::Generale};

    tables << employeeRegister(working) << familyTable(working) << inpsCertificates(working)
           << orderingConfiguration(working);
    // Decimal payroll values: the three tables share one shape and differ only in name.
    for (const char* name : {"z_NumDP_Ela", "z_NumDP_Per", "z_VarDP"})
        tables << valueTable(name, T::Decimal, working);
    // The same shape, with text values.
    for (const char* name : {"z_TestiDP_Ela", "z_TestiDP_Per"})
        tables << valueTable(name, T::Text, working);

    // Transcoding rows per agent, looked up by agent and IDLi; IDLi and Deli are text columns.
    tables << TableDef{
        QStringLiteral("Z_TabTrascodifica"),
        working,
        {key("CodErogante"), col(QStringLiteral("IDLi")), col(QStringLiteral("Deli"))},
        {index(QStringLiteral("Z_TabTrascodifica"), QStringLiteral("Erog"),
               {QStringLiteral("CodErogante"), QStringLiteral("IDLi")})}};
    // A per-agent field catalogue keyed by agent and item code IDDP. T_CampiDP below has the same
    // Tipo and Deco columns without the agent.
    tables << TableDef{
        QStringLiteral("z_CampiDP"),
        working,
        {key("CodErogante"), key("IDDP"), col(QStringLiteral("Tipo")), col(QStringLiteral("Deco"))},
        {index(QStringLiteral("z_CampiDP"), QStringLiteral("Erog"),
               {QStringLiteral("CodErogante"), QStringLiteral("IDDP")})}};
    tables << TableDef{
        QStringLiteral("T_CampiDP"),
        gen,
        {key("IDDP"), col(QStringLiteral("Tipo")), col(QStringLiteral("Deco"))},
        {index(QStringLiteral("T_CampiDP"), QStringLiteral("IDDP"), {QStringLiteral("IDDP")})}};
    // Three registers of identical shape, all built by fundTable.
    for (const char* name : {"T_TabPrevCompl", "T_TabCasseAssistenza", "T_TabAltriEnti"})
        tables << fundTable(name);

    // Self-employed payees and their fee records.
    TableDef payees{QStringLiteral("C_Anagrafica"),
                    working,
                    {key("IDPercipiente")},
                    {index(QStringLiteral("C_Anagrafica"), QStringLiteral("ID"),
                           {QStringLiteral("IDPercipiente")}, true),
                     // A payee's personal data is looked up by either fiscal code, trimmed.
                     index(QStringLiteral("C_Anagrafica"), QStringLiteral("LA1"),
                           {QStringLiteral("trim(LA1)")}, false),
                     index(QStringLiteral("C_Anagrafica"), QStringLiteral("LA12"),
                           {QStringLiteral("trim(LA12)")}, false)}};
    // The LA1 and LA12 columns used by the trimmed indexes above are among these text columns; LA5
    // is the only date.
    payees.columns << textColumns({"LA1", "la2", "la3", "LA4", "LA6", "LA7", "LA8", "LA9", "LA12",
                                   "LA13", "LA14", "LA15"})
                   << col(QStringLiteral("LA5"), T::Date);
    tables << payees;
    // The index on agent, payee and Anno770 is not unique, so it does not limit a payee to one fee
    // row per year.
    TableDef fees{QStringLiteral("C_Parcelle"),
                  working,
                  {key("IDErogante"), key("IDPercipiente"), col(QStringLiteral("Anno770")),
                   col(QStringLiteral("Causale")), col(QStringLiteral("Aliquota"), T::Decimal)},
                  {index(QStringLiteral("C_Parcelle"), QStringLiteral("Perc"),
                         {QStringLiteral("IDErogante"), QStringLiteral("IDPercipiente"),
                          QStringLiteral("Anno770")})}};
    // Eight decimal amount columns follow Causale and Aliquota, in the order listed.
    for (const char* name :
         {"LORDO", "NonSogg", "Previd", "Spese", "Provv", "Imponibile", "Ritenuta", "Contributi"})
        fees.columns << col(QString::fromLatin1(name), T::Decimal);
    tables << fees;
    // No column here goes through key() or required(): all three are plain col() columns, and the
    // index on Comune and Provincia is not unique.
    tables << TableDef{QStringLiteral("CO_Anagrafica"),
                       working,
                       {col(QStringLiteral("Comune")), col(QStringLiteral("Provincia")),
                        col(QStringLiteral("Codice"))},
                       {index(QStringLiteral("CO_Anagrafica"), QStringLiteral("Comune"),
                              {QStringLiteral("Comune"), QStringLiteral("Provincia")})}};

    // Branches of an agent and the employees' address history.
    tables << TableDef{QStringLiteral("z_Filiali"),
                       working,
                       {key("CodErogante"), key("Codice"), col(QStringLiteral("Main")),
                        col(QStringLiteral("Mail"))},
                       {index(QStringLiteral("z_Filiali"), QStringLiteral("Codice"),
                              {QStringLiteral("CodErogante"), QStringLiteral("Codice")}, true)}};
    // The index covers DataInizio, which is added as a date column below, so an employee's address
    // rows can be found by start date. The index is not unique.
    TableDef addresses{QStringLiteral("z_Indirizzi"),
                       working,
                       {key("CodErogante"), key("CodDipendente")},
                       {index(QStringLiteral("z_Indirizzi"), QStringLiteral("Dip"),
                              {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                               QStringLiteral("DataInizio")})}};
    addresses.columns << textColumns({"indd", "cmre", "pvre", "capd", "Coco", "Blocco"})
                      << col(QStringLiteral("DataInizio"), T::Date)
                      << col(QStringLiteral("DataFine"), T::Date);
    tables << addresses;

    // The per-user work table of the payee ordering.
    tables << TableDef{QStringLiteral("W_Ordinamenti"),
                       working,
                       {key("IDUtente"), key("CodDipendente"), col(QStringLiteral("Liv1")),
                        col(QStringLiteral("Liv2")), col(QStringLiteral("Liv3")),
                        col(QStringLiteral("Dipe"))},
                       {index(QStringLiteral("W_Ordinamenti"), QStringLiteral("Utente"),
                              {QStringLiteral("IDUtente")})}};
}

} // namespace db
