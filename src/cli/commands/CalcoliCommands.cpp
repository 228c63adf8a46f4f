// `770 calcoli`: the automatic calculations of quadro SX for one agent.
#include "cli/Commands.h"

#include "base/ItalianFormat.h"
#include "db/DatabaseNames.h"
#include "print/StampaRiepilogoSX.h"
#include "q770/DatiRiassuntivi.h"

#include <QDir>

namespace cli {

namespace {

const QString kSynopsis = QStringLiteral("770 calcoli --agent N [--out FILE.pdf] [--yes]");

int calcoli(CommandContext& context) {
    Options options;
    QString error;
    // Only agent and out take values. --yes counts as a global option here, so when written after
    // the command it is rejected with the hint to move it before.
    if (!options.parse(context.args, {QStringLiteral("agent"), QStringLiteral("out")}, {}, &error))
        return context.usage(error, kSynopsis);
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             kSynopsis);
    QList<int> eroganti;
    // Exactly one agent code is accepted.
    if (!parseCodeList(options.value(QStringLiteral("agent")), 3, &eroganti) ||
        eroganti.size() != 1)
        return context.usage(QStringLiteral("--agent vuole il codice di un erogante"), kSynopsis);
    const int erogante = eroganti.first();
    // The default file name pads the agent code to three digits: agent 7 gives
    // DatiRiassuntiviSX_007.pdf.
    QString pdf = options.value(
        QStringLiteral("out"),
        QStringLiteral("DatiRiassuntiviSX_%1.pdf").arg(erogante, 3, 10, QLatin1Char('0')));
    // The extension is removed case-insensitively, since PrintDR_SX is given the name without it.
    // ".pdf" is added back when the path is printed.
    if (pdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        pdf.chop(4);

    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    print::AmbienteStampa ambiente = print::AmbienteStampa::predefinito(2, context.user);
    print::StampaRiepilogoSX stampa(*working, *general, context.ui, ambiente);
    q770::DatiRiassuntivi calcoli(*working, context.ui);
    // The summary goes to standard output too, one field a line, as it was printed.
    const bool riuscito = calcoli.esegui(erogante, [&](const q770::RiepilogoSX& riepilogo) {
        // When printing fails, the callback returns false, and esegui's result then decides the
        // exit status.
        if (!stampa.PrintDR_SX(erogante, riepilogo, pdf))
            return false;
        // The full path goes first on standard output, with native separators. Each SX field then
        // follows with its amount from the summary, in Italian format.
        context.out << QDir::toNativeSeparators(pdf + QStringLiteral(".pdf")) << '\n';
        for (const q770::VoceSX& voce : q770::vociSX())
            context.out << voce.campo << '\t' << base::toItalianAmount(voce.formula(riepilogo))
                        << '\n';
        return true;
    });
    return riuscito ? kSuccess : kFailure;
}

} // namespace

void appendCalcoliCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("770 calcoli"), kSynopsis,
                        QStringLiteral("calcoli automatici del quadro SX: stampa il riepilogo e, "
                                       "confermati, scrive i campi SX e le caselle del "
                                       "frontespizio"),
                        &calcoli};
}

} // namespace cli
