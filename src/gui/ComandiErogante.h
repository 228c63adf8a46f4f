#pragma once

#include "print/PrnAnteprima.h"
#include "shell/MenuPrincipale.h"

#include <QObject>

namespace base {
class Ui;
}
namespace shell {
struct Sessione;
}

namespace gui {

class z_frmMain;

// The commands of the main window that work on the chosen payer's data: the CU imports with
// their selection dialogs, the mass deletions, the automatic calculations of the 770 and the
// 770 prints of the menu. Long work runs in the worker thread with the progress window.
class ComandiErogante : public QObject {
    Q_OBJECT
public:
    ComandiErogante(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui);

    void importaLavoroDipendente();
    void importaLavoroAutonomo();
    void eliminazioneMassiva(shell::Azione azione);
    void calcoliAutomatici();
    void elencoErogatori(bool perNome);
    void sxAnnoPrecedente();

private:
    // Where the prints go and whether they are provisional.
    print::AmbienteStampa ambienteStampa() const;

    z_frmMain& m_finestra;
    shell::Sessione& m_sessione;
    base::Ui& m_ui;
};

} // namespace gui
