/*
 * Creates or upgrades the databases through the shell's first-start routine. It then summarises
 * each database by counting rows table by table through the general connection.
 */
#include "cli/commands/Inizializzazione.h"

#include "base/Ui.h"
#include "cli/CommandContext.h"
#include "db/DatabaseNames.h"
#include "db/Schema.h"
#include "db/TableDef.h"
#include "shell/PrimoAvvio.h"

namespace cli {

bool inizializza(CommandContext& context) {
    const std::optional<int> created = shell::inizializzaDatabase(context.backend, context.ui);
    // A nullopt means the failure was already reported through the ui. Zero objects means nothing
    // needed changing.
    if (!created)
        return false;
    context.ui.information(
        *created > 0 ? QStringLiteral("Database creati o aggiornati (%1 oggetti).").arg(*created)
                     : QStringLiteral("Database già aggiornati."),
        base::programTitle());
    return true;
}

void riepilogoDatabase(CommandContext& context) {
    auto general = context.open(db::names::Generale);
    if (!general)
        return;
    const QMap<QString, int> versions = db::Schema::versions(*general);
    const QList<db::TableDef> tables = db::schemaTables();
    // The first line names the backend: a folder for SQLite, a server for any other type.
    context.out << (context.backend.type == db::BackendType::Sqlite ? "cartella\t" : "server\t")
                << context.backend.displayName() << '\n';
    for (const QString& database : db::allDatabases()) {
        int count = 0;
        QStringList filled;
        for (const db::TableDef& table : tables) {
            if (!table.databases.contains(database))
                continue;
            ++count;
            // Every database is counted through the general connection, using table() to address
            // that database's table.
            const qint64 rows = db::nzInt(general->scalar(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                          general->table(database, table.name)));
            if (rows > 0)
                filled << QStringLiteral("%1=%2").arg(table.name).arg(rows);
        }
        // A database missing from versions prints 0, QMap's default value. With no rows in any of
        // its tables the line ends in "vuoto".
        context.out << database << "\tversione " << versions.value(database) << '\t' << count
                    << " tabelle\t"
                    << (filled.isEmpty() ? QStringLiteral("vuoto") : filled.join(' ')) << '\n';
    }
}

} // namespace cli
