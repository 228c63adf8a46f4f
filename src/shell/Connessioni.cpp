/*
 * Opens and drops the session's connections: the general one, then the working, historical and
 * current payroll ones, and the archive. Each opener first sets the connection string of a
 * database kind on `sessione.stringhe` with `GetSQLConnect`, then opens the matching database
 * through `apri`, so the two calls must stay paired and in that order. `apri` turns any open
 * failure into a message and a null pointer, which the openers answer with false; the status bar's
 * server name is refreshed from the backend after openings.
 */
#include "shell/Connessioni.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "shell/Sessione.h"

namespace shell {

namespace {

// The module name passed to error reports from this file.
const QString kModulo = QStringLiteral("mdlConnessioni");

// Opens `database` or shows the system's message. A server's own description is not shown,
// since its address may carry a login; the embedded files' one names the file at fault.
std::unique_ptr<db::Connection> apri(Sessione& sessione, base::Ui& ui, const QString& database) {
    try {
        return db::Connection::open(sessione.backend, database);
    } catch (const std::exception& errore) {
        QString testo = QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                       "impostazioni di inizializzazione.");
        const auto* descritto = dynamic_cast<const base::AppError*>(&errore);
        // Only an `AppError` on the SQLite backend adds its description, on a new line after the
        // standard text.
        if (descritto && sessione.backend.type == db::BackendType::Sqlite)
            testo += QLatin1Char('\r') + descritto->description();
        ui.critical(testo, base::programTitle());
        return nullptr;
    }
}

// The server the status bar shows: the one the databases are really on.
void aggiornaServer(Sessione& sessione) {
    sessione.serverName = sessione.backend.displayName();
}

// The user's `DBLavoro` as kind 2 names it ("ZFWCORRENTE" when missing); the same read
// refreshes the user name.
void leggiDatabaseTipo2(Sessione& sessione, base::Ui& ui) {
    // Kept when the user's row or its `DBLavoro` is missing or the query fails.
    QString database = db::names::Corrente;
    try {
        QSqlQuery utente = sessione.generale->query(
            QStringLiteral("SELECT DBLavoro, UserName FROM A_Utenti WHERE IDUtente = ?"),
            {sessione.idUtente});
        if (utente.next()) {
            if (!utente.value(0).isNull())
                database = utente.value(0).toString();
            sessione.userName = db::nzText(utente.value(1));
        }
    } catch (const std::exception& error) {
        base::reportError(ui, error, QStringLiteral("GetSQLConnect"), base::ModuleKind::Modulo,
                          kModulo);
    }
    // Runs even after a failed read, so kind 2 always receives a database name before its
    // connection string is built.
    sessione.stringhe.impostaDatabaseTipo2(database);
}

} // namespace

int tipoDatabaseLavoro(const QString& nome) {
    // Names are compared after trimming and upper-casing, so spacing or letter case does not
    // change the kind.
    const QString maiuscolo = nome.trimmed().toUpper();
    if (maiuscolo == db::names::Corrente)
        return 2;
    if (maiuscolo == db::names::Tmp)
        return 4;
    if (maiuscolo == db::names::Cud)
        return 8;
    return 0;
}

bool ApriConnessioniGEN(Sessione& sessione, base::Ui& ui, bool apriConnessioni,
                        const QString& server) {
    // Closing drops only the general connection and always answers true.
    if (!apriConnessioni) {
        sessione.generale.reset();
        return true;
    }
    // Kind 1 is the general database's connection string.
    sessione.stringhe.GetSQLConnect(1, server);
    sessione.generale = apri(sessione, ui, db::names::Generale);
    // Refreshed even when the open failed.
    aggiornaServer(sessione);
    return sessione.generale != nullptr;
}

bool ApriConnessioniLOC(Sessione& sessione, base::Ui& ui, bool apriConnessioni,
                        const QString& server) {
    if (!apriConnessioni) {
        sessione.lavoro.reset();
        sessione.corrente.reset();
        return true;
    }
    // Kind 0 skips the working connection entirely; the historical and current connections are
    // still opened.
    const int tipo = tipoDatabaseLavoro(sessione.databaseLavoro);
    if (tipo != 0) {
        // The user's own working database is read only when the general connection is open, and
        // before kind 2's string is built, since that string depends on it.
        if (tipo == 2 && sessione.generale)
            leggiDatabaseTipo2(sessione, ui);
        sessione.stringhe.GetSQLConnect(tipo, server);
        // The database opened is the standard name for the kind, not `databaseLavoro` itself: "
        // zfwtmp " opens `db::names::Tmp`.
        const QString database = tipo == 2   ? db::names::Corrente
                                 : tipo == 4 ? db::names::Tmp
                                             : db::names::Cud;
        sessione.lavoro = apri(sessione, ui, database);
        if (!sessione.lavoro)
            return false;
    }
    // Kinds 3 and 7 are the historical and current payroll strings; a failure returns before the
    // next connection is tried.
    sessione.stringhe.GetSQLConnect(3, server);
    sessione.storico = apri(sessione, ui, db::names::Storico);
    if (!sessione.storico)
        return false;
    sessione.stringhe.GetSQLConnect(7, server);
    sessione.corrente = apri(sessione, ui, db::names::Corrente);
    if (!sessione.corrente)
        return false;
    aggiornaServer(sessione);
    // The two OLE DB-style strings are rebuilt only after all the connections opened.
    sessione.stringaOleDbLavoro = sessione.stringhe.stringaOleDb(sessione.databaseLavoro);
    sessione.stringaOleDbGenerale = sessione.stringhe.stringaOleDb(db::names::Generale);
    return true;
}

bool CreaConnessioneARCH(Sessione& sessione, base::Ui& ui, bool apriConnessione) {
    if (!apriConnessione) {
        sessione.archivio.reset();
        return true;
    }
    // Kind 6 on the server `stringhe` reports as in use, so it follows whatever server the earlier
    // openers were given.
    sessione.stringhe.GetSQLConnect(6, sessione.stringhe.serverUsato());
    sessione.archivio = apri(sessione, ui, db::names::Archivio);
    return sessione.archivio != nullptr;
}

} // namespace shell
