/*
 * Registers the init command. It refuses any argument, runs the database creation or upgrade and,
 * only when that succeeds, prints the per-database summary.
 */
#include "cli/Commands.h"
#include "cli/commands/Inizializzazione.h"

namespace cli {

void appendInitCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("init"), QStringLiteral("init"),
                        QStringLiteral("crea o aggiorna i database e carica i dati di base"),
                        [](CommandContext& context) {
                            // Any argument at all, even one that looks like an option, is a usage
                            // error.
                            if (!context.args.isEmpty())
                                return context.usage(QStringLiteral("init non vuole argomenti"),
                                                     QStringLiteral("init"));
                            if (!inizializza(context))
                                return int(kFailure);
                            riepilogoDatabase(context);
                            return int(kSuccess);
                        }};
}

} // namespace cli
