/*
 * Defines the "770 import" command. It checks its options, builds the import options and runs the
 * 770 import for the listed agents, then prints one summary line per agent. The working database
 * is opened before the general one, and both must open before the import runs. After a confirmed
 * import it counts, for each quadro, the rows in MOD_770 flagged as imported. It marks SX as
 * missing for the agents the import lists without a historical copy. The exit status follows the
 * import's success flag.
 */
#include "cli/Commands.h"
#include "cli/commands/770EditorCommands.h"

#include "db/DatabaseNames.h"
#include "q770/Importazione770.h"

namespace cli {

namespace {

const QString kSynopsis =
    QStringLiteral("770 import --agents CODES [--base O|S] [--st] [--sv] [--sx]");

// The imported rows of each quadro of an agent, for the summary on standard output.
int righeImportate(db::Connection& working, int erogante, const QString& quadro) {
    // Counts the agent's MOD_770 rows with Importa = 1 whose Campo begins with the two-letter
    // quadro code. The prefix expression comes from the connection's dialect rather than being
    // written into the SQL text.
    return int(db::nzInt(working.scalar(
        QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante = ? AND Anno = 2017 AND "
                       "Importa = 1 AND ") +
            working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?"),
        {erogante, quadro})));
}

int importa770(CommandContext& context) {
    Options options;
    QString error;
    // agents and base take values; st, sv and sx are switches.
    if (!options.parse(context.args, {QStringLiteral("agents"), QStringLiteral("base")},
                       {QStringLiteral("st"), QStringLiteral("sv"), QStringLiteral("sx")}, &error))
        return context.usage(error, kSynopsis);
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             kSynopsis);
    QList<int> eroganti;
    // Codes may be comma-separated or written as fixed three-digit blocks. An empty result or a
    // bad code is a usage error.
    if (!options.has(QStringLiteral("agents")) ||
        !parseCodeList(options.value(QStringLiteral("agents")), 3, &eroganti) || eroganti.isEmpty())
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), kSynopsis);

    q770::OpzioniImportazione770 opzioni;
    // With none of --base, --st, --sv and --sx given, the options keep their defaults. Once any of
    // them is given, every part not named is switched off.
    const bool scelta = options.has(QStringLiteral("base")) || options.flag(QStringLiteral("st")) ||
                        options.flag(QStringLiteral("sv")) || options.flag(QStringLiteral("sx"));
    if (scelta) { // only what was asked for
        opzioni.base = options.has(QStringLiteral("base"));
        opzioni.st = options.flag(QStringLiteral("st"));
        opzioni.sv = options.flag(QStringLiteral("sv"));
        opzioni.sx = options.flag(QStringLiteral("sx"));
    }
    // The base type is checked only when --base was given. Its value is upper-cased, so o and s
    // are accepted too.
    if (opzioni.base && options.has(QStringLiteral("base"))) {
        opzioni.tipoBase = options.value(QStringLiteral("base")).toUpper();
        if (opzioni.tipoBase != QLatin1String("O") && opzioni.tipoBase != QLatin1String("S"))
            return context.usage(QStringLiteral("--base vuole O oppure S"), kSynopsis);
    }

    auto working = context.open(context.workingDatabase());
    // The general database is opened only after the working one opened.
    auto general = working ? context.open(db::names::Generale) : nullptr;
    if (!working || !general)
        return kFailure;
    q770::Importazione770 importazione(*working, *general, context.ui, context.user);
    const q770::EsitoImportazione770 esito = importazione.importa(eroganti, opzioni);
    // An import the user did not confirm exits with failure and prints no summary.
    if (!esito.confermata)
        return kFailure;
    for (int erogante : eroganti) {
        // Each line starts with the agent code padded to three digits (7 becomes 007), followed by
        // the tab-separated BA, ST and SV counts.
        context.out << QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
        for (const char* quadro : {"BA", "ST", "SV"})
            context.out << '\t' << quadro << '='
                        << righeImportate(*working, erogante, QString::fromLatin1(quadro));
        // SX is reported by whether the agent appears in the import's senzaCopiaStorico list.
        context.out << '\t' << "SX="
                    << (esito.senzaCopiaStorico.contains(erogante) ? "mancante" : "importato")
                    << '\n';
    }
    // The summary is printed even when the import then reports failure.
    return esito.riuscita ? kSuccess : kFailure;
}

} // namespace

// The editor commands are appended right after import, so all 770 commands sit together in the
// list.
void append770Commands(QList<Command>& commands) {
    commands << Command{QStringLiteral("770 import"), kSynopsis,
                        QStringLiteral("importa frontespizio, quadri ST e SV dagli F24 e i valori "
                                       "SX dell'anno precedente"),
                        &importa770};
    append770EditorCommands(commands);
}

} // namespace cli
