#include "shell/ModuloMain.h"

#include "base/Ui.h"
#include "shell/Cartelle.h"
#include "shell/CopiaUnica.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/RigaComando.h"
#include "shell/Sessione.h"

namespace shell {

namespace {
const QString kAttiva = QStringLiteral("1");
const QString kNonAttiva = QStringLiteral("0");
} // namespace

Modalita controllaAvvio(const RigaComando& riga, Sessione& sessione,
                        ImpostazioniUtente& impostazioni, base::Ui& ui,
                        const QString& cartellaTemp) {
    sessione.senzaRigaComando = riga.vuota;
    // The mode decides which lock to take, so it is checked first: a line that names no mode
    // touches neither the locks nor the running marks.
    const Modalita modalita = modalitaDaTag(riga.tagModalita);
    if (modalita == Modalita::Nessuna) {
        ui.critical(QStringLiteral("Procedura non abilitata.\rAvviare da ZEFIROPLUS"),
                    base::programTitle());
        return Modalita::Nessuna;
    }

    // The lock files live in the temporary folder, which the other mode's copy may be using:
    // it is created when missing and never emptied here.
    assicuraCartella(cartellaTemp);
    auto copia = std::make_unique<CopiaUnica>(cartellaTemp, modalita);
    if (!copia->acquisisci()) {
        ui.critical(QStringLiteral("Il programma è già attivo..."), base::programTitle());
        return Modalita::Nessuna;
    }
    // With no copy running, marks still at "1" were left by copies that did not exit.
    if (!copia->altraModalitaAttiva()) {
        impostazioni.scrivi(ImpostazioniUtente::kSettings, chiaveMarca(Modalita::CU), kNonAttiva);
        impostazioni.scrivi(ImpostazioniUtente::kSettings, chiaveMarca(Modalita::M770), kNonAttiva);
    }
    impostazioni.scrivi(ImpostazioniUtente::kSettings, chiaveMarca(modalita), kAttiva);

    sessione.modalita = modalita;
    sessione.idUtente = riga.idUtente;
    sessione.codEroganteIniziale = riga.codErogante;
    sessione.cartellaTemporanea = cartellaTemp;
    sessione.copiaUnica = std::move(copia);
    return modalita;
}

void proceduraUscita(Sessione& sessione, ImpostazioniUtente& impostazioni) {
    if (sessione.modalita != Modalita::Nessuna)
        impostazioni.scrivi(ImpostazioniUtente::kSettings, chiaveMarca(sessione.modalita),
                            kNonAttiva);
    if (sessione.copiaUnica)
        sessione.copiaUnica->rilascia();
}

} // namespace shell
