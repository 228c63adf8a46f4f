/*
 * Implements "cu show" and "cu set", which open one sheet of a certification through an
 * editors::EditorCU and print or change its fields. Both parse the same four valued options with
 * leggiOpzioni. apri then checks agent, quadro, payee and sheet, opens the store, builds the
 * editor for the quadro, loads the sheet's layout when it is available, initialises the editor and
 * moves to the requested sheet. EditorAperto keeps store, editor and layout together, so the
 * handler holds them alive for as long as it uses the editor. show prints the cells through
 * stampaCelle, and set hands the CODE=VALUE pairs to the editor's Imposta.
 */
#include "cli/commands/CuEditorCommands.h"

#include "cli/commands/EditorCommandSupport.h"
#include "editors/EditoriCU.h"
#include "editors/LayoutFoglio.h"

#include <optional>

namespace cli {

namespace {

const QString kShow =
    QStringLiteral("cu show --agent N [--quadro LD|LA|DA|BA|CT] [--payee CF] [--sheet K]");
const QString kSet = QStringLiteral(
    "cu set --agent N [--quadro LD|LA|DA|BA|CT] [--payee CF] --sheet K CODE=VALUE...");

// An editor opened on the sheet the options name, with the layout of its sheet (for the
// labels) when the data folder has it. The editor goes before the connections it uses.
struct EditorAperto {
    CommandContext::Store store;
    std::unique_ptr<editors::EditorCU> editor;
    // Empty when the layout cannot be loaded. The editor is then initialised with an empty field
    // list and the cells print without labels.
    std::optional<editors::LayoutFoglio> layout;
};

// BA and CT belong to the agent rather than to a payee. This decides whether --payee is forbidden
// or required.
bool perErogante(const QString& quadro) {
    return quadro == QLatin1String("BA") || quadro == QLatin1String("CT");
}

// Only valued options are accepted. The CODE=VALUE pairs of cu set are read afterwards by
// valoriDaImpostare.
bool leggiOpzioni(CommandContext& context, Options& options, const QString& synopsis, int* status) {
    QString error;
    if (!options.parse(context.args,
                       {QStringLiteral("agent"), QStringLiteral("quadro"), QStringLiteral("payee"),
                        QStringLiteral("sheet")},
                       {}, &error)) {
        *status = context.usage(error, synopsis);
        return false;
    }
    return true;
}

bool apri(CommandContext& context, const Options& options, const QString& synopsis,
          EditorAperto& aperto, int* status) {
    *status = kUsage;
    QList<int> agents;
    // Exactly one agent, as a width-3 code.
    if (!parseCodeList(options.value(QStringLiteral("agent")), 3, &agents) || agents.size() != 1) {
        context.usage(QStringLiteral("--agent vuole il codice di un erogante"), synopsis);
        return false;
    }
    // The quadro defaults to LD and is uppercased, so "--quadro la" works.
    const QString quadro = options.value(QStringLiteral("quadro"), QStringLiteral("LD")).toUpper();
    const QString payee = options.value(QStringLiteral("payee")).trimmed().toUpper();
    int sheet = 0;
    QString error;
    // The sheet defaults to 0, which leaves the editor on the sheet Init chose. Negative numbers
    // are refused.
    if (!options.intValue(QStringLiteral("sheet"), 0, &sheet, &error) || sheet < 0) {
        context.usage(QStringLiteral("--sheet vuole il numero del modulo"), synopsis);
        return false;
    }
    // --payee is required exactly when the quadro is not the agent's. For example, "--quadro BA
    // --payee X" and "--quadro LD" without a payee are both refused.
    if (perErogante(quadro) != payee.isEmpty()) {
        context.usage(perErogante(quadro)
                          ? QStringLiteral("i quadri BA e CT sono dell'erogante: senza --payee")
                          : QStringLiteral("--payee vuole il codice fiscale del percipiente"),
                      synopsis);
        return false;
    }
    *status = kFailure;
    aperto.store = context.openStore();
    if (!aperto.store.working || !aperto.store.general)
        return false;
    const editors::ContestoEditor contesto{*aperto.store.working, *aperto.store.general, context.ui,
                                           context.user, agents.first()};
    aperto.editor = editors::creaEditorCU(quadro, contesto);
    if (!aperto.editor) {
        *status = context.usage(QStringLiteral("quadro sconosciuto: ") + quadro, synopsis);
        return false;
    }
    QString motivo;
    aperto.layout = editors::LayoutFoglio::carica(editors::layoutEditorCU(quadro), &motivo);
    // The layout's field list, when there is one, goes to Init. A failed Init ends with failure.
    if (!aperto.editor->Init(payee, {}, aperto.layout ? aperto.layout->campi() : QStringList()))
        return false;
    // A sheet number past those the certification has is reported under the editor's caption.
    if (sheet > 0 && !aperto.editor->VaiAlFoglio(sheet)) {
        context.ui.critical(QStringLiteral("Il modulo %1 non esiste.").arg(sheet),
                            aperto.editor->didascalia());
        return false;
    }
    return true;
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
    const editors::EditorCU& editor = *aperto.editor;
    // A payee with no certification is not an error: a comment line is printed and the command
    // succeeds.
    if (editor.nessunaCertificazione()) {
        context.out << "# " << editor.didascalia() << ": nessuna certificazione\n";
        return kSuccess;
    }
    context.out << "# " << editor.descrizioneFoglio() << " - " << editor.didascalia() << '\n';
    if (!editor.codDipendente().isEmpty())
        context.out << "# Dipendente: " << editor.codDipendente() << '\n';
    stampaCelle(context.out, aperto.editor->griglia(), aperto.layout);
    const QString& campoNote = editor.definizione().campoNote;
    // The note is printed only when the quadro defines a note field and the note is not blank. Its
    // newlines are replaced with spaces to keep the tab-separated output to one line.
    if (!campoNote.isEmpty() && !editor.note().trimmed().isEmpty())
        context.out << campoNote << "\tNote\t" << QString(editor.note()).replace('\n', ' ') << '\n';
    return kSuccess;
}

int imposta(CommandContext& context) {
    Options options;
    int status = kUsage;
    if (!leggiOpzioni(context, options, kSet, &status))
        return status;
    QList<std::pair<QString, QString>> valori;
    if (!valoriDaImpostare(context, options, kSet, &valori, &status))
        return status;
    const QString quadro = options.value(QStringLiteral("quadro"), QStringLiteral("LD")).toUpper();
    // Payee quadri need --sheet written out, even though apri would default it to 0. BA and CT may
    // leave it out.
    if (!perErogante(quadro) && !options.has(QStringLiteral("sheet")))
        return context.usage(QStringLiteral("--sheet vuole il numero del modulo"), kSet);
    EditorAperto aperto;
    if (!apri(context, options, kSet, aperto, &status))
        return status;
    // An empty sheet has nothing to change, so set fails instead of creating one.
    if (aperto.editor->nessunaCertificazione()) {
        context.ui.critical(QStringLiteral("Nessuna certificazione da modificare."),
                            aperto.editor->didascalia());
        return kFailure;
    }
    QString rifiutato;
    // When Imposta names a rejected field, that field is reported through segnalaNulloScritto.
    // Either way, nothing is printed as saved.
    if (!aperto.editor->Imposta(valori, &rifiutato)) {
        if (!rifiutato.isEmpty())
            segnalaNulloScritto(rifiutato);
        return kFailure;
    }
    context.out << aperto.editor->descrizioneFoglio() << " salvato\n";
    return kSuccess;
}

} // namespace

void appendCuEditorCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("cu show"), kShow,
                        QStringLiteral("mostra i campi compilati di un modulo (LD predefinito)"),
                        &mostra}
             << Command{QStringLiteral("cu set"), kSet,
                        QStringLiteral("scrive valori in un modulo con i controlli dell'editor"),
                        &imposta};
}

} // namespace cli
