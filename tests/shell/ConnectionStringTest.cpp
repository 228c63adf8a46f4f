/*
 * Checks how StringheConnessione builds ODBC and OLE DB connection strings for each database kind.
 * The login comes from the program's defaults file through credenzialiPredefinite, so expected
 * strings never hard-code it. odbc() rebuilds the expected ODBC string and stringhe() builds the
 * object from two data-source names, a server and those credentials. The tests cover the
 * kind-to-database map, a per-call server override, strings made of a data-source name alone, OLE
 * DB strings, and reading the configuration from the program ini file and the user settings.
 */
#include "shell/CredenzialiDatabase.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/IniProgramma.h"
#include "shell/StringheConnessione.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// The login as the program's defaults file gives it; the tests never spell it.
CredenzialiDatabase credenzialiPredefinite() {
    // Reads the INI file at percorsoDefaults; a missing key becomes an empty string, which
    // DefaultsFileHoldsTheLogin would catch.
    QSettings defaults(CredenzialiDatabase::percorsoDefaults(), QSettings::IniFormat);
    return {defaults.value(QStringLiteral("Database/Login")).toString(),
            defaults.value(QStringLiteral("Database/Password")).toString()};
}

// When server is empty the Server part is left out entirely, e.g. odbc("", "ZFWGEN") gives
// "Driver={SQL Server};UID=<login>;PWD=<password>;database=ZFWGEN;".
QString odbc(const QString& server, const QString& database) {
    const CredenzialiDatabase c = credenzialiPredefinite();
    QString stringa = QStringLiteral("Driver={SQL Server};");
    if (!server.isEmpty())
        stringa += QStringLiteral("Server=") + server + QLatin1Char(';');
    return stringa + QStringLiteral("UID=") + c.login + QStringLiteral(";PWD=") + c.password +
           QStringLiteral(";database=") + database + QLatin1Char(';');
}

// With both data-source names left empty, every kind builds the ODBC form.
StringheConnessione stringhe(const QString& server, const QString& dsnGenerali = {},
                             const QString& dsnAnnuali = {}) {
    // Brace order is general name, annual name, configured server, credentials, the same fields
    // leggiConfigurazione fills below.
    return StringheConnessione({dsnGenerali, dsnAnnuali, server, credenzialiPredefinite()});
}

TEST(StringheConnessioneTest, DefaultsFileHoldsTheLogin) {
    const CredenzialiDatabase c = credenzialiPredefinite();
    EXPECT_FALSE(c.login.isEmpty());
    EXPECT_FALSE(c.password.isEmpty());
}

TEST(StringheConnessioneTest, OdbcStringPerKind) {
    struct Caso {
        int tipo;
        QString database;
    };
    // Eight kinds: 1 and 5 share the general database, 2 and 7 the current one, the rest each have
    // their own.
    const Caso casi[] = {{1, QStringLiteral("ZFWGEN")},      {2, QStringLiteral("ZFWCORRENTE")},
                         {3, QStringLiteral("ZFWSTORICO")},  {4, QStringLiteral("ZFWTMP")},
                         {5, QStringLiteral("ZFWGEN")},      {6, QStringLiteral("ZFWARCH1")},
                         {7, QStringLiteral("ZFWCORRENTE")}, {8, QStringLiteral("ZFWCUD")}};
    // Each pass runs once with no server and once with a named instance whose backslash must pass
    // through unchanged.
    for (const QString& server : {QString(), QStringLiteral("SRV01\\ZEFIRO")}) {
        StringheConnessione s = stringhe(server);
        for (const Caso& caso : casi) {
            EXPECT_EQ(s.GetSQLConnect(caso.tipo), odbc(server, caso.database))
                << caso.tipo << " " << server.toStdString();
            // After each call ultimaStringa repeats the string for that kind and parametri() names
            // the database of the last call.
            EXPECT_EQ(s.ultimaStringa(caso.tipo), odbc(server, caso.database));
            EXPECT_EQ(s.parametri().database, caso.database);
        }
        // Without an override argument the server in use is the configured one, empty included.
        EXPECT_EQ(s.serverUsato(), server);
    }
}

// The server argument applies to that call only; the next call without one goes back to the
// configured server.
TEST(StringheConnessioneTest, ServerArgumentReplacesTheConfiguredOne) {
    StringheConnessione s = stringhe(QStringLiteral("CONFIGURATO"));
    EXPECT_EQ(s.GetSQLConnect(8, QStringLiteral("ALTRO")),
              odbc(QStringLiteral("ALTRO"), QStringLiteral("ZFWCUD")));
    EXPECT_EQ(s.serverUsato(), QStringLiteral("ALTRO"));
    EXPECT_EQ(s.GetSQLConnect(8), odbc(QStringLiteral("CONFIGURATO"), QStringLiteral("ZFWCUD")));
}

