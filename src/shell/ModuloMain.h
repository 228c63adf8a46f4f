#pragma once

#include "shell/Modalita.h"

#include <QString>

namespace base {
class Ui;
}

namespace shell {

class ImpostazioniUtente;
struct RigaComando;
struct Sessione;

// The checks of the start-up, in order: the single copy per mode (lock file plus the running
// marks "CUD" and "770" kept for the rest of the suite) and the mode. On success the session
// holds the mode, the user id and payer of the command line, the temporary folder and the
// lock of the mode, and the mode's running mark is "1". On refusal the message is shown and
// Nessuna is returned; the caller ends the process.
Modalita controllaAvvio(const RigaComando& riga, Sessione& sessione,
                        ImpostazioniUtente& impostazioni, base::Ui& ui,
                        const QString& cartellaTemp);

// The exit procedure: clears the running mark of the session's mode and releases its lock.
// Ending the process is left to the caller.
void proceduraUscita(Sessione& sessione, ImpostazioniUtente& impostazioni);

} // namespace shell
