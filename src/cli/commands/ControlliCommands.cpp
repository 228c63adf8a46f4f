// `controlli`: the content checks before sending, on an electronic file or on the store.
#include "cli/Commands.h"

#include "controlli/ControlliArchivio.h"
#include "controlli/ControlliFile.h"
#include "controlli/RapportoControlli.h"
#include "controlli/Regola.h"
#include "db/DatabaseNames.h"
#include "print/PaginaStampata.h"
#include "print/ScritturaPdf.h"
#include "telematico/ValueEncoder.h"

#include <QFileInfo>
#include <algorithm>

namespace cli {

namespace {

// Synopsis shared by every usage error of the command and by its registration. The three forms are
// one file path, or --agents with optional declaration and output options, or --regole alone.
const QString kSynopsis = QStringLiteral(
    "controlli PATH | --agents CODES [--cu|--770] [--formato tsv] [--pdf FILE] | --regole");

// Agents missing from the register are named, as the exports do, and nothing is checked.
bool erogantiNoti(CommandContext& context, db::Connection& working, const QList<int>& eroganti) {
    // Each agent code is counted in G_AnaErog by CodErogante, and a zero count puts the code,
    // formatted by telematico::agentCode, in the unknown list. An unknown code given twice is
    // listed twice.
    QStringList ignoti;
    for (int codice : eroganti)
        if (working
                .scalar(QStringLiteral("SELECT COUNT(*) FROM G_AnaErog WHERE CodErogante = ?"),
                        {codice})
                .toInt() == 0)
            ignoti << telematico::agentCode(codice);
    // An empty agent list leaves the unknown list empty and passes.
    if (ignoti.isEmpty())
        return true;
    // Every unknown code goes into a single comma-separated message, so the user sees all the
    // missing agents at once and not only the first.
    context.ui.critical(QStringLiteral("Eroganti non presenti in anagrafica: ") +
                            ignoti.join(QStringLiteral(", ")),
                        base::programTitle());
    return false;
}

// The report's lines on A4 pages in the fixed font of the prints, long lines carried on.
QList<print::PaginaStampata> pagineRapporto(const QString& testo) {
    // With 70 body lines starting at 25 and a step of 3.6, the last line of a full page sits at 25
    // + 3.6 × 69 = 273.4. The heading sits above them at 15.
    constexpr double kSinistra = 15;
    constexpr double kPrimaRiga = 25;
    constexpr double kInterlinea = 3.6;
    constexpr int kRighePagina = 70;
    constexpr int kCaratteriRiga = 100;
    const print::Carattere carattere{print::Famiglia::Mono, 8, false};
    QStringList righe;
    // The default split keeps empty parts. An empty report therefore still gives one empty line,
    // and so one page. A trailing newline adds a final blank line.
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        QString resto = riga;
        // Long lines are cut at 100 characters, and each continuation is indented by six spaces. A
        // 250-character line gives 100, then 6 + 94, then 6 + 56 = 62 characters: three printed
        // lines.
        while (resto.size() > kCaratteriRiga) {
            righe << resto.left(kCaratteriRiga);
            resto = QStringLiteral("      ") + resto.mid(kCaratteriRiga);
        }
        righe << resto;
    }
    QList<print::PaginaStampata> pagine;
    // Pages are cut every 70 wrapped lines. For example, 150 lines give pages of 70, 70 and 10,
    // and std::min clamps the last page's end.
    for (qsizetype inizio = 0; inizio < righe.size(); inizio += kRighePagina) {
        print::PaginaStampata pagina;
        // The page number comes from the count of pages already built, so numbering starts at 1.
        pagina.testi << print::RigaTesto{
            {kSinistra, 15},
            QStringLiteral("Controlli prima dell'invio - pagina %1").arg(pagine.size() + 1),
            print::Carattere{print::Famiglia::Sans, 10, true}};
        const qsizetype fine = std::min(righe.size(), inizio + kRighePagina);
        for (qsizetype n = inizio; n < fine; ++n)
            pagina.testi << print::RigaTesto{
                {kSinistra, kPrimaRiga + kInterlinea * double(n - inizio)}, righe.at(n), carattere};
        pagine << pagina;
    }
    return pagine;
}

// Writes the same text report the console gets into a string, then lays it out with pagineRapporto
// for the PDF writer. A write failure shows the writer's own error next to the path.
bool scriviPdf(CommandContext& context, const controlli::Risultato& risultato,
               const QString& percorso) {
    QString testo;
    QTextStream out(&testo);
    controlli::scriviRapporto(out, risultato);
    // QTextStream buffers its writes, so without the flush the string could still lack the end of
    // the report when it is paginated.
    out.flush();
    QString errore;
    if (print::scriviPdf(percorso, pagineRapporto(testo), QStringLiteral("Controlli"), &errore))
        return true;
    context.ui.critical(QStringLiteral("Impossibile scrivere il file ") + percorso +
                            QStringLiteral(": ") + errore,
                        base::programTitle());
    return false;
}

// The result goes out as TSV or as the text report, every collected error is shown as critical,
// and the summary is shown as a warning when records would be rejected, otherwise as information.
int riporta(CommandContext& context, const controlli::Risultato& risultato, bool tsv,
            const QString& pdf) {
    // The PDF is written first: if that fails, nothing is printed and the command fails.
    if (!pdf.isEmpty() && !scriviPdf(context, risultato, pdf))
        return kFailure;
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
    // The exit status is failure when any record would be rejected or any error was collected,
    // otherwise success.
    return risultato.scarti() > 0 || !risultato.errori.isEmpty() ? kFailure : kSuccess;
}

// The rule table as the user reads it: code, severity, records, fields, source, message.
int elencaRegole(CommandContext& context) {
    // The header row of a tab-separated table. Each rule then gives one row in the same column
    // order, with its byte-string fields read as UTF-8.
    context.out << "regola\tgravita\trecord\tcampi\tfonte\tmessaggio\n";
    for (const controlli::Regola& regola : controlli::regole())
        context.out << regola.codice << '\t' << controlli::nomeGravita(regola.gravita) << '\t'
                    << QString::fromUtf8(regola.record) << '\t' << QString::fromUtf8(regola.campi)
                    << '\t' << QString::fromUtf8(regola.fonte) << '\t'
                    << QString::fromUtf8(regola.messaggio) << '\n';
    return kSuccess;
}

int runControlli(CommandContext& context) {
    Options options;
    QString error;
    if (!options.parse(context.args,
                       {QStringLiteral("agents"), QStringLiteral("formato"), QStringLiteral("pdf")},
                       {QStringLiteral("cu"), QStringLiteral("770"), QStringLiteral("regole")},
                       &error))
        return context.usage(error, kSynopsis);
    // --regole is handled before every other check, so it ignores the other options and opens no
    // database.
    if (options.flag(QStringLiteral("regole")))
        return elencaRegole(context);
    const QString formato = options.value(QStringLiteral("formato"));
    // An absent --formato means the text report. Any value other than "tsv" is a usage error.
    if (!formato.isEmpty() && formato != QLatin1String("tsv"))
        return context.usage(QStringLiteral("--formato accetta solo tsv"), kSynopsis);
    const bool tsv = formato == QLatin1String("tsv");
    const QString pdf = options.value(QStringLiteral("pdf"));
    const bool perEroganti = options.has(QStringLiteral("agents"));
    // The equality rejects both "neither" and "both": --agents with a path gives true == true, and
    // no --agents with no path gives false == false. A second path is also rejected.
    if (perEroganti == !options.positional().isEmpty() || options.positional().size() > 1)
        return context.usage(QStringLiteral("serve il percorso di un file oppure --agents"),
                             kSynopsis);

    if (!perEroganti) {
        // The declaration flags choose what is checked in the store, so they are refused for a
        // file.
        if (options.flag(QStringLiteral("cu")) || options.flag(QStringLiteral("770")))
            return context.usage(QStringLiteral("--cu e --770 valgono solo con --agents"),
                                 kSynopsis);
        const QString path = options.positional().first();
        // The file's existence is tested before any database is opened, so a mistyped path costs
        // no connection.
        if (!QFileInfo::exists(path)) {
            context.ui.critical(QStringLiteral("Il file ") + path + QStringLiteral(" non esiste!"),
                                base::programTitle());
            return kFailure;
        }
        auto general = context.open(db::names::Generale);
        if (!general)
            return kFailure;
        return riporta(context, controlli::controllaFile(path, *general), tsv, pdf);
    }

    QList<int> eroganti;
    // Agent codes are parsed as width-3 codes, and a malformed list is a usage error.
    if (!parseCodeList(options.value(QStringLiteral("agents")), 3, &eroganti))
        return context.usage(QStringLiteral("--agents vuole i codici degli eroganti"), kSynopsis);
    controlli::Dichiarazioni dichiarazioni;
    // Without either flag, the Dichiarazioni defaults stand. With one or both flags, each is set
    // from its own flag, so --cu alone sets m770 to false.
    if (options.flag(QStringLiteral("cu")) || options.flag(QStringLiteral("770"))) {
        dichiarazioni.cu = options.flag(QStringLiteral("cu"));
        dichiarazioni.m770 = options.flag(QStringLiteral("770"));
    }
    auto working = context.open(context.workingDatabase());
    auto general = context.open(db::names::Generale);
    // By short-circuit, the agents are checked only once both databases are open.
    if (!working || !general || !erogantiNoti(context, *working, eroganti))
        return kFailure;
    return riporta(context,
                   controlli::controllaArchivio(*working, *general, eroganti, dichiarazioni), tsv,
                   pdf);
}

} // namespace

// Registers the single "controlli" command under its synopsis, with runControlli as the handler.
void appendControlliCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("controlli"), kSynopsis,
                        QStringLiteral("controlla il contenuto di un file telematico o delle CU "
                                       "e del 770 degli eroganti prima dell'invio"),
                        &runControlli};
}

} // namespace cli