// Kinds 1 and 5 take the general name, 2 and 3 the annual one, and the string then holds only
// "DSN=<name>;".
TEST(StringheConnessioneTest, DataSourceNameAloneMakesTheString) {
    StringheConnessione s =
        stringhe(QStringLiteral("SRV"), QStringLiteral("ZefGen"), QStringLiteral("ZefAnnuali"));
    EXPECT_EQ(s.GetSQLConnect(1), QStringLiteral("DSN=ZefGen;"));
    EXPECT_EQ(s.GetSQLConnect(5), QStringLiteral("DSN=ZefGen;"));
    EXPECT_EQ(s.GetSQLConnect(2), QStringLiteral("DSN=ZefAnnuali;"));
    EXPECT_EQ(s.GetSQLConnect(3), QStringLiteral("DSN=ZefAnnuali;"));
    // Kinds without a data-source name of their own never inherit the previous kind's, which
    // would connect them to the wrong database.
    for (int tipo : {4, 6, 7, 8}) {
        // Building kind 1 first makes a data-source string the most recent one, so the following
        // kind is tested right after it.
        s.GetSQLConnect(1);
        EXPECT_FALSE(s.GetSQLConnect(tipo).startsWith(QStringLiteral("DSN="))) << tipo;
    }
    // Kind 8 still gets the full ODBC string with the configured server.
    EXPECT_EQ(s.GetSQLConnect(8), odbc(QStringLiteral("SRV"), QStringLiteral("ZFWCUD")));
}

TEST(StringheConnessioneTest, OleDbStringsUseTheServerInUse) {
    const CredenzialiDatabase c = credenzialiPredefinite();
    StringheConnessione s = stringhe(QStringLiteral("SRV01"));
    // Points kind 2 at another database; the OLE DB string then uses the configured server with
    // the given catalog and writes "User ID=" where the ODBC form writes "UID=".
    s.impostaDatabaseTipo2(QStringLiteral("ZFWTMP"));
    EXPECT_EQ(s.GetSQLConnect(2), odbc(QStringLiteral("SRV01"), QStringLiteral("ZFWTMP")));
    EXPECT_EQ(s.stringaOleDb(QStringLiteral("ZFWARCH1")),
              QStringLiteral("Data Source=SRV01;Initial Catalog=ZFWARCH1;User ID=") + c.login +
                  QStringLiteral(";PWD=") + c.password + QLatin1Char(';'));
}

TEST(StringheConnessioneTest, ConfigurationFromTheProgramIniAndTheUserSettings) {
    QTemporaryDir cartella;
    const QString percorsoIni = cartella.filePath(QStringLiteral("sostituto-gui.Ini"));
    QFile ini(percorsoIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The annual section has a DSN key with nothing after it, which must read as an empty name.
    ini.write("[GENERALI]\nDSN=ZefGen\n\n[ANNUALI]\nDSN=\n");
    ini.close();
    // Settings live in the temporary folder; the Server key of kSettings becomes
    // serverConfigurato.
    ImpostazioniUtente impostazioni(cartella.filePath(QStringLiteral("settings")));
    impostazioni.scrivi(ImpostazioniUtente::kSettings, QStringLiteral("Server"),
                        QStringLiteral("SRV02"));

    auto configurazione =
        StringheConnessione::leggiConfigurazione(IniProgramma(percorsoIni), impostazioni);
    EXPECT_EQ(configurazione.dsnGenerali, QStringLiteral("ZefGen"));
    EXPECT_EQ(configurazione.dsnAnnuali, QString());
    EXPECT_EQ(configurazione.serverConfigurato, QStringLiteral("SRV02"));
    // With no login of the user's own, both credentials are the defaults file's.
    EXPECT_EQ(configurazione.credenziali.login, credenzialiPredefinite().login);
    EXPECT_EQ(configurazione.credenziali.password, credenzialiPredefinite().password);

    // A user's own login replaces the default one; a missing ini file names no source.
    impostazioni.scrivi(CredenzialiDatabase::kSezione, QStringLiteral("Login"),
                        QStringLiteral("altro"));
    configurazione = StringheConnessione::leggiConfigurazione(
        IniProgramma(cartella.filePath(QStringLiteral("manca.Ini"))), impostazioni);
    EXPECT_EQ(configurazione.credenziali.login, QStringLiteral("altro"));
    EXPECT_EQ(configurazione.dsnGenerali, QString());
}

} // namespace
