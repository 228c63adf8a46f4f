/*
 * Wraps a print in a collecting PDF. The file is opened in the folder, the callback adds pages and
 * fills the result, and then the file is closed. Any failure sets riuscita to false and returns at
 * once; raccolta is set only after a successful close.
 */
#include "print/StampaRaccolta.h"

#include "base/Ui.h"
#include "print/ScritturaPdf.h"

#include <QDir>

namespace print {

EsitoStampa stampaInRaccolta(base::Ui& ui, const QString& cartella, const QString& nome,
                             const QString& titolo,
                             const std::function<bool(RaccoltaPdf&, EsitoStampa&)>& stampa) {
    EsitoStampa esito;
    const QString percorso = QDir(cartella).filePath(nome);
    RaccoltaPdf raccolta(percorso, titolo);
    QString errore;
    if (!raccolta.apri(&errore)) {
        ui.critical(errore, base::programTitle());
        esito.riuscita = false;
        return esito;
    }
    // No message is shown here because the callback reports its own failures.
    if (!stampa(raccolta, esito)) {
        esito.riuscita = false;
        return esito;
    }
    esito.pagine = raccolta.pagine();
    if (!raccolta.chiudi(&errore)) {
        ui.critical(errore, base::programTitle());
        esito.riuscita = false;
        return esito;
    }
    esito.raccolta = percorso;
    return esito;
}

} // namespace print
