#pragma once

#include "gui/VistaFoglio.h"

#include <QCloseEvent>
#include <QString>

class QPushButton;
class QWidget;

namespace base {
class Ui;
}

namespace gui {

// What the editor windows of the CU and of the 770 share: their command buttons, the binding
// of the sheet's cells to the model, the question before unsaved work is lost and the closing
// of the document.

// A command button that Enter in a cell does not press.
QPushButton* pulsanteEditore(QWidget* genitore, const QString& testo, const QString& nome);

// Binds the cells to an editor model (EditorCU, Editor770); while `caricamento` is set the
// window is filling boxes and nothing counts as typed.
template <class Modello> ModelloCelle celleDelModello(Modello& modello, const bool& caricamento) {
    Modello* m = &modello;
    const bool* carica = &caricamento;
    return ModelloCelle{&m->griglia(), [m](int i) { m->CT_GotFocus(i); },
                        [m, carica](int i, const QString& testo) {
                            if (!*carica)
                                m->testoDigitato(i, testo);
                        },
                        [m](int i) { return m->CT_Validate(i); }};
}

// Modify or save, the editors' one button: editing begins in cell `cella`; a save first
// checks the cell being typed. True when the sheet was saved (and is to be shown again).
template <class Modello>
bool modificaOSalvaFoglio(Modello& modello, VistaFoglio& vista, int cella,
                          const std::function<void()>& aggiorna) {
    if (!modello.inModifica()) {
        modello.Modifica();
        aggiorna();
        vista.vaiACella(cella);
        return false;
    }
    return vista.controllaCellaCorrente() && modello.SalvaDati();
}

// The end of an editor window: refused while the clerk keeps unsaved work (`consentita`
// false), else the cells let go of the model, which closes.
template <class Modello>
void chiusuraEditore(QCloseEvent* evento, bool consentita, VistaFoglio& vista, Modello& modello) {
    if (!consentita) {
        evento->ignore();
        return;
    }
    // Nothing is checked or typed any more into the cells the model lets go of.
    vista.setModificabile(false);
    vista.collega({});
    modello.Chiusura();
    evento->accept();
}

// True when nothing is being modified, or the clerk accepts to close without saving.
bool chiudereSenzaSalvare(base::Ui& ui, bool inModifica, bool modificato);

// Closes an editor: inside the main window its document frame, else the window itself.
void chiudiEditore(QWidget* editore);

} // namespace gui
