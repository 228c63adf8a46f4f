#pragma once

#include "shell/CredenzialiDatabase.h"

#include <QHash>
#include <QString>

namespace shell {

class ImpostazioniUtente;
class IniProgramma;

// The connection parameters filled before each connection string is built.
struct ParametriConnessione {
    QString dsn;
    QString user;
    QString password;
    QString database;
    QString driver;
    QString server;
    QString extra;
    int providerMode = 1;
};

// Builds the suite's ODBC connection strings by database kind (1 general, 2 current working
// database, 3 historical, 4 temporary, 5 general, 6 archive, 7 current payroll, 8
// declarations) and the OLE DB-style strings handed to components that take a string.
class StringheConnessione {
public:
    struct Configurazione {
        QString dsnGenerali;       // "DSN" of section "GENERALI" of the program's ini file
        QString dsnAnnuali;        // "DSN" of section "ANNUALI"
        QString serverConfigurato; // setting "Server"
        CredenzialiDatabase credenziali;
    };

    explicit StringheConnessione(Configurazione configurazione = {});

    static Configurazione
    leggiConfigurazione(const IniProgramma& ini, const ImpostazioniUtente& impostazioni,
                        const QString& fileDefaults = CredenzialiDatabase::percorsoDefaults());

    // The database of kind 2: the user's `DBLavoro` ("ZFWCORRENTE" until it is read).
    void impostaDatabaseTipo2(const QString& database) { m_databaseTipo2 = database; }

    // Fills the parameters for kind `tipo` and returns its connection string; a non-empty
    // `server` replaces the configured one.
    QString GetSQLConnect(int tipo, const QString& server = {});

    const ParametriConnessione& parametri() const { return m_parametri; }
    // The server of the last string built: the argument, or the configured one.
    const QString& serverUsato() const { return m_serverUsato; }
    QString ultimaStringa(int tipo) const { return m_ultime.value(tipo); }

    // "Data Source=server;Initial Catalog=catalogo;User ID=...;PWD=...;"
    QString stringaOleDb(const QString& catalogo) const;

private:
    Configurazione m_configurazione;
    QString m_databaseTipo2;
    ParametriConnessione m_parametri;
    QString m_serverUsato;
    QHash<int, QString> m_ultime;
};

} // namespace shell
