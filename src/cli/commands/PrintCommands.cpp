// `print cu`, `print 770`, `print erogatori`, `print impegno`, `print brogliaccio`,
// `print riepiloghi`, `print percipienti`, `print etichette`, `print esportazioni`: the prints,
// written as PDF files.
#include "cli/Commands.h"

#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "print/BrogliaccioSTSV.h"
#include "print/ElencoErogatori.h"
#include "print/ElencoPercipienti.h"
#include "print/EtichettePercipienti.h"
#include "print/ImpegnoTrasmissione.h"
#include "print/PrnAnteprima.h"
#include "print/RiepiloghiCU.h"
#include "print/RiepilogoEsportazioni.h"
#include "print/Stampa770.h"
#include "print/StampaCU.h"

#include <QDir>
#include <functional>

namespace cli {

namespace {

// Each synopsis is shown with the usage errors of its command.
const QString kCuSynopsis =
    QStringLiteral("print cu --agents CODES [--payees CODES] [--sintetico] --out DIR");
const QString k770Synopsis =
    QStringLiteral("print 770 --agents CODES [--quadri BA,SF,SI,SK,SS,ST,SV,SX,SY,DI | "
                   "--sx-precedente] --out DIR");
const QString kErogatoriSynopsis =
    QStringLiteral("print erogatori --out FILE.pdf [--per-intermediario] [--per-nome]");

const QString kImpegnoSynopsis = QStringLiteral("print impegno --agents CODES --out DIR");
const QString kRiepiloghiSynopsis = QStringLiteral("print riepiloghi --agents CODES --out DIR");
const QString kBrogliaccioSynopsis =
    QStringLiteral("print brogliaccio --agents CODES --out FILE.pdf");
const QString kPercipientiSynopsis =
    QStringLiteral("print percipienti --agents CODES [--indirizzi] [--per-codice] --out FILE.pdf");
const QString kEtichetteSynopsis = QStringLiteral(
    "print etichette --agents CODES --formato 67x36|105x48|52x24|70x37 --out FILE.pdf");
const QString kEsportazioniSynopsis = QStringLiteral("print esportazioni --out FILE.pdf");

// The working database decides whether the data are provisional.
print::AmbienteStampa ambiente(CommandContext& context, int modalita, const QString& working) {
    // Starts from the default print setting for modalita and the session user. Callers pass 1 for
    // the CU prints (cu, riepiloghi, percipienti, etichette) and 2 for the rest.
    print::AmbienteStampa a = print::AmbienteStampa::predefinito(modalita, context.user);
    // Only a working database named as db::names::Cud, in any case, gives final data; every other
    // name marks the print provisional.
    a.provvisorio = working.compare(db::names::Cud, Qt::CaseInsensitive) != 0;
    return a;
}

// The files written go to standard output, one a line, the collecting file last.
int riporta(CommandContext& context, const print::EsitoStampa& esito) {
    // Single files are printed even when the print failed; the exit status comes only from
    // riuscita.
    for (const QString& file : esito.file)
        context.out << QDir::toNativeSeparators(file) << '\n';
    if (!esito.raccolta.isEmpty())
        context.out << QDir::toNativeSeparators(esito.raccolta) << '\n';
    return esito.riuscita ? kSuccess : kFailure;
}

// Fiscal codes comma-separated or as the system's 16-character blocks.
QStringList codiciFiscali(const QString& testo) {
    QStringList codici;
    const QString pulito = testo.trimmed().toUpper();
    // The block form is used only when there are no commas and the length is above 16 and a
    // multiple of 16. So 32 characters give two codes, cut in steps of 16, while exactly 16 or 20
    // characters are taken as one code.
    if (!pulito.contains(QLatin1Char(',')) && pulito.size() > 16 && pulito.size() % 16 == 0) {
        for (qsizetype i = 0; i < pulito.size(); i += 16)
            codici << pulito.mid(i, 16);
        return codici;
    }
    // Otherwise the text is split on commas and each part trimmed; an empty text gives an empty
    // list.
    for (const QString& parte : pulito.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codici << parte.trimmed();
    return codici;
}

// Checks options, stray arguments, agents and --out before opening the store, so a usage error
// never touches the databases.
int stampaCU(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args,
                       {QStringLiteral("agents"), QStringLiteral("payees"), QStringLiteral("out")},
                       {QStringLiteral("sintetico")}, &error))
        return context.usage(error, kCuSynopsis);
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             kCuSynopsis);
    QList<int> eroganti;
    // An empty agent list is refused here, as well as a list that parseCodeList rejects.
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &eroganti) || eroganti.isEmpty())
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), kCuSynopsis);
    // --out is only checked for being non-empty here.
    if (options.value(QStringLiteral("out")).isEmpty())
        return context.usage(QStringLiteral("--out vuole la cartella dei pdf"), kCuSynopsis);

    // openStore gives the working database's name together with both connections, and that name
    // decides ambiente's provisional flag.
    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    print::StampaCU stampa(*working, *general, context.ui, ambiente(context, 1, workingName));
    // Without --payees the code list is empty. --sintetico is passed as a flag and --out as the
    // folder.
    return riporta(context,
                   stampa.stampa(eroganti, codiciFiscali(options.value(QStringLiteral("payees"))),
                                 options.flag(QStringLiteral("sintetico")),
                                 options.value(QStringLiteral("out"))));
}

