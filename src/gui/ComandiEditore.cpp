/*
 * Builds the editors' command buttons, asks before unsaved work is dropped, and closes an editor
 * through its document frame when it sits inside the main window.
 */
#include "gui/ComandiEditore.h"

#include "base/Ui.h"

#include <QPushButton>

namespace gui {

QPushButton* pulsanteEditore(QWidget* genitore, const QString& testo, const QString& nome) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

bool chiudereSenzaSalvare(base::Ui& ui, bool inModifica, bool modificato) {
    if (!inModifica || !modificato)
        return true;
    // Only a Yes answer lets the editor close; No, or a box dismissed another way, keeps it open
    // with its changes.
    return ui.message(QStringLiteral("DATI NON SALVATI!\rSi desidera chiudere senza salvare?"),
                      base::Ui::Icon::Question, base::Ui::Buttons::YesNo,
                      QStringLiteral("ATTENZIONE!")) == base::Ui::Answer::Yes;
}

void chiudiEditore(QWidget* editore) {
    // Inside the main window the document's frame is what closes.
    if (QWidget* cornice = editore->parentWidget(); cornice && !editore->isWindow())
        cornice->close();
    else
        editore->close();
}

} // namespace gui
