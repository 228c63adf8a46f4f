// `cu export` and `770 export`: the electronic files of a selection of agents.
#include "cli/Commands.h"

#include "base/Ui.h"
#include "controlli/ConfermaInvio.h"
#include "db/DatabaseNames.h"
#include "telematico/ProvisionalCU.h"
#include "telematico/SupportoTelematico770.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace cli {

namespace {

// Each synopsis is shown with the usage errors of its command, and the words it lists are the ones
// runCuExport accepts.
const QString kCuSynopsis = QStringLiteral(
    "cu export --agents CODES --folder DIR [--quadri B,CT,LD,AU] [--ld all|CF,CF...] "
    "[--au all|CODE,CODE...] [--importi troncati|non-troncati] "
    "[--separatore nessuno|virgola|punto]");
const QString k770Synopsis = QStringLiteral(
    "770 export --agents CODES --folder DIR [--quadri BA,SF,SI,SK,SS,ST,SV,SX,SY,DI]");

// Upper-cased, comma-separated words; false when one is not among `allowed`.
bool parseWords(const QString& text, const QStringList& allowed, QStringList* words) {
    // Empty pieces are skipped, so "b,,ct" gives B and CT, and an empty text gives no words at
    // all. On a bad word the list keeps the words accepted before it, but the callers do not use
    // them after a false.
    words->clear();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString word = part.trimmed().toUpper();
        if (!allowed.contains(word))
            return false;
        *words << word;
    }
    return true;
}

// "all" (or nothing) means every payee of each agent.
std::optional<QStringList> payeeList(const Options& options, const QString& name) {
    // An absent option defaults to "all", which is matched in any case. Any other value is split
    // on commas, trimmed and upper-cased, so "abc, def" gives ABC and DEF. A value of only commas
    // gives an empty list rather than nullopt.
    const QString value = options.value(name, QStringLiteral("all")).trimmed();
    if (value.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    QStringList payees;
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
        payees << part.trimmed().toUpper();
    return payees;
}

// The file written goes to standard output; what the export's own messages leave unsaid
// goes to standard error: where the 770's working copy is, and, when nothing was written,
// that an earlier file of the same name is as it was.
int riporta(CommandContext& context, const telematico::ExportOutcome& esito) {
    // Success needs both a written file and no errors. Only then is the path printed on standard
    // output and the status kSuccess.
    if (esito.written && !esito.errors) {
        if (!esito.workingCopy.isEmpty())
            context.ui.information(QStringLiteral("Copia di lavoro: ") +
                                       QDir::toNativeSeparators(esito.workingCopy),
                                   base::programTitle());
        context.out << esito.path << '\n';
        return kSuccess;
    }
    // Without errors, a file that was not written means the export was abandoned. With errors, the
    // note about an existing file is given only when the path names a file that exists. Every
    // branch from here returns kFailure.
    if (!esito.errors)
        context.ui.information(
            QStringLiteral("Esportazione annullata: nessun file è stato scritto."),
            base::programTitle());
    else if (!esito.path.isEmpty() && QFileInfo::exists(esito.path))
        context.ui.information(QStringLiteral("Il file ") + QDir::toNativeSeparators(esito.path) +
                                   QStringLiteral(" già presente è rimasto com'era."),
                               base::programTitle());
    return kFailure;
}

// Runs the writer `Supporto` on the user's working and general databases; nothing when one of
// them cannot be opened (already reported), or when the content checks find what the Agency
// would refuse and the user does not confirm.
template <typename Supporto, typename Richiesta>
std::optional<telematico::ExportOutcome> esporta(CommandContext& context,
                                                 const Richiesta& richiesta,
                                                 controlli::Dichiarazioni dichiarazioni) {
    // Both databases are opened before the content checks run. A nullopt (an open failed) makes
    // the caller return kFailure without calling riporta. A declined confirmation instead returns
    // a default-built outcome, which the caller still hands to riporta.
    auto working = context.open(context.workingDatabase());
    auto general = context.open(db::names::Generale);
    if (!working || !general)
        return std::nullopt;
    if (!controlli::confermaScrittura(*working, *general, richiesta.agents, dichiarazioni,
                                      context.ui))
        return telematico::ExportOutcome{};
    // The writer is built only after the confirmation, on the same two connections the checks
    // used.
    Supporto supporto(*working, *general, context.ui);
    return supporto.run(richiesta);
}

// Checks the arguments in order (options, agents, folder, sections, payees, amounts, separator),
// and each failure returns a usage status. Then it asks for confirmation and runs the export.
int runCuExport(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args,
                       {QStringLiteral("agents"), QStringLiteral("folder"),
                        QStringLiteral("quadri"), QStringLiteral("ld"), QStringLiteral("au"),
                        QStringLiteral("importi"), QStringLiteral("separatore")},
                       {}, &error))
        return context.usage(error, kCuSynopsis);
    telematico::ExportRequestCU richiesta;
    // A list that parseCodeList rejects is a usage error; the list is not checked for emptiness
    // here.
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &richiesta.agents))
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), kCuSynopsis);
    richiesta.folder = options.value(QStringLiteral("folder"));
    if (richiesta.folder.isEmpty())
        return context.usage(QStringLiteral("manca --folder"), kCuSynopsis);
    // Without --quadri the request keeps its own section defaults. With it, each of the four
    // sections is on exactly when listed, so an empty value turns all four off.
    if (options.has(QStringLiteral("quadri"))) {
        QStringList quadri;
        if (!parseWords(options.value(QStringLiteral("quadri")),
                        {QStringLiteral("B"), QStringLiteral("CT"), QStringLiteral("LD"),
                         QStringLiteral("AU")},
                        &quadri))
            return context.usage(QStringLiteral("--quadri accetta B, CT, LD, AU"), kCuSynopsis);
        richiesta.frontispiece = quadri.contains(QStringLiteral("B"));
        richiesta.ct = quadri.contains(QStringLiteral("CT"));
        richiesta.ld = quadri.contains(QStringLiteral("LD"));
        richiesta.au = quadri.contains(QStringLiteral("AU"));
    }
    // Both payee lists are read even when --quadri leaves LD or AU off.
    richiesta.payeesLD = payeeList(options, QStringLiteral("ld"));
    richiesta.payeesAU = payeeList(options, QStringLiteral("au"));
    using V = telematico::AmountOptions::Valori;
    using S = telematico::AmountOptions::Separatore;
    // Values are compared case-sensitively. "troncati" selects truncated amounts, the default
    // "non-troncati" leaves the request's setting alone, and "Troncati" is refused.
    const QString importi =
        options.value(QStringLiteral("importi"), QStringLiteral("non-troncati"));
    if (importi == QLatin1String("troncati"))
        richiesta.amounts.valori = V::Troncati;
    else if (importi != QLatin1String("non-troncati"))
        return context.usage(QStringLiteral("--importi vuole troncati o non-troncati"),
                             kCuSynopsis);
    const QString separatore =
        options.value(QStringLiteral("separatore"), QStringLiteral("virgola"));
    // Only nessuno and punto assign a separator. virgola, which is also the default, leaves the
    // request's own value.
    if (separatore == QLatin1String("nessuno"))
        richiesta.amounts.separatore = S::Nessuno;
    else if (separatore == QLatin1String("punto"))
        richiesta.amounts.separatore = S::Punto;
    else if (separatore != QLatin1String("virgola"))
        return context.usage(QStringLiteral("--separatore vuole nessuno, virgola o punto"),
                             kCuSynopsis);
    richiesta.user = context.user;

    // Certifications of a working database other than ZFWCUD are provisional: asked first.
    const QString working = context.workingDatabase();
    // An empty working database name fails here with no usage message, and a declined confirmation
    // fails the same way.
    if (working.isEmpty() || !telematico::confirmCUExport(context.ui, working))
        return kFailure;
    // The CU run passes {true, false} as the Dichiarazioni to check, while the 770 run passes
    // {false, true}.
    const auto esito = esporta<telematico::SupportoTelematicoCU>(context, richiesta, {true, false});
    // The int cast gives both branches of the conditional the same type.
    return esito ? riporta(context, *esito) : int(kFailure);
}

