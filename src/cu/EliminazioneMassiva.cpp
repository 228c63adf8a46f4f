/*
 * Runs one of the three mass deletions of an agent's CU through cls_CUD_2. When the deletion ran,
 * it records an event in the register, with the text from testoEliminazione as both the event and
 * its detail.
 */
#include "cu/EliminazioneMassiva.h"

#include "cu/cls_CUD_2.h"
#include "db/Connection.h"
#include "shell/RegistroEventi.h"

namespace cu {

// Anagrafica breaks out of the switch, so its text is the fallback return, which any value outside
// the three cases also reaches.
QString testoEliminazione(EliminazioneMassiva tipo) {
    switch (tipo) {
    case EliminazioneMassiva::LA:
        return QStringLiteral("Eliminazione massiva LA");
    case EliminazioneMassiva::LD:
        return QStringLiteral("Eliminazione massiva LD");
    case EliminazioneMassiva::Anagrafica:
        break;
    }
    return QStringLiteral("Eliminazione massiva Anagrafica");
}

bool eliminaMassivo(db::Connection& working, base::Ui& ui, int utente, int erogante,
                    EliminazioneMassiva tipo) {
    cls_CUD_2 cu(working, ui, utente);
    bool eseguita = false;
    switch (tipo) {
    case EliminazioneMassiva::LA:
        eseguita = cu.CancellaCULA(erogante);
        break;
    case EliminazioneMassiva::LD:
        eseguita = cu.CancellaCULD(erogante);
        break;
    case EliminazioneMassiva::Anagrafica:
        eseguita = cu.CancellaCUAnagrafica(erogante);
        break;
    }
    // A deletion that was declined or failed leaves no event in the register.
    if (eseguita) {
        const QString evento = testoEliminazione(tipo);
        QString dettaglio = evento;
        shell::RegistraEvento(working, ui, utente, working.databaseName(),
                              shell::kEventoEliminazione, erogante, 0, evento, dettaglio, 0);
    }
    return eseguita;
}

} // namespace cu