int stampa770(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args,
                       {QStringLiteral("agents"), QStringLiteral("quadri"), QStringLiteral("out")},
                       {QStringLiteral("sx-precedente")}, &error))
        return context.usage(error, k770Synopsis);
    const bool sxPrecedente = options.flag(QStringLiteral("sx-precedente"));
    // The conflict is checked on the value, so an empty --quadri alongside --sx-precedente passes.
    if (sxPrecedente && !options.value(QStringLiteral("quadri")).isEmpty())
        return context.usage(QStringLiteral("--sx-precedente stampa solo il quadro SX dell'anno "
                                            "precedente: non si usa con --quadri"),
                             k770Synopsis);
    // Positional arguments are checked after the conflict, so the conflict message comes first
    // when both apply.
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             k770Synopsis);
    QList<int> eroganti;
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &eroganti) || eroganti.isEmpty())
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"),
                             k770Synopsis);
    QStringList quadri;
    // Each name is trimmed and upper-cased before being matched against Stampa770::quadri(). The
    // error quotes the name as typed, only trimmed. No --quadri gives an empty list.
    for (const QString& parte :
         options.value(QStringLiteral("quadri")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString quadro = parte.trimmed().toUpper();
        if (!print::Stampa770::quadri().contains(quadro))
            return context.usage(QStringLiteral("quadro sconosciuto: ") + parte.trimmed(),
                                 k770Synopsis);
        quadri << quadro;
    }
    // --out is checked after the sections, so a bad section name is reported first.
    if (options.value(QStringLiteral("out")).isEmpty())
        return context.usage(QStringLiteral("--out vuole la cartella dei pdf"), k770Synopsis);

    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    print::Stampa770 stampa(*working, *general, context.ui, ambiente(context, 2, workingName));
    // Without --sx-precedente, all the agents go to a single stampa call with the chosen sections.
    if (!sxPrecedente)
        return riporta(context,
                       stampa.stampa(eroganti, quadri, options.value(QStringLiteral("out"))));
    // Each agent's previous SX on its own; one without it is told and the others still print.
    print::EsitoStampa esito;
    // Each agent's files are appended in agent order and its result is folded in with &&. The loop
    // goes on after a failure, and once false the combined result cannot turn back to success.
    for (int erogante : eroganti) {
        const print::EsitoStampa sx =
            stampa.stampaSXAnnoPrecedente(erogante, options.value(QStringLiteral("out")));
        esito.file << sx.file;
        esito.riuscita = esito.riuscita && sx.riuscita;
    }
    return riporta(context, esito);
}