int run770Export(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(
            context.args,
            {QStringLiteral("agents"), QStringLiteral("folder"), QStringLiteral("quadri")}, {},
            &error))
        return context.usage(error, k770Synopsis);
    telematico::ExportRequest770 richiesta;
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &richiesta.agents))
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"),
                             k770Synopsis);
    richiesta.folder = options.value(QStringLiteral("folder"));
    if (richiesta.folder.isEmpty())
        return context.usage(QStringLiteral("manca --folder"), k770Synopsis);
    // The names from quadroNames both validate --quadri and index richiesta.quadri: position i in
    // boxes sets quadri[i]. Without --quadri the request's default array stands.
    const QStringList boxes = telematico::ExportRequest770::quadroNames();
    if (options.has(QStringLiteral("quadri"))) {
        QStringList quadri;
        if (!parseWords(options.value(QStringLiteral("quadri")), boxes, &quadri))
            return context.usage(QStringLiteral("--quadri accetta ") +
                                     boxes.join(QStringLiteral(", ")),
                                 k770Synopsis);
        for (int i = 0; i < boxes.size(); ++i)
            richiesta.quadri[size_t(i)] = quadri.contains(boxes[i]);
    }
    // An empty configured data folder is replaced by BackendConfig's default folder.
    richiesta.workingFolder = context.backend.dataFolder.isEmpty()
                                  ? db::BackendConfig::defaultDataFolder()
                                  : context.backend.dataFolder;
    richiesta.user = context.user;

    const auto esito =
        esporta<telematico::SupportoTelematico770>(context, richiesta, {false, true});
    return esito ? riporta(context, *esito) : int(kFailure);
}

} // namespace

// Registers both export commands, each with its synopsis, a one-line description and its handler.
void appendExportCommands(QList<Command>& commands) {
    commands << Command{
        QStringLiteral("cu export"), kCuSynopsis,
        QStringLiteral("scrive il file telematico delle CU (MCU + erogante + .017)"), &runCuExport};
    commands << Command{
        QStringLiteral("770 export"), k770Synopsis,
        QStringLiteral("scrive il file telematico del 770 (MOrd + erogante + .017)"),
        &run770Export};
}

} // namespace cli
