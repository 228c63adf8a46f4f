/*
 * Manages the payee register sheet. NuovoPercipiente validates a new fiscal code and rejects one
 * already registered for the agent. It then writes, in one transaction, sheet 1 of the register
 * (DA) and sheet 1 of the employee (DB) or self-employed (AU) certification. EliminaPercipiente
 * removes the payee's LD and AU rows after two confirmations.
 */
#include "editors/CUQuadroDA.h"

#include "base/Ui.h"
#include "editors/CodiceFiscale.h"
#include "shell/RegistroEventi.h"
#include "store/clsDatiCU.h"

namespace editors {

namespace {

const QString kTestaDA = QStringLiteral("DA000000");

} // namespace

CUQuadroDA::CUQuadroDA(const ContestoEditor& contesto)
    : EditorCU(contesto, {QStringLiteral("LDC"),
                          QStringLiteral("DA"),
                          {QStringLiteral("DA")},
                          kTestaDA,
                          QStringLiteral("Anagrafica"),
                          true,
                          QStringLiteral("DA"),
                          {}}) {}

// Clearing *compilare first means every early return reports that nothing is to be compiled.
bool CUQuadroDA::NuovoPercipiente(const QString& codFisc, Genere genere, bool* compilare) {
    if (compilare)
        *compilare = false;
    base::Ui& ui = m_ctx.ui;
    if (!ui.confirm(kNuovaComunicazione, base::programTitle()))
        return false;
    const bool dipendente = genere == Genere::LavoroDipendente;
    if (!ui.confirm(QStringLiteral("Si desidera inserire una nuova comunicazione ") +
                        (dipendente ? QStringLiteral("Lavoro Dipendente")
                                    : QStringLiteral("Lavoro Autonomo")),
                    base::programTitle()))
        return false;
    // The code is trimmed and uppercased before the check, so a code typed in lowercase or with
    // spaces is accepted and stored in capitals.
    const QString cf = codFisc.trimmed().toUpper();
    if (!CodiceFiscale::controllo(cf)) {
        ui.critical(QStringLiteral("Inserire un codice fiscale valido!"), base::programTitle());
        return false;
    }
    store::clsDatiCU dati(m_ctx.working, ui);
    // Any DA sheet already listed for this agent and fiscal code means the payee exists.
    if (!dati.ListaFogli(QStringLiteral("DA"), m_ctx.erogante, cf).isEmpty()) {
        ui.critical(QStringLiteral("Codice fiscale già presente in anagrafica!"),
                    base::programTitle());
        return false;
    }
    // The register sheet and the first sheet of the certification of the chosen kind.
    const bool riuscito = inTransazione([&](store::clsDatiCU& scrittura) {
        // Both head rows get sheet number 1 and the same payee; a self-employed payee gets
        // AU000000 in place of DB000000.
        for (const QString& testa :
             {kTestaDA, dipendente ? QStringLiteral("DB000000") : QStringLiteral("AU000000")}) {
            store::FieldValue riga;
            riga.tipo = store::kTipoCU;
            riga.campo = testa;
            riga.payee = cf;
            scrittura.NuovoFoglio(m_ctx.erogante, 1, riga);
        }
        return true;
    });
    // On failure m_codFisc is left unchanged, because it is set only after success.
    if (!riuscito) {
        ui.critical(QStringLiteral("Inserimento non riuscito!"), base::programTitle());
        return false;
    }
    // The new payee becomes current and m_coNo is cleared before ricarica, so the reload starts
    // from the new payee.
    m_codFisc = cf;
    m_coNo.clear();
    ricarica();
    ui.information(QStringLiteral("Inserimento avvenuto con successo!"), base::programTitle());
    if (compilare)
        *compilare = ui.confirm(QStringLiteral("Si desidera compilare la certificazione creata?"),
                                base::programTitle());
    return true;
}

// Needs a selected payee and no sheet in editing, and both confirmations must be accepted before
// anything is deleted.
bool CUQuadroDA::EliminaPercipiente() {
    if (m_codFisc.isEmpty() || m_inModifica)
        return false;
    base::Ui& ui = m_ctx.ui;
    const QString titolo = QStringLiteral("Eliminazione Anagrafica - ") + identificazione();
    if (!ui.confirm(QStringLiteral("Si desidera eliminare il percipiente selezionato") +
                        QLatin1Char('\n') + QStringLiteral("con Codice Fiscale: ") + m_codFisc,
                    titolo))
        return false;
    if (!ui.confirm(QStringLiteral("Verranno eliminate anche tutte le comunicazioni") +
                        QLatin1Char('\n') +
                        QStringLiteral("Lavoro Dipendente e Autonomo ad esso associate!"),
                    titolo))
        return false;
    // "LD" is the whole D family: the register sheet and the employee-income quadri.
    const bool eliminato = inTransazione([&](store::clsDatiCU& dati) {
        eliminaQuadri(dati, {QStringLiteral("LD"), QStringLiteral("AU")}, 0);
        return true;
    });
    return concludiEliminazione(eliminato, titolo);
}

// Only unsaved changes raise the warning; choosing Cancel returns false and keeps the editor open.
bool CUQuadroDA::PuoChiudere() {
    if (!m_modificato)
        return true;
    return m_ctx.ui.message(QStringLiteral("DATI NON SALVATI!"), base::Ui::Icon::Exclamation,
                            base::Ui::Buttons::OkCancel,
                            QStringLiteral("ATTENZIONE!")) == base::Ui::Answer::Ok;
}

} // namespace editors
