/*
 * Shared helpers for the sheet editors' commands: they turn positional CODE=VALUE arguments into
 * pairs, print a sheet's filled cells as tab-separated lines, and tell standard error that a write
 * was abandoned.
 */
#include "cli/commands/EditorCommandSupport.h"

#include "editors/GestioneForms.h"
#include "editors/LayoutFoglio.h"

namespace cli {

bool valoriDaImpostare(CommandContext& context, const Options& options, const QString& synopsis,
                       QList<std::pair<QString, QString>>* valori, int* status) {
    for (const QString& argomento : options.positional()) {
        const qsizetype uguale = argomento.indexOf(QLatin1Char('='));
        // A missing '=' gives -1 and a leading one gives 0, so both "A1" and "=5" are refused. For
        // "a1 = x" the code becomes "A1" and the value " x", because the value is kept untrimmed.
        if (uguale <= 0) {
            *status = context.usage(QStringLiteral("CODICE=VALORE atteso: ") + argomento, synopsis);
            return false;
        }
        valori->append({argomento.left(uguale).trimmed().toUpper(), argomento.mid(uguale + 1)});
    }
    if (valori->isEmpty()) {
        *status = context.usage(QStringLiteral("nessun CODICE=VALORE"), synopsis);
        return false;
    }
    return true;
}

void stampaCelle(QTextStream& out, const editors::clsGestioneForms& griglia,
                 const std::optional<editors::LayoutFoglio>& layout) {
    for (int i = 0; i < griglia.count(); ++i) {
        const editors::Cella& cella = griglia.cella(i);
        // Cells with no field code, or whose text is only blanks, are skipped.
        if (cella.campo.isEmpty() || cella.testo.trimmed().isEmpty())
            continue;
        const QString etichetta = layout ? layout->descrizione(cella.campo) : QString();
        out << cella.campo << '\t' << etichetta << '\t' << cella.testo << '\n';
    }
}

void segnalaNulloScritto(const QString& rifiutato) {
    QTextStream err(stderr);
    err << "sostituto: ";
    if (!rifiutato.isEmpty())
        err << "valore di " << rifiutato << " rifiutato; ";
    err << "nulla è stato scritto\n";
}

} // namespace cli
