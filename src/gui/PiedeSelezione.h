#pragma once

#include "shell/MenuPrincipale.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace base {
class Ui;
}

namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell

namespace gui {

class ElencoSpuntabile;
class SceltaCartella;

// What the CU and the 770 selection windows share below their lists: the destination folder,
// the buttons, and the agents the user may see with the current one ticked.

// Adds the "Cartella di destinazione" row, remembered under `chiave` of the user's paths.
SceltaCartella* aggiungiCartellaDestinazione(QVBoxLayout* layout,
                                             shell::ImpostazioniUtente& impostazioni,
                                             const QString& chiave, QWidget* finestra);

// Adds the run button named after the mode and "Chiudi" (which closes the window, or the
// document frame that holds it); answers the run button, connected by the caller.
QPushButton* aggiungiPulsanti(QVBoxLayout* layout, shell::ModoSelezione modo, QWidget* finestra);

// Fills the list with the agents of the user's register and ticks the session's agent.
void caricaEroganti(ElencoSpuntabile* elenco, const shell::Sessione& sessione);

// The OK/Annulla buttons of a payee selection dialog: OK (captioned `testoOk`) accepts only
// when a payee is ticked, else it says so and the dialog stays open.
QDialogButtonBox* pulsantiSceltaPercipienti(QDialog* dialogo, const QString& testoOk,
                                            const ElencoSpuntabile* elenco, base::Ui& ui);

} // namespace gui
