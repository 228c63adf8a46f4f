// `controlli`: the content checks before sending, on an electronic file or on the store.
#include "cli/Commands.h"

#include "controlli/ControlliArchivio.h"
#include "controlli/ControlliFile.h"
#include "controlli/RapportoControlli.h"
#include "db/DatabaseNames.h"
#include "telematico/ValueEncoder.h"

#include <QFileInfo>

namespace cli {

namespace {

const QString kSynopsis =
    QStringLiteral("controlli PATH | --agents CODES [--cu|--770] [--formato tsv]");

// Agents missing from the register are named, as the exports do, and nothing is checked.
bool erogantiNoti(CommandContext& context, db::Connection& working, const QList<int>& eroganti) {
    QStringList ignoti;
    for (int codice : eroganti)
        if (working
                .scalar(QStringLiteral("SELECT COUNT(*) FROM G_AnaErog WHERE CodErogante = ?"),
                        {codice})
                .toInt() == 0)
            ignoti << telematico::agentCode(codice);
    if (ignoti.isEmpty())
        return true;
    context.ui.critical(QStringLiteral("Eroganti non presenti in anagrafica: ") +
                            ignoti.join(QStringLiteral(", ")),
                        base::programTitle());
    return false;
}

int riporta(CommandContext& context, const controlli::Risultato& risultato, bool tsv) {
    if (tsv)
        controlli::scriviTsv(context.out, risultato);
    else
        controlli::scriviRapporto(context.out, risultato);
    for (const QString& errore : risultato.errori)
        context.ui.critical(errore, base::programTitle());
    const QString riepilogo = controlli::riepilogo(risultato);
    if (risultato.scarti() > 0)
        context.ui.warning(riepilogo + QStringLiteral("\nL'Agenzia scarterebbe i dati: "
                                                      "correggerli prima dell'invio."),
                           base::programTitle());
    else
        context.ui.information(riepilogo, base::programTitle());
    return risultato.scarti() > 0 || !risultato.errori.isEmpty() ? kFailure : kSuccess;
}

int runControlli(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args, {QStringLiteral("agents"), QStringLiteral("formato")},
                       {QStringLiteral("cu"), QStringLiteral("770")}, &error))
        return context.usage(error, kSynopsis);
    const QString formato = options.value(QStringLiteral("formato"));
    if (!formato.isEmpty() && formato != QLatin1String("tsv"))
        return context.usage(QStringLiteral("--formato accetta solo tsv"), kSynopsis);
    const bool tsv = formato == QLatin1String("tsv");
    const bool perEroganti = options.has(QStringLiteral("agents"));
    if (perEroganti == !options.positional().isEmpty() || options.positional().size() > 1)
        return context.usage(QStringLiteral("serve il percorso di un file oppure --agents"),
                             kSynopsis);

    if (!perEroganti) {
        if (options.flag(QStringLiteral("cu")) || options.flag(QStringLiteral("770")))
            return context.usage(QStringLiteral("--cu e --770 valgono solo con --agents"),
                                 kSynopsis);
        const QString path = options.positional().first();
        if (!QFileInfo::exists(path)) {
            context.ui.critical(QStringLiteral("Il file ") + path + QStringLiteral(" non esiste!"),
                                base::programTitle());
            return kFailure;
        }
        auto general = context.open(db::names::Generale);
        if (!general)
            return kFailure;
        return riporta(context, controlli::controllaFile(path, *general), tsv);
    }

    QList<int> eroganti;
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &eroganti))
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), kSynopsis);
    controlli::Dichiarazioni dichiarazioni;
    if (options.flag(QStringLiteral("cu")) || options.flag(QStringLiteral("770"))) {
        dichiarazioni.cu = options.flag(QStringLiteral("cu"));
        dichiarazioni.m770 = options.flag(QStringLiteral("770"));
    }
    auto working = context.open(context.workingDatabase());
    auto general = context.open(db::names::Generale);
    if (!working || !general || !erogantiNoti(context, *working, eroganti))
        return kFailure;
    return riporta(context,
                   controlli::controllaArchivio(*working, *general, eroganti, dichiarazioni), tsv);
}

} // namespace

void appendControlliCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("controlli"), kSynopsis,
                        QStringLiteral("controlla il contenuto di un file telematico o delle CU "
                                       "e del 770 degli eroganti prima dell'invio"),
                        &runControlli};
}

} // namespace cli
