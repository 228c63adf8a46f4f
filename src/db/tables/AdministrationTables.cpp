// Users, configuration, global setup, print buffer and event register of the general
// database.
#include "db/DatabaseNames.h"
#include "db/TableDef.h"

namespace db {

void appendAdministrationTables(QList<TableDef>& tables) {
    using T = ColumnType;
    const QStringList gen{names::Generale};

    tables << TableDef{QStringLiteral("A_Utenti"),
                       gen,
                       {required(QStringLiteral("IDUtente"), T::Int, QStringLiteral("0")),
                        col(QStringLiteral("UserName")), col(QStringLiteral("DBLavoro")),
                        col(QStringLiteral("Livello"), T::Int),
                        col(QStringLiteral("Inibito"), T::Bit)},
                       {{QStringLiteral("PK_A_Utenti"), {QStringLiteral("IDUtente")}, true}}};

    tables << TableDef{QStringLiteral("A_UtentiEroganti"),
                       gen,
                       {required(QStringLiteral("IDUtente"), T::Int, QStringLiteral("0")),
                        required(QStringLiteral("CodErogante"), T::Int, QStringLiteral("0"))},
                       {{QStringLiteral("PK_A_UtentiEroganti"),
                         {QStringLiteral("IDUtente"), QStringLiteral("CodErogante")},
                         true}}};

    tables << TableDef{QStringLiteral("A_TBConf"),
                       gen,
                       {required(QStringLiteral("Chiave"), T::Text, QStringLiteral("''")),
                        col(QStringLiteral("Valore")),
                        required(QStringLiteral("IDUtente"), T::Int, QStringLiteral("0"))},
                       {{QStringLiteral("IX_A_TBConf_Chiave"),
                         {QStringLiteral("Chiave"), QStringLiteral("IDUtente")},
                         false}}};

    TableDef globSetup{QStringLiteral("A_GlobSetup"),
                       gen,
                       {required(QStringLiteral("ID"), T::Int, QStringLiteral("0"))},
                       {{QStringLiteral("PK_A_GlobSetup"), {QStringLiteral("ID")}, true}}};
    // The firm and its representative (frontispiece, commitment to transmit), the payslip
    // type and the section fields the setup filters test.
    for (const char* name :
         {"t5",   "t9",   "t10",  "t15",  "st1",  "st2",  "st3",  "st4",  "st5",  "st6",  "st7",
          "st8",  "st9",  "st10", "st11", "st12", "st13", "st14", "st15", "st16", "st17", "st18",
          "st19", "st20", "e1",   "e2",   "e3",   "e4",   "e5",   "e6",   "e7",   "e8"})
        globSetup.columns << col(QString::fromLatin1(name));
    // o9: the firm transmits its own returns (the supplier of the electronic files).
    globSetup.columns << col(QStringLiteral("o9"), T::Bit);
    for (const char* name : {"n4", "n6"})
        globSetup.columns << col(QString::fromLatin1(name), T::Decimal);
    tables << globSetup;

    TableDef tmpStampa{
        QStringLiteral("W_TmpStampa"),
        gen,
        {required(QStringLiteral("IDUtente"), T::Int, QStringLiteral("0")),
         required(QStringLiteral("Modello"), T::Int, QStringLiteral("0")),
         col(QStringLiteral("Pagina"), T::Int), col(QStringLiteral("Quadro"), T::Int),
         col(QStringLiteral("n01"), T::Decimal), col(QStringLiteral("n02"), T::Decimal),
         col(QStringLiteral("n03"), T::Decimal), col(QStringLiteral("n04"), T::Decimal),
         col(QStringLiteral("n10"), T::Int),
         // The payer and payee of a row, so that one print run holds many.
         col(QStringLiteral("CodErogante"), T::Int, 2),
         col(QStringLiteral("CodDipendente"), T::Int, 2)},
        {{QStringLiteral("IX_W_TmpStampa_Utente"),
          {QStringLiteral("IDUtente"), QStringLiteral("Modello")},
          false}}};
    // The print columns of the report buffer: one text column per field position, as many as
    // the widest quadro of the format table needs (ST: 385); an older store gains the missing
    // ones when it is opened.
    for (int i = 1; i <= 400; ++i)
        tmpStampa.columns << col(QStringLiteral("TMP%1").arg(i, 3, 10, QLatin1Char('0')), T::Text,
                                 i > 300 ? 3 : 1);
    tables << tmpStampa;

    tables << TableDef{
        QStringLiteral("A_RegistroEventi"),
        gen,
        {required(QStringLiteral("IDUtente"), T::Int, QStringLiteral("0")),
         required(QStringLiteral("Evento"), T::Int, QStringLiteral("0")),
         col(QStringLiteral("Descrizione")), col(QStringLiteral("Programma"), T::Int),
         col(QStringLiteral("Dettaglio")), col(QStringLiteral("Numero"), T::Int),
         col(QStringLiteral("DatabaseMarker"), T::Int), col(QStringLiteral("Ora"), T::DateTime)},
        {{QStringLiteral("IX_A_RegistroEventi_Evento"),
          {QStringLiteral("Evento"), QStringLiteral("IDUtente")},
          false}}};

    // The format table of the field codes (seeded from data/ by the initialisation).
    tables << TableDef{
        QStringLiteral("MOD_770_T"),
        gen,
        {required(QStringLiteral("Anno"), T::Int, QStringLiteral("0")),
         required(QStringLiteral("Quadro"), T::Text, QStringLiteral("''")),
         required(QStringLiteral("Campo"), T::Text, QStringLiteral("''")),
         col(QStringLiteral("FormatoIn")), col(QStringLiteral("FormatoOUT")),
         col(QStringLiteral("Dimensione"), T::Int), col(QStringLiteral("minimo")),
         col(QStringLiteral("massimo")), col(QStringLiteral("TMP"), T::Int),
         col(QStringLiteral("Descrizione"))},
        {{QStringLiteral("PK_MOD_770_T"),
          {QStringLiteral("Anno"), QStringLiteral("Quadro"), QStringLiteral("Campo")},
          true}}};

    tables << TableDef{
        QStringLiteral("MOD_TabellaFormato"),
        gen,
        {required(QStringLiteral("Formato"), T::Text, QStringLiteral("''")),
         col(QStringLiteral("Allineamento")), col(QStringLiteral("Descrizione"))},
        {{QStringLiteral("PK_MOD_TabellaFormato"), {QStringLiteral("Formato")}, true}}};
}

} // namespace db
