/*
 * Parses the desktop program's arguments in a single pass. --data, --server and --settings each
 * take the next argument as their value, and any other word starting with -- stops the parse with
 * an error. Every other word is joined into rigaComando with single blanks. Example: `--data D X
 * Y` gives cartellaDati "D" and rigaComando "X Y".
 */
#include "gui/OpzioniGui.h"

namespace gui {

OpzioniGui OpzioniGui::interpreta(const QStringList& argomenti) {
    OpzioniGui opzioni;
    QStringList parole;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString& argomento = argomenti[i];
        QString* destinazione = nullptr;
        if (argomento == QLatin1String("--data"))
            destinazione = &opzioni.cartellaDati;
        else if (argomento == QLatin1String("--server"))
            destinazione = &opzioni.server;
        else if (argomento == QLatin1String("--settings"))
            destinazione = &opzioni.cartellaImpostazioni;
        else if (argomento.startsWith(QLatin1String("--"))) {
            opzioni.errore = QStringLiteral("opzione sconosciuta: ") + argomento;
            return opzioni;
        }
        if (!destinazione) {
            parole << argomento;
            continue;
        }
        // A value-taking option as the last argument sets the error and returns at once. Fields
        // parsed earlier keep their values, and rigaComando stays empty.
        if (i + 1 >= argomenti.size()) {
            opzioni.errore = QStringLiteral("manca il valore di ") + argomento;
            return opzioni;
        }
        *destinazione = argomenti[++i];
    }
    opzioni.rigaComando = parole.join(QLatin1Char(' '));
    return opzioni;
}

QString OpzioniGui::uso() {
    return QStringLiteral("uso: sostituto-gui [--data DIR | --server URL] [--settings DIR] "
                          "ZEFIROPLUSCUD|ZEFIROPLUS770 UUEEE");
}

} // namespace gui
