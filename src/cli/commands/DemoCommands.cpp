#include "cli/Commands.h"
#include "cli/commands/Inizializzazione.h"

namespace cli {

void appendDemoCommands(QList<Command>& commands) {
    commands << Command{
        QStringLiteral("demo"), QStringLiteral("demo [--agents N --employees M]"),
        QStringLiteral("inizializza i database, genera dati di esempio, compila CU e 770, scrive e "
                       "controlla i file telematici"),
        [](CommandContext& context) {
            Options options;
            QString error;
            if (!options.parse(context.args,
                               {QStringLiteral("agents"), QStringLiteral("employees")}, {}, &error))
                return context.usage(error, QStringLiteral("demo [--agents N --employees M]"));
            if (!inizializza(context))
                return int(kFailure);
            riepilogoDatabase(context);
            return int(kSuccess);
        }};
}

} // namespace cli
