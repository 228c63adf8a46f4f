/*
 * Builds ODBC connection strings per database kind from a configuration read once from the ini
 * file and the user settings. GetSQLConnect refills the shared ParametriConnessione on each call
 * and writes a DSN string when the kind has a data-source name, otherwise a driver string; it
 * keeps the string by kind and, on the driver path, the server used. stringaOleDb reuses that
 * server, so it reflects the last GetSQLConnect call that built a driver string.
 */
#include "shell/StringheConnessione.h"

#include "db/DatabaseNames.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/IniProgramma.h"

namespace shell {

namespace {
// Appends "name=value;" only when the value is not empty.
void aggiungi(QString& stringa, const QString& prefisso, const QString& valore,
              const QString& suffisso = QStringLiteral(";")) {
    if (!valore.isEmpty())
        stringa += prefisso + valore + suffisso;
}
} // namespace

StringheConnessione::StringheConnessione(Configurazione configurazione)
    : m_configurazione(std::move(configurazione)), m_databaseTipo2(db::names::Corrente) {}

StringheConnessione::Configurazione StringheConnessione::leggiConfigurazione(
    const IniProgramma& ini, const ImpostazioniUtente& impostazioni, const QString& fileDefaults) {
    Configurazione configurazione;
    configurazione.dsnGenerali = ini.dsn(QStringLiteral("GENERALI"));
    configurazione.dsnAnnuali = ini.dsn(QStringLiteral("ANNUALI"));
    configurazione.serverConfigurato =
        impostazioni.leggi(ImpostazioniUtente::kSettings, QStringLiteral("Server"));
    configurazione.credenziali = CredenzialiDatabase::carica(impostazioni, fileDefaults);
    return configurazione;
}

QString StringheConnessione::GetSQLConnect(int tipo, const QString& server) {
    // The parameters are member state: each call overwrites what parametri() shows from the
    // previous kind.
    ParametriConnessione& p = m_parametri;
    p.user = m_configurazione.credenziali.login;
    p.password = m_configurazione.credenziali.password;
    p.driver = QStringLiteral("SQL Server");
    p.server = m_configurazione.serverConfigurato;
    p.extra.clear();
    p.providerMode = 1;
    // Kinds without a data-source name of their own get none: a name left over from the
    // previous kind would connect them to that kind's database.
    p.dsn.clear();
    // Kinds 1 and 5 build the same string; any kind outside 1 to 8 gets no "database=" part.
    switch (tipo) {
    case 1:
    case 5:
        p.database = db::names::Generale;
        p.dsn = m_configurazione.dsnGenerali;
        break;
    case 2:
        p.database = m_databaseTipo2;
        p.dsn = m_configurazione.dsnAnnuali;
        break;
    case 3:
        p.database = db::names::Storico;
        p.dsn = m_configurazione.dsnAnnuali;
        break;
    case 4:
        p.database = db::names::Tmp;
        break;
    case 6:
        p.database = db::names::Archivio;
        break;
    case 7:
        p.database = db::names::Corrente;
        break;
    case 8:
        p.database = db::names::Cud;
        break;
    default:
        p.database.clear();
        break;
    }

    QString stringa;
    // A DSN string carries only the name: the server argument, credentials and database are not
    // used, and serverUsato keeps its previous value.
    if (!p.dsn.isEmpty()) {
        stringa = QStringLiteral("DSN=") + p.dsn + QLatin1Char(';');
    } else {
        aggiungi(stringa, QStringLiteral("Driver={"), p.driver, QStringLiteral("};"));
        if (!server.isEmpty())
            p.server = server;
        // Set only on the driver path: GetSQLConnect(4, "SRV2") makes serverUsato "SRV2" until the
        // next driver string is built.
        m_serverUsato = p.server;
        aggiungi(stringa, QStringLiteral("Server="), p.server);
        // Empty user, password or database parts are left out rather than written as "UID=;".
        aggiungi(stringa, QStringLiteral("UID="), p.user);
        aggiungi(stringa, QStringLiteral("PWD="), p.password);
        aggiungi(stringa, QStringLiteral("database="), p.database);
        stringa += p.extra;
    }
    // Replaces any string kept earlier for the same kind.
    m_ultime.insert(tipo, stringa);
    return stringa;
}

QString StringheConnessione::stringaOleDb(const QString& catalogo) const {
    // Credentials are written even when empty: an empty login yields "User ID=;".
    return QStringLiteral("Data Source=") + m_serverUsato + QStringLiteral(";Initial Catalog=") +
           catalogo + QStringLiteral(";User ID=") + m_configurazione.credenziali.login +
           QStringLiteral(";PWD=") + m_configurazione.credenziali.password + QLatin1Char(';');
}

} // namespace shell
