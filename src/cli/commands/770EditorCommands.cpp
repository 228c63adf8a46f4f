/*
 * Implements the 770 editor commands show, set, riga and riordina, which read and change one
 * agent's quadro through the editors library. Every command follows one path. leggiOpzioni parses
 * the shared option set and applies --yes. apri parses the agent and the sheet, opens the store,
 * creates the editor for the quadro, loads its sheet layout and initialises the editor. The
 * command then acts on that editor. riga and riordina also require ST or SV and reach the row
 * editor through a downcast. Bad arguments return kUsage, and problems after the store is opened
 * return kFailure.
 */
#include "cli/commands/770EditorCommands.h"

#include "cli/commands/EditorCommandSupport.h"
#include "editors/Editori770.h"
#include "editors/LayoutFoglio.h"
#include "editors/QuadroRighe770.h"

#include <optional>

namespace cli {

namespace {

const QString kShow = QStringLiteral("770 show --agent N --quadro Q [--sheet K]");
const QString kSet = QStringLiteral("770 set --agent N --quadro Q --sheet K CODE=VALUE...");
const QString kRiga =
    QStringLiteral("770 riga inserisci|elimina --agent N --quadro ST|SV --sheet K --row R [--yes]");
const QString kRiordina = QStringLiteral("770 riordina --agent N --quadro ST|SV [--yes]");

// An editor opened on the sheet the options name, with the layout of its sheet (for the
// labels and the cells) when the data folder has it. The editor goes before the connections
// it uses.
struct EditorAperto {
    // Declared first so that it is destroyed last. Members are destroyed in reverse order, so the
    // editor, built on the store's connections, goes before them.
    CommandContext::Store store;
    std::unique_ptr<editors::Editor770> editor;
    // Empty when the layout cannot be loaded; the editor then gets an empty field list.
    std::optional<editors::LayoutFoglio> layout;
};

bool leggiOpzioni(CommandContext& context, Options& options, const QString& synopsis, int* status) {
    QString error;
    // All four valued options and --yes are accepted by every editor command, even by those that
    // ignore some. Each command checks what it needs afterwards.
    if (!options.parse(context.args,
                       {QStringLiteral("agent"), QStringLiteral("quadro"), QStringLiteral("sheet"),
                        QStringLiteral("row")},
                       {QStringLiteral("yes")}, &error)) {
        *status = context.usage(error, synopsis);
        return false;
    }
    // --yes is applied to the Ui at once, before anything can ask a question.
    if (options.flag(QStringLiteral("yes")))
        context.ui.answerYes();
    return true;
}

bool apri(CommandContext& context, const Options& options, const QString& synopsis,
          EditorAperto& aperto, int* status) {
    *status = kUsage;
    QList<int> agents;
    // Exactly one agent code is required. A missing --agent yields an empty string, which
    // parseCodeList rejects.
    if (!parseCodeList(options.value(QStringLiteral("agent")), 3, &agents) || agents.size() != 1) {
        context.usage(QStringLiteral("--agent vuole il codice di un erogante"), synopsis);
        return false;
    }
    // The quadro is upper-cased here. An unknown one is caught only when the editor factory
    // returns null.
    const QString quadro = options.value(QStringLiteral("quadro")).trimmed().toUpper();
    int sheet = 0;
    QString error;
    // --sheet defaults to 0, which leaves the editor on the sheet it opens on. A negative number
    // is a usage error.
    if (!options.intValue(QStringLiteral("sheet"), 0, &sheet, &error) || sheet < 0) {
        context.usage(QStringLiteral("--sheet vuole il numero del modulo"), synopsis);
        return false;
    }
    *status = kFailure;
    aperto.store = context.openStore();
    if (!aperto.store.working || !aperto.store.general)
        return false;
    const editors::ContestoEditor contesto{*aperto.store.working, *aperto.store.general, context.ui,
                                           context.user, agents.first()};
    aperto.editor = editors::creaEditor770(quadro, contesto);
    if (!aperto.editor) {
        *status = context.usage(QStringLiteral("quadro sconosciuto: ") + quadro, synopsis);
        return false;
    }
    QString motivo;
    aperto.layout = editors::LayoutFoglio::carica(editors::layoutEditor770(quadro), &motivo);
    // Init receives the layout's field list, or an empty list when there is no layout. A false
    // result ends the command with kFailure.
    if (!aperto.editor->Init(aperto.layout ? aperto.layout->campi() : QStringList()))
        return false;
    // A sheet number past the existing ones is reported as critical, with the editor's caption as
    // the title.
    if (sheet > 0 && !aperto.editor->VaiAlFoglio(sheet)) {
        context.ui.critical(QStringLiteral("Il modulo %1 non esiste.").arg(sheet),
                            aperto.editor->didascalia());
        return false;
    }
    return true;
}

// ST and SV: the quadri whose rows move.
bool quadroARighe(const Options& options) {
    const QString quadro = options.value(QStringLiteral("quadro")).trimmed().toUpper();
    return quadro == QLatin1String("ST") || quadro == QLatin1String("SV");
}

// The periodic-row editor of ST or SV, or null after a usage error.
editors::QuadroRighe770* righe(CommandContext& context, EditorAperto& aperto,
                               const QString& synopsis, int* status) {
    // The downcast succeeds only for editors derived from QuadroRighe770. A null result sets a
    // usage status, not failure.
    auto* editor = dynamic_cast<editors::QuadroRighe770*>(aperto.editor.get());
    if (!editor)
        *status = context.usage(QStringLiteral("solo i quadri ST e SV hanno righe"), synopsis);
    return editor;
}

int mostra(CommandContext& context) {
    Options options;
    int status = kUsage;
    if (!leggiOpzioni(context, options, kShow, &status))
        return status;
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("nessun altro argomento"), kShow);
    EditorAperto aperto;
    if (!apri(context, options, kShow, aperto, &status))
        return status;
    const editors::Editor770& editor = *aperto.editor;
    // A quadro with no sheets is not an error: a comment line says so and the command succeeds.
    if (editor.nessunFoglio()) {
        context.out << "# " << editor.didascalia() << ": nessun modulo\n";
        return kSuccess;
    }
    // Lines starting with # are headings: the current sheet, then the list of sheets, before the
    // cells.
    context.out << "# " << editor.descrizioneFoglio() << " - " << editor.didascalia() << '\n';
    context.out << "# Moduli: " << editor.ListF().join(QStringLiteral(", ")) << '\n';
    stampaCelle(context.out, editor.griglia(), aperto.layout);
    return kSuccess;
}

int imposta(CommandContext& context) {
    Options options;
    int status = kUsage;
    if (!leggiOpzioni(context, options, kSet, &status))
        return status;
    QList<std::pair<QString, QString>> valori;
    // The CODE=VALUE pairs are parsed before anything is opened, so a malformed pair costs no
    // database access.
    if (!valoriDaImpostare(context, options, kSet, &valori, &status))
        return status;
    // set requires an explicit --sheet, unlike show, so a write never goes to whichever sheet the
    // editor opens on.
    if (!options.has(QStringLiteral("sheet")))
        return context.usage(QStringLiteral("--sheet vuole il numero del modulo"), kSet);
    EditorAperto aperto;
    if (!apri(context, options, kSet, aperto, &status))
        return status;
    if (aperto.editor->nessunFoglio()) {
        context.ui.critical(QStringLiteral("Nessun modulo da modificare."),
                            aperto.editor->didascalia());
        return kFailure;
    }
    QString rifiutato;
    // On refusal, the rejected text is handed to segnalaNulloScritto and the command fails without
    // output.
    if (!aperto.editor->Imposta(valori, &rifiutato)) {
        segnalaNulloScritto(rifiutato);
        return kFailure;
    }
    context.out << aperto.editor->descrizioneFoglio() << " salvato\n";
    return kSuccess;
}

int riga(CommandContext& context) {
    Options options;
    int status = kUsage;
    if (!leggiOpzioni(context, options, kRiga, &status))
        return status;
    const QStringList azione = options.positional();
    // Exactly one positional word, inserisci or elimina, selects the action.
    if (azione.size() != 1 || (azione.first() != QLatin1String("inserisci") &&
                               azione.first() != QLatin1String("elimina")))
        return context.usage(QStringLiteral("inserisci oppure elimina"), kRiga);
    int numero = 0;
    QString error;
    // --row must be at least 2; its upper bound is known only once the editor is open. The sheet
    // number itself is checked in apri.
    if (!options.has(QStringLiteral("sheet")) || !options.has(QStringLiteral("row")) ||
        !options.intValue(QStringLiteral("row"), 0, &numero, &error) || numero < 2)
        return context.usage(QStringLiteral("--sheet e --row vogliono il modulo e la riga"), kRiga);
    if (!quadroARighe(options))
        return context.usage(QStringLiteral("solo i quadri ST e SV hanno righe"), kRiga);
    EditorAperto aperto;
    if (!apri(context, options, kRiga, aperto, &status))
        return status;
    editors::QuadroRighe770* editor = righe(context, aperto, kRiga, &status);
    if (!editor)
        return status;
    // The accepted range is 2 to ultimaRiga. With ultimaRiga 12, --row 13 is a usage error.
    if (numero > editor->ultimaRiga())
        return context.usage(QStringLiteral("--row va da 2 a %1").arg(editor->ultimaRiga()), kRiga);
    // The action becomes the editor's button value, so pulsanteAbilitato decides whether it is
    // allowed. A disabled button is reported with the multiple-codici-fiscali message.
    const auto pulsante = azione.first() == QLatin1String("inserisci")
                              ? editors::QuadroRighe770::Inserisci
                              : editors::QuadroRighe770::EliminaRigaCorrente;
    if (!editor->pulsanteAbilitato(pulsante)) {
        context.ui.critical(QStringLiteral("Righe con più codici fiscali (CFSI): operazione non "
                                           "consentita."),
                            editor->didascalia());
        return kFailure;
    }
    const bool fatto = pulsante == editors::QuadroRighe770::Inserisci
                           ? editor->InserisciRiga(numero)
                           : editor->EliminaRiga(numero);
    // A false result from the editor ends with failure and no output line.
    if (!fatto)
        return kFailure;
    context.out << editor->descrizioneFoglio() << ": riga " << numero
                << (pulsante == editors::QuadroRighe770::Inserisci ? " inserita\n"
                                                                   : " eliminata\n");
    return kSuccess;
}

int riordina(CommandContext& context) {
    Options options;
    int status = kUsage;
    if (!leggiOpzioni(context, options, kRiordina, &status))
        return status;
    if (!options.positional().isEmpty())
        return context.usage(QStringLiteral("nessun altro argomento"), kRiordina);
    if (!quadroARighe(options))
        return context.usage(QStringLiteral("solo i quadri ST e SV hanno righe"), kRiordina);
    EditorAperto aperto;
    if (!apri(context, options, kRiordina, aperto, &status))
        return status;
    editors::QuadroRighe770* editor = righe(context, aperto, kRiordina, &status);
    if (!editor)
        return status;
    // Reordering goes through the same enabling rule, using the Riordino button.
    if (!editor->pulsanteAbilitato(editors::QuadroRighe770::Riordino)) {
        context.ui.critical(QStringLiteral("Righe con più codici fiscali (CFSI): operazione non "
                                           "consentita."),
                            editor->didascalia());
        return kFailure;
    }
    if (!editor->Riordina())
        return kFailure;
    // The number printed is the count of sheets the editor holds after reordering.
    context.out << editor->didascalia() << ": " << editor->fogli().size() << " moduli riordinati\n";
    return kSuccess;
}

} // namespace

// Registered in the order show, set, riga, riordina, which is the order used within the 770
// subject.
void append770EditorCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("770 show"), kShow,
                        QStringLiteral("mostra i campi compilati di un modulo di un quadro"),
                        &mostra}
             << Command{QStringLiteral("770 set"), kSet,
                        QStringLiteral("scrive valori in un modulo con i controlli dell'editor"),
                        &imposta}
             << Command{QStringLiteral("770 riga"), kRiga,
                        QStringLiteral("inserisce o elimina una riga di ST o SV, spostando le "
                                       "seguenti"),
                        &riga}
             << Command{QStringLiteral("770 riordina"), kRiordina,
                        QStringLiteral("riordina le righe di ST o SV per periodo e codice tributo"),
                        &riordina};
}

} // namespace cli
