/*
 * Decides whether the embedded database folder is being used for the first time and, if so, builds
 * the databases and loads their seed data, showing progress and reporting a failure instead of
 * throwing.
 */
#include "shell/PrimoAvvio.h"

#include "base/DataFolder.h"
#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Schema.h"
#include "db/Seed.h"

#include <QDir>

namespace shell {

bool primoAvvio(const db::BackendConfig& backend) {
    // Only an SQLite backend can be a first start; its files are looked for in the data folder as
    // each database name plus ".sqlite".
    if (backend.type != db::BackendType::Sqlite)
        return false;
    const QDir cartella(backend.dataFolder);
    for (const QString& database : db::allDatabases())
        if (cartella.exists(database + QStringLiteral(".sqlite")))
            return false;
    return true;
}

std::optional<int> inizializzaDatabase(const db::BackendConfig& backend, base::Ui& ui) {
    try {
        const int creati = db::Schema::createOrUpgrade(backend);
        auto generale = db::Connection::open(backend, db::names::Generale);
        ui.progressBegin(QStringLiteral("Dati di base"), 2);
        db::loadSeedData(
            *generale, base::programDataFolder(),
            [&](const QString& cosa, int fatti, int) { ui.progressStep(fatti, cosa); });
        ui.progressEnd();
        return creati;
    } catch (const base::AppError& errore) {
        // Closes the progress window whichever step failed, before the error box is shown; the
        // count of created objects is lost on failure.
        ui.progressEnd();
        ui.critical(QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                   "impostazioni di inizializzazione.\r") +
                        errore.description(),
                    base::programTitle());
        return std::nullopt;
    }
}

} // namespace shell