// Writes one PDF; --per-intermediario and --per-nome are passed straight to ElencoErogatori.
int stampaErogatori(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args, {QStringLiteral("out")},
                       {QStringLiteral("per-intermediario"), QStringLiteral("per-nome")}, &error))
        return context.usage(error, kErogatoriSynopsis);
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             kErogatoriSynopsis);
    QString pdf = options.value(QStringLiteral("out"));
    if (pdf.isEmpty())
        return context.usage(QStringLiteral("--out vuole il file pdf"), kErogatoriSynopsis);
    // The extension is dropped before the print and added back for the path printed, so "e" and
    // "e.PDF" both report e.pdf. ElencoErogatori receives the name without the extension.
    if (pdf.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        pdf.chop(4);

    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    print::ElencoErogatori elenco(*working, *general, context.ui,
                                  ambiente(context, 2, workingName));
    // A failed print returns kFailure without printing any path.
    if (!elenco.stampa(options.flag(QStringLiteral("per-intermediario")),
                       options.flag(QStringLiteral("per-nome")), pdf))
        return kFailure;
    context.out << QDir::toNativeSeparators(pdf + QStringLiteral(".pdf")) << '\n';
    return kSuccess;
}

// The agents and the destination of the prints that take those (and the further `valori`
// and `flag` options, left in `*options`): false (usage shown, `*esito` set) when they are
// missing or wrong.
bool erogantiEDestinazione(CommandContext& context, const QString& synopsis,
                           const QString& destinazione, QList<int>* eroganti, QString* uscita,
                           int* esito, Options* opzioni = nullptr, QSet<QString> valori = {},
                           const QSet<QString>& flag = {}) {
    // Callers that read further options pass opzioni and get the parsed result back; the others
    // use a local Options.
    Options locali;
    Options& options = opzioni ? *opzioni : locali;
    QString error;
    // valori is taken by value, so adding agents and out here leaves the caller's set untouched.
    // These two always take values.
    valori << QStringLiteral("agents") << QStringLiteral("out");
    if (!options.parse(context.args, valori, flag, &error)) {
        *esito = context.usage(error, synopsis);
        return false;
    }
    // Any positional argument is rejected, and the first one is quoted.
    if (!options.positional().isEmpty()) {
        *esito = context.usage(
            QStringLiteral("argomento inatteso: ") + options.positional().first(), synopsis);
        return false;
    }
    // Both a list that parseCodeList rejects and an empty one are usage errors.
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, eroganti) ||
        eroganti->isEmpty()) {
        *esito = context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), synopsis);
        return false;
    }
    *uscita = options.value(QStringLiteral("out"));
    // destinazione only completes the message, e.g. "--out vuole il file pdf".
    if (uscita->isEmpty()) {
        *esito = context.usage(QStringLiteral("--out vuole ") + destinazione, synopsis);
        return false;
    }
    return true;
}

// Passes the agents and the --out folder to ImpegnoTrasmissione with modalita 2, and reports its
// files through riporta.
int stampaImpegno(CommandContext& context) {
    QList<int> eroganti;
    QString cartella;
    int esito = kFailure;
    if (!erogantiEDestinazione(context, kImpegnoSynopsis, QStringLiteral("la cartella dei pdf"),
                               &eroganti, &cartella, &esito))
        return esito;
    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    print::ImpegnoTrasmissione impegno(*working, *general, context.ui,
                                       ambiente(context, 2, workingName));
    return riporta(context, impegno.stampa(eroganti, cartella));
}

// "FILE" or "FILE.pdf" as the file written.
QString conPdf(const QString& file) {
    // The check ignores case, so "a.PDF" is kept as it is and "a" becomes "a.pdf".
    return file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? file
               : file + QStringLiteral(".pdf");
}

