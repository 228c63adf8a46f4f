/*
 * Runs the command line. It reads the global options, matches the remaining words to the longest
 * command name from allCommands(), and builds a CommandContext with the chosen backend for that
 * command's run. Help is printed by subject, with the commands grouped by their first word.
 */
#include "cli/Commands.h"

#include "db/BackendConfig.h"

#include <QTextStream>

namespace cli {

// The order here is the order in which help lists the commands.
QList<Command> allCommands() {
    QList<Command> commands;
    appendInitCommands(commands);
    appendDemoCommands(commands);
    appendCuCommands(commands);
    append770Commands(commands);
    appendFileCommands(commands);
    appendExportCommands(commands);
    appendCfCommands(commands);
    appendPrintCommands(commands);
    appendCalcoliCommands(commands);
    appendControlliCommands(commands);
    return commands;
}

namespace {

const char* kGlobalOptions =
    "Opzioni globali:\n"
    "  --data DIR     cartella dei database incorporati (predefinita: la cartella dati "
    "dell'utente)\n"
    "  --server URL   un server PostgreSQL (postgresql://utente@host:porta/database) al posto "
    "dei file\n"
    "  --user N       utente della procedura (predefinito 0)\n"
    "  --yes          risponde Sì a ogni domanda\n"
    "  --help         questo aiuto\n"
    "  --version      la versione del programma\n";

void printCommands(QTextStream& out, const QList<Command>& commands) {
    for (const Command& command : commands)
        out << "  " << command.synopsis << "\n      " << command.summary << '\n';
}

// The commands of several words that begin with `word` ("cu" gives "cu import", ...).
QList<Command> commandsOf(const QList<Command>& commands, const QString& word) {
    QList<Command> family;
    for (const Command& command : commands)
        if (command.name.startsWith(word + QLatin1Char(' ')))
            family << command;
    return family;
}

// The subjects of --help, in the order listed; the commands of no subject come last.
struct Argomento {
    const char* parola;
    const char* titolo;
};
constexpr Argomento kArgomenti[] = {{"cu", "Certificazione Unica"},
                                    {"770", "Modello 770"},
                                    {"file", "File telematici"},
                                    {"cf", "Codici fiscali"}};

// Each subject prints the commands whose name begins with its word and a space, and removes them
// from altri. Each command therefore appears once, either under its subject or under "Altri
// comandi".
void printHelp(QTextStream& out, const QList<Command>& commands) {
    out << "uso: sostituto [opzioni globali] COMANDO [argomenti]\n\n" << kGlobalOptions;
    QList<Command> altri = commands;
    for (const Argomento& argomento : kArgomenti) {
        const QString parola = QString::fromLatin1(argomento.parola);
        out << '\n' << argomento.titolo << " (" << parola << "):\n";
        printCommands(out, commandsOf(commands, parola));
        altri.removeIf(
            [&](const Command& c) { return c.name.startsWith(parola + QLatin1Char(' ')); });
    }
    out << "\nAltri comandi:\n";
    printCommands(out, altri);
    out << "\nStato di uscita: 0 riuscito, 1 errore o rifiuto, 2 uso errato.\n";
}

} // namespace

int runCommandLine(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QList<Command> commands = allCommands();

    // Global options come before the command; anything after the command is its own.
    QString dataFolder;
    QString server;
    int user = 0;
    bool yes = false;
    int i = 0;
    for (; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the following argument as the option's value and moves i past it; it fails when
        // the option is the last argument.
        auto next = [&](QString* target) {
            if (i + 1 >= arguments.size())
                return false;
            *target = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printHelp(out, commands);
            return kSuccess;
        } else if (arg == QLatin1String("--version")) {
            out << "sostituto " << SOSTITUTO_VERSION << '\n';
            return kSuccess;
        } else if (arg == QLatin1String("--yes")) {
            yes = true;
        } else if (arg == QLatin1String("--data")) {
            if (!next(&dataFolder)) {
                err << "sostituto: manca la cartella di --data\n";
                return kUsage;
            }
        } else if (arg == QLatin1String("--server")) {
            if (!next(&server)) {
                err << "sostituto: manca l'indirizzo di --server\n";
                return kUsage;
            }
        } else if (arg == QLatin1String("--user")) {
            QString text;
            // When the value is missing, text stays empty and toInt clears ok, so a missing value
            // and a non-numeric one reach the same message. Negative numbers are refused as well.
            bool ok = next(&text);
            user = text.toInt(&ok);
            if (!ok || user < 0) {
                err << "sostituto: --user vuole un numero di utente\n";
                return kUsage;
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            err << "sostituto: opzione globale sconosciuta: " << arg << '\n';
            return kUsage;
        } else {
            // The first word that is not an option starts the command; a single-dash word other
            // than -h is taken as a command word.
            break;
        }
    }
    const QStringList rest = arguments.mid(i);
    if (rest.isEmpty()) {
        // With no command, the help goes to standard error and the status is a usage error.
        printHelp(err, commands);
        return kUsage;
    }
    // The longest command name that the words match.
    const Command* chosen = nullptr;
    int words = 0;
    // A name matches when its words are a prefix of rest. The strict > keeps the longest match, so
    // "cu import x" picks a two-word "cu import" over any shorter match.
    for (const Command& command : commands) {
        const QStringList name = command.name.split(QLatin1Char(' '));
        if (name.size() <= rest.size() && rest.mid(0, name.size()) == name &&
            int(name.size()) > words) {
            chosen = &command;
            words = int(name.size());
        }
    }
    if (!chosen) {
        // No full name matched, but the first word may still name a family, which is listed
        // instead; --help anywhere lists it on standard output with success.
        const QList<Command> family = commandsOf(commands, rest.first());
        if (family.isEmpty()) {
            err << "sostituto: comando sconosciuto: " << rest.join(QLatin1Char(' ')) << '\n';
            return kUsage;
        }
        if (rest.contains(QStringLiteral("--help"))) {
            printCommands(out, family);
            return kSuccess;
        }
        if (rest.size() == 1)
            err << "sostituto: " << rest.first() << " vuole uno di questi comandi:\n";
        else
            err << "sostituto: comando sconosciuto: " << rest.join(QLatin1Char(' '))
                << "\nI comandi " << rest.first() << " sono:\n";
        printCommands(err, family);
        return kUsage;
    }
    // --help among the command's own arguments shows its synopsis without opening any database.
    if (rest.mid(words).contains(QStringLiteral("--help"))) {
        out << "uso: sostituto [opzioni globali] " << chosen->synopsis << '\n'
            << "  " << chosen->summary << '\n';
        return kSuccess;
    }
    // Checked only after the command is found, so help works whatever backend options were given.
    if (!server.isEmpty() && !dataFolder.isEmpty()) {
        err << "sostituto: --data e --server non vanno insieme\n";
        return kUsage;
    }
    ConsoleUi ui(yes);
    // --server selects a server backend; otherwise the embedded one uses --data or the default
    // data folder. The command receives only the words after its name.
    CommandContext context{
        server.isEmpty()
            ? db::BackendConfig::embedded(
                  dataFolder.isEmpty() ? db::BackendConfig::defaultDataFolder() : dataFolder)
            : db::BackendConfig::server(server),
        user,
        yes,
        ui,
        rest.mid(words),
        out};
    const int status = chosen->run(context);
    out.flush();
    return status;
}

} // namespace cli
