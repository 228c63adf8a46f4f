#include "cli/commands/Inizializzazione.h"

#include "base/DataFolder.h"
#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "cli/CommandContext.h"
#include "db/DatabaseNames.h"
#include "db/Schema.h"
#include "db/Seed.h"
#include "db/TableDef.h"

namespace cli {

bool inizializza(CommandContext& context) {
    try {
        const int created = db::Schema::createOrUpgrade(context.backend);
        auto general = db::Connection::open(context.backend, db::names::Generale);
        context.ui.progressBegin(QStringLiteral("Dati di base"), 2);
        db::loadSeedData(
            *general, base::programDataFolder(),
            [&](const QString& what, int done, int) { context.ui.progressStep(done, what); });
        context.ui.progressEnd();
        context.ui.information(
            created > 0 ? QStringLiteral("Database creati o aggiornati (%1 oggetti).").arg(created)
                        : QStringLiteral("Database già aggiornati."),
            base::programTitle());
        return true;
    } catch (const base::AppError& error) {
        context.ui.progressEnd();
        context.ui.critical(QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                           "impostazioni di inizializzazione.\r") +
                                error.description(),
                            base::programTitle());
        return false;
    }
}

void riepilogoDatabase(CommandContext& context) {
    auto general = context.open(db::names::Generale);
    if (!general)
        return;
    const QMap<QString, int> versions = db::Schema::versions(*general);
    const QList<db::TableDef> tables = db::schemaTables();
    context.out << (context.backend.type == db::BackendType::Sqlite ? "cartella\t" : "server\t")
                << context.backend.displayName() << '\n';
    for (const QString& database : db::allDatabases()) {
        int count = 0;
        QStringList filled;
        for (const db::TableDef& table : tables) {
            if (!table.databases.contains(database))
                continue;
            ++count;
            const qint64 rows = db::nzInt(general->scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                          general->table(database, table.name)));
            if (rows > 0)
                filled << QStringLiteral("%1=%2").arg(table.name).arg(rows);
        }
        context.out << database << "\tversione " << versions.value(database) << '\t' << count
                    << " tabelle\t"
                    << (filled.isEmpty() ? QStringLiteral("vuoto") : filled.join(' ')) << '\n';
    }
}

} // namespace cli