// What a print written as one PDF file gets: the open store, the session's print setting of
// its mode and the file (with ".pdf").
struct StampaInFile {
    // All four members are references to stampaInFile's open connections and locals, so a
    // StampaInFile is valid only during the callback it is passed to.
    db::Connection& working;
    db::Connection& general;
    const print::AmbienteStampa& ambiente;
    const QString& pdf;
};

// Opens the store and runs `stampa`; the file written goes to standard output.
int stampaInFile(CommandContext& context, const QString& file, int modalita,
                 const std::function<bool(StampaInFile)>& stampa) {
    // The name is completed before the store is opened, so the callback and the printed path both
    // use the same .pdf name.
    const QString pdf = conPdf(file);
    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    // ambiente is kept as a named local because StampaInFile only refers to it.
    const print::AmbienteStampa a = ambiente(context, modalita, workingName);
    // A false from the callback is a failure, and no path is printed.
    if (!stampa(StampaInFile{*working, *general, a, pdf}))
        return kFailure;
    context.out << QDir::toNativeSeparators(pdf) << '\n';
    return kSuccess;
}

// Parses the agents and --out through the shared helper, then writes one file through
// stampaInFile.
int stampaBrogliaccio(CommandContext& context) {
    QList<int> eroganti;
    QString pdf;
    int esito = kFailure;
    if (!erogantiEDestinazione(context, kBrogliaccioSynopsis, QStringLiteral("il file pdf"),
                               &eroganti, &pdf, &esito))
        return esito;
    // The brogliaccio is built inside the callback, while the store is open, with modalita 2.
    return stampaInFile(context, pdf, 2, [&](StampaInFile s) {
        return print::BrogliaccioSTSV(s.working, s.general, context.ui, s.ambiente)
            .stampa(eroganti, s.pdf);
    });
}

int stampaRiepiloghi(CommandContext& context) {
    QList<int> eroganti;
    QString cartella;
    int esito = kFailure;
    if (!erogantiEDestinazione(context, kRiepiloghiSynopsis, QStringLiteral("la cartella dei pdf"),
                               &eroganti, &cartella, &esito))
        return esito;
    auto [workingName, working, general] = context.openStore();
    if (!working || !general)
        return kFailure;
    // Unlike the single-file prints, riepiloghi opens the store itself and writes into a folder.
    // It reports through riporta and uses modalita 1.
    print::RiepiloghiCU riepiloghi(*working, *general, context.ui,
                                   ambiente(context, 1, workingName));
    return riporta(context, riepiloghi.stampa(eroganti, cartella));
}

// The two flags are passed on to the print, which uses modalita 1 as the CU prints do.
int stampaPercipienti(CommandContext& context) {
    QList<int> eroganti;
    QString pdf;
    int esito = kFailure;
    Options options;
    if (!erogantiEDestinazione(context, kPercipientiSynopsis, QStringLiteral("il file pdf"),
                               &eroganti, &pdf, &esito, &options, {},
                               {QStringLiteral("indirizzi"), QStringLiteral("per-codice")}))
        return esito;
    // The flags read inside the callback come from the options filled by erogantiEDestinazione.
    return stampaInFile(context, pdf, 1, [&](StampaInFile s) {
        return print::ElencoPercipienti(s.working, s.general, context.ui, s.ambiente)
            .stampa(eroganti, options.flag(QStringLiteral("indirizzi")),
                    options.flag(QStringLiteral("per-codice")), s.pdf);
    });
}

