/*
 * Gives commands their database connections. open() reports a failed connection only once per
 * command, workingDatabase() finds the user's working database through the general one, and
 * openStore() opens both.
 */
#include "cli/CommandContext.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "shell/CaricaDatiUtente.h"
#include "shell/Sessione.h"

namespace cli {

std::unique_ptr<db::Connection> CommandContext::open(const QString& database) {
    if (database.isEmpty())
        return nullptr;
    try {
        return db::Connection::open(backend, database);
    } catch (const base::AppError& error) {
        if (!connectionFailureShown)
            ui.critical(QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                       "impostazioni di inizializzazione.\r") +
                            error.description(),
                        base::programTitle());
        connectionFailureShown = true;
        return nullptr;
    }
}

QString CommandContext::workingDatabase() {
    shell::Sessione sessione;
    sessione.generale = open(db::names::Generale);
    if (!sessione.generale || !shell::CaricaDatiUtente(sessione, ui, user))
        return {};
    // A name that is unknown, or that is not one of the working databases, falls back to
    // db::names::Cud.
    QString canonical;
    if (db::isKnownDatabase(sessione.databaseLavoro, &canonical) &&
        db::workingDatabases().contains(canonical))
        return canonical;
    return db::names::Cud;
}

CommandContext::Store CommandContext::openStore() {
    Store store;
    store.workingName = workingDatabase();
    store.working = open(store.workingName);
    // The general database is opened only after the working one succeeds. This is a new
    // connection, separate from the one workingDatabase dropped when it returned.
    if (store.working)
        store.general = open(db::names::Generale);
    return store;
}

int CommandContext::usage(const QString& problem, const QString& synopsis) {
    QTextStream err(stderr);
    err << "sostituto: " << problem << "\nuso: " << synopsis << '\n';
    return kUsage;
}

} // namespace cli
