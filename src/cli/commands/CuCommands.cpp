/*
 * Registers the "cu" subcommands that import, delete in bulk, merge and fill CU certifications in
 * the working database, each turning command-line options into one call on cu::cls_CUD_2 or
 * cu::eliminaMassivo. Every handler first runs leggi, which parses the options and the agent code
 * list and hands back the usage status on failure. It then checks its own combinations of flags,
 * opens the working database, and only then calls the cu layer. The cu layer's success becomes
 * kSuccess or kFailure, and the two import commands also print the count the cu object reports.
 * appendCuCommands adds these five commands and then the editor commands.
 */
#include "cli/Commands.h"
#include "cli/commands/CuEditorCommands.h"

#include "cu/DipendentiErogante.h"
#include "cu/EliminazioneMassiva.h"
#include "cu/cls_CUD_2.h"

namespace cli {

namespace {

// Synopses used both by the usage messages and by the registration in appendCuCommands.
const QString kImport =
    QStringLiteral("cu import --agent N [--employees CODES|all] [--restrict] [--delete] [--vuoto]");
const QString kImportLa = QStringLiteral("cu import-la --agent N [--payees CODES|all] "
                                         "[--non-soggette CODE] [--solo-nomi] [--per-nome]");
const QString kDelete = QStringLiteral("cu delete --agent N --la|--ld|--anagrafica");
const QString kMerge = QStringLiteral("cu merge --agent N [--all|CF...]");
const QString kTipoRapporto = QStringLiteral("cu tipo-rapporto --agents CODES");

// Parses the options and the agent list ("--agent" or "--agents"); false after a usage error.
bool leggi(CommandContext& context, Options& options, const QSet<QString>& withValue,
           const QSet<QString>& flags, const QString& synopsis, const QString& agentOption,
           QList<int>* agents, int* status) {
    QString error;
    if (!options.parse(context.args, withValue, flags, &error)) {
        *status = context.usage(error, synopsis);
        return false;
    }
    // The agent option must be present, must parse as width-3 codes and must give at least one
    // code. The usage message names whichever option was asked for, "--agent" or "--agents".
    if (!options.has(agentOption) || !parseCodeList(options.value(agentOption), 3, agents) ||
        agents->isEmpty()) {
        *status = context.usage(QStringLiteral("--") + agentOption +
                                    QStringLiteral(" vuole il codice dell'erogante"),
                                synopsis);
        return false;
    }
    return true;
}

// A code list option: absent or "all" is every code (empty list).
bool elenco(const Options& options, const QString& name, int width, QList<int>* codes) {
    // An absent option defaults to "all", and the match ignores case, so "ALL" also means every
    // code and leaves the list empty.
    const QString value = options.value(name, QStringLiteral("all"));
    if (value.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return true;
    // An explicit list that parses to nothing is refused, so an empty list can only mean "all".
    return parseCodeList(value, width, codes) && !codes->isEmpty();
}

int importa(CommandContext& context) {
    Options options;
    QList<int> agents;
    // Starts as kUsage, and leggi replaces it with what context.usage returns when parsing fails.
    int status = kUsage;
    if (!leggi(context, options, {QStringLiteral("agent"), QStringLiteral("employees")},
               {QStringLiteral("restrict"), QStringLiteral("delete"), QStringLiteral("vuoto")},
               kImport, QStringLiteral("agent"), &agents, &status))
        return status;
    // leggi accepts a list, but import works on exactly one agent and takes no positional
    // arguments.
    if (agents.size() != 1 || !options.positional().isEmpty())
        return context.usage(QStringLiteral("un solo erogante, nessun altro argomento"), kImport);
    // --delete removes and --vuoto creates empty certifications, so the two are refused together.
    if (options.flag(QStringLiteral("delete")) && options.flag(QStringLiteral("vuoto")))
        return context.usage(QStringLiteral("--delete e --vuoto non vanno insieme"), kImport);
    QList<int> employees;
    // Employee codes are five digits wide, unlike the three of the agents.
    if (!elenco(options, QStringLiteral("employees"), 5, &employees))
        return context.usage(QStringLiteral("--employees vuole i codici dei dipendenti"), kImport);
    auto working = context.open(context.workingDatabase());
    if (!working)
        return kFailure;
    const int erogante = agents.first();
    // With "all", the list is filled from cu::dipendentiErogante, so the cu call always receives
    // explicit codes. An agent with no employees leaves it empty.
    if (employees.isEmpty())
        for (const cu::Dipendente& dipendente : cu::dipendentiErogante(*working, erogante))
            employees << dipendente.codice;
    // The import's only question offers to open the quadro's window; --delete asks before it
    // deletes.
    if (!options.flag(QStringLiteral("delete")))
        context.ui.neverAsk();
    cu::cls_CUD_2 cu(*working, context.ui, context.user);
    // Codes are passed as concatenated fixed-width strings (3 for agents, 5 for employees).
    // ImportaCULD receives --restrict and --delete as the integers 1 or 0.
    if (options.flag(QStringLiteral("vuoto")))
        cu.CreaCUVuoto(cu::concatenaCodici(agents, 3), cu::concatenaCodici(employees, 5));
    else
        cu.ImportaCULD(erogante, cu::concatenaCodici(employees, 5),
                       options.flag(QStringLiteral("restrict")) ? 1 : 0,
                       options.flag(QStringLiteral("delete")) ? 1 : 0);
    // The count is printed only when the run did not delete.
    if (!options.flag(QStringLiteral("delete")))
        context.out << cu.conteggio() << '\n';
    return cu.riuscita() ? kSuccess : kFailure;
}

// Unlike import, this command accepts several agents.
int importaLa(CommandContext& context) {
    Options options;
    QList<int> agents;
    int status = kUsage;
    if (!leggi(context, options,
               {QStringLiteral("agent"), QStringLiteral("payees"), QStringLiteral("non-soggette")},
               {QStringLiteral("solo-nomi"), QStringLiteral("per-nome")}, kImportLa,
               QStringLiteral("agent"), &agents, &status))
        return status;
    QList<int> payees;
    if (!elenco(options, QStringLiteral("payees"), 5, &payees))
        return context.usage(QStringLiteral("--payees vuole i codici dei percipienti"), kImportLa);
    auto working = context.open(context.workingDatabase());
    if (!working)
        return kFailure;
    cu::cls_CUD_2::OpzioniLA o;
    o.eroganti = cu::concatenaCodici(agents, 3);
    // The code is passed as given, and an absent option gives an empty string.
    o.codiceNonSoggette = options.value(QStringLiteral("non-soggette"));
    o.soloNomi = options.flag(QStringLiteral("solo-nomi"));
    o.ordinePerNome = options.flag(QStringLiteral("per-nome"));
    // Every payee with fees: the agent's own list, as the several-agent run builds it.
    if (payees.isEmpty() && agents.size() == 1)
        for (const cu::PercipienteLA& percipiente :
             cu::percipientiLavoroAutonomo(*working, agents.first()))
            payees << percipiente.codice;
    // Only a single agent with "all" gets an explicit payee list. With several agents and "all",
    // the list stays empty when it is joined here.
    o.percipienti = cu::concatenaCodici(payees, 5);
    cu::cls_CUD_2 cu(*working, context.ui, context.user);
    cu.ImportaCULA(o);
    context.out << cu.conteggio() << '\n';
    return cu.riuscita() ? kSuccess : kFailure;
}

int cancella(CommandContext& context) {
    Options options;
    QList<int> agents;
    int status = kUsage;
    if (!leggi(context, options, {QStringLiteral("agent")},
               {QStringLiteral("la"), QStringLiteral("ld"), QStringLiteral("anagrafica")}, kDelete,
               QStringLiteral("agent"), &agents, &status))
        return status;
    // Booleans summed as integers: the check after it demands exactly one of --la, --ld and
    // --anagrafica. For example, --la --ld sums to 2 and is refused.
    const int scelte = int(options.flag(QStringLiteral("la"))) +
                       int(options.flag(QStringLiteral("ld"))) +
                       int(options.flag(QStringLiteral("anagrafica")));
    if (scelte != 1 || agents.size() != 1)
        return context.usage(QStringLiteral("un erogante e una sola tra --la, --ld, --anagrafica"),
                             kDelete);
    auto working = context.open(context.workingDatabase());
    if (!working)
        return kFailure;
    // Maps the one flag set to its kind of bulk deletion, and --anagrafica is the remaining case.
    const cu::EliminazioneMassiva tipo =
        options.flag(QStringLiteral("la"))   ? cu::EliminazioneMassiva::LA
        : options.flag(QStringLiteral("ld")) ? cu::EliminazioneMassiva::LD
                                             : cu::EliminazioneMassiva::Anagrafica;
    const bool ok = cu::eliminaMassivo(*working, context.ui, context.user, agents.first(), tipo);
    return ok ? kSuccess : kFailure;
}

int fondi(CommandContext& context) {
    Options options;
    QList<int> agents;
    int status = kUsage;
    if (!leggi(context, options, {QStringLiteral("agent")}, {QStringLiteral("all")}, kMerge,
               QStringLiteral("agent"), &agents, &status))
        return status;
    const bool tutti = options.flag(QStringLiteral("all"));
    QString codici;
    // Each tax code is trimmed, uppercased and padded with spaces to 16 characters, so "abc"
    // becomes "ABC" followed by 13 spaces. The 16-character limit is tested on the untrimmed
    // value.
    for (const QString& cf : options.positional()) {
        if (cf.trimmed().isEmpty() || cf.size() > 16)
            return context.usage(QStringLiteral("codice fiscale non valido: ") + cf, kMerge);
        codici += cf.trimmed().toUpper().leftJustified(16, QLatin1Char(' '));
    }
    // Exactly one of --all or a list of tax codes is required, by the same equality test used in
    // runControlli, and only one agent.
    if (agents.size() != 1 || tutti == !codici.isEmpty())
        return context.usage(QStringLiteral("un erogante e --all oppure i codici fiscali"), kMerge);
    // The confirmation comes before the database is opened. Declining it ends the command with
    // failure and touches nothing.
    if (!context.ui.confirm(QStringLiteral("Si desidera veramente fondere i moduli da Lavoro "
                                           "Dipendente per la selezione effettuata\r\nL'operazione "
                                           "non potrà essere annullata!"),
                            QStringLiteral("Fondi modelli")))
        return kFailure;
    auto working = context.open(context.workingDatabase());
    if (!working)
        return kFailure;
    cu::cls_CUD_2 cu(*working, context.ui, context.user);
    // FondiCULD receives the fixed-width codes as one string, and the --all flag.
    return cu.FondiCULD(agents.first(), codici, tutti) ? kSuccess : kFailure;
}

int tipoRapporto(CommandContext& context) {
    Options options;
    QList<int> agents;
    int status = kUsage;
    // This command reads "--agents", takes no flags, and accepts several agent codes.
    if (!leggi(context, options, {QStringLiteral("agents")}, {}, kTipoRapporto,
               QStringLiteral("agents"), &agents, &status))
        return status;
    auto working = context.open(context.workingDatabase());
    if (!working)
        return kFailure;
    cu::cls_CUD_2 cu(*working, context.ui, context.user);
    return cu.CompilaTipoRapporto(cu::concatenaCodici(agents, 3)) ? kSuccess : kFailure;
}

} // namespace

// The five commands come first, in this order, followed by the editor commands of cu show and cu
// set.
void appendCuCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("cu import"), kImport,
                        QStringLiteral("importa le certificazioni di lavoro dipendente dalle paghe "
                                       "(--delete le cancella, --vuoto le crea vuote)"),
                        &importa}
             << Command{QStringLiteral("cu import-la"), kImportLa,
                        QStringLiteral(
                            "importa le certificazioni di lavoro autonomo dalle parcelle"),
                        &importaLa}
             << Command{QStringLiteral("cu delete"), kDelete,
                        QStringLiteral("elimina in blocco le certificazioni dell'erogante"),
                        &cancella}
             << Command{QStringLiteral("cu merge"), kMerge,
                        QStringLiteral("fonde i moduli di lavoro dipendente di ogni percipiente"),
                        &fondi}
             << Command{QStringLiteral("cu tipo-rapporto"), kTipoRapporto,
                        QStringLiteral("compila il tipo rapporto della gestione separata"),
                        &tipoRapporto};
    appendCuEditorCommands(commands);
}

} // namespace cli