// Besides agents and out, formato is parsed as an option taking a value.
int stampaEtichette(CommandContext& context) {
    QList<int> eroganti;
    QString pdf;
    int esito = kFailure;
    Options options;
    if (!erogantiEDestinazione(context, kEtichetteSynopsis, QStringLiteral("il file pdf"),
                               &eroganti, &pdf, &esito, &options, {QStringLiteral("formato")}))
        return esito;
    // The format is checked after the common options but before the store is opened. An unknown
    // format lists the accepted ones in the usage error.
    const std::optional<print::FormatoEtichette> formato =
        print::EtichettePercipienti::formato(options.value(QStringLiteral("formato")));
    if (!formato)
        return context.usage(QStringLiteral("--formato vuole una misura tra ") +
                                 print::EtichettePercipienti::formati().join(QStringLiteral(", ")),
                             kEtichetteSynopsis);
    return stampaInFile(context, pdf, 1, [&](StampaInFile s) {
        return print::EtichettePercipienti(s.working, s.general, context.ui, s.ambiente)
            .stampa(eroganti, *formato, s.pdf);
    });
}

// Parses only --out; no flags and no positional arguments are accepted.
int stampaEsportazioni(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args, {QStringLiteral("out")}, {}, &error))
        return context.usage(error, kEsportazioniSynopsis);
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("argomento inatteso: ") + options.positional().first(),
                             kEsportazioniSynopsis);
    if (options.value(QStringLiteral("out")).isEmpty())
        return context.usage(QStringLiteral("--out vuole il file pdf"), kEsportazioniSynopsis);
    // The raw --out value goes to stampaInFile, which adds .pdf when it is missing. chopped(4)
    // then removes those four characters for RiepilogoEsportazioni, so "r" and "r.PDF" both give
    // "r". The path printed keeps the extension.
    return stampaInFile(context, options.value(QStringLiteral("out")), 2, [&](StampaInFile s) {
        return print::RiepilogoEsportazioni(s.working, s.general, context.ui, s.ambiente)
            .stampa(s.pdf.chopped(4));
    });
}

} // namespace

// Registers the nine print commands, each with its synopsis, a one-line description and its
// handler.
void appendPrintCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("print cu"), kCuSynopsis,
                        QStringLiteral("stampa le copie della Certificazione Unica: un pdf per "
                                       "percipiente e il pdf che le raccoglie"),
                        &stampaCU}
             << Command{QStringLiteral("print 770"), k770Synopsis,
                        QStringLiteral("stampa i quadri del 770: un pdf per erogante e il pdf "
                                       "che li raccoglie"),
                        &stampa770}
             << Command{QStringLiteral("print erogatori"), kErogatoriSynopsis,
                        QStringLiteral("stampa l'elenco degli erogatori con le date degli invii "
                                       "telematici"),
                        &stampaErogatori}
             << Command{QStringLiteral("print impegno"), kImpegnoSynopsis,
                        QStringLiteral("stampa l'impegno dell'intermediario a trasmettere il 770 "
                                       "di ogni erogante: un pdf per erogante"),
                        &stampaImpegno}
             << Command{QStringLiteral("print brogliaccio"), kBrogliaccioSynopsis,
                        QStringLiteral("stampa il brogliaccio dei righi ST e SV degli eroganti, "
                                       "da confrontare con gli F24"),
                        &stampaBrogliaccio}
             << Command{QStringLiteral("print riepiloghi"), kRiepiloghiSynopsis,
                        QStringLiteral("stampa il numero delle certificazioni, i percipienti di "
                                       "ogni erogante e la quadratura della CU con il quadro ST"),
                        &stampaRiepiloghi}
             << Command{QStringLiteral("print percipienti"), kPercipientiSynopsis,
                        QStringLiteral("stampa l'anagrafica dei percipienti di ogni erogante, con "
                                       "i dati di nascita o il domicilio fiscale"),
                        &stampaPercipienti}
             << Command{QStringLiteral("print etichette"), kEtichetteSynopsis,
                        QStringLiteral("stampa le etichette con nome e domicilio dei percipienti, "
                                       "per spedire le copie della CU"),
                        &stampaEtichette}
             << Command{QStringLiteral("print esportazioni"), kEsportazioniSynopsis,
                        QStringLiteral("stampa il riepilogo dei file telematici scritti, per "
                                       "erogante"),
                        &stampaEsportazioni};
}

} // namespace cli
