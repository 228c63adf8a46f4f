/*
 * Opens a 770 sheet editor as a document. The model comes from creaEditor770 and the layout from
 * layoutEditor770; the main window frames the resulting FinestraEditor770.
 */
#include "gui/EditoriQuadri770.h"

#include "base/Ui.h"
#include "editors/Editori770.h"
#include "editors/LayoutFoglio.h"
#include "gui/FinestraEditor770.h"
#include "gui/z_frmMain.h"
#include "shell/Sessione.h"

#include <QMdiSubWindow>

namespace gui {

EditoriQuadri770::EditoriQuadri770(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui)
    : QObject(&finestra), m_finestra(finestra), m_sessione(sessione), m_ui(ui) {}

FinestraEditor770* EditoriQuadri770::apri(const QString& quadro) {
    if (!m_finestra.richiedeErogante() || !m_sessione.lavoro || !m_sessione.generale)
        return nullptr;
    const editors::ContestoEditor contesto{*m_sessione.lavoro, *m_sessione.generale, m_ui,
                                           m_sessione.idUtente, m_sessione.codErogante};
    std::unique_ptr<editors::Editor770> modello = editors::creaEditor770(quadro, contesto);
    // An entry that creaEditor770 does not know gives no model, and nothing opens, with no
    // message.
    if (!modello)
        return nullptr;
    QString errore;
    const auto layout = editors::LayoutFoglio::carica(editors::layoutEditor770(quadro), &errore);
    if (!layout) {
        m_ui.critical(errore, base::programTitle());
        return nullptr;
    }
    // A failed Init opens nothing, and the model is freed on return.
    if (!modello->Init(layout->campi()))
        return nullptr;
    // BA is titled "Quadro base". Every other sheet takes its name from the model's definition, so
    // a definition with quadro SX gives "Quadro SX".
    const QString titolo = quadro == QLatin1String("BA")
                               ? QStringLiteral("Quadro base")
                               : QStringLiteral("Quadro ") + modello->definizione().quadro;
    auto* editore = new FinestraEditor770(std::move(modello), *layout, titolo);
    QMdiSubWindow* cornice = m_finestra.apriEditore(editore, titolo);
    // The result is read back from the frame's widget, so it is whichever editor that frame holds.
    return qobject_cast<FinestraEditor770*>(cornice->widget());
}

} // namespace gui
