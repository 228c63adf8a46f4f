/*
 * Runs the main window's commands on the chosen payer. Most of them first check that a payer is
 * chosen. Each one gathers its choices on the window thread and copies what it needs from the
 * session into locals. It then hands the work to a LavoroLungo job, which opens its own
 * connections through ContestoLavoro. Results come back through captured flags or outcomes, which
 * are read once esegui returns. Prints share one environment from ambienteStampa, and any PDF
 * written is shown through the main window.
 */
#include "gui/ComandiErogante.h"

#include "base/Ui.h"
#include "cu/EliminazioneMassiva.h"
#include "cu/cls_CUD_2.h"
#include "db/DatabaseNames.h"
#include "gui/ContestoLavoro.h"
#include "gui/LavoroLungo.h"
#include "gui/ZefSelDipendenti.h"
#include "gui/ZefSelPercLA1.h"
#include "gui/z_frmMain.h"
#include "print/ElencoErogatori.h"
#include "print/Stampa770.h"
#include "print/StampaRiepilogoSX.h"
#include "q770/DatiRiassuntivi.h"
#include "shell/Sessione.h"

#include <QDir>

namespace gui {

ComandiErogante::ComandiErogante(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui)
    : QObject(&finestra), m_finestra(finestra), m_sessione(sessione), m_ui(ui) {}

void ComandiErogante::eliminazioneMassiva(shell::Azione azione) {
    if (!m_finestra.richiedeErogante() || !m_sessione.lavoro)
        return;
    // Maps the menu action to a kind of deletion. Any action other than EliminaLA or EliminaLD
    // falls to the register (Anagrafica).
    const cu::EliminazioneMassiva tipo =
        azione == shell::Azione::EliminaLA   ? cu::EliminazioneMassiva::LA
        : azione == shell::Azione::EliminaLD ? cu::EliminazioneMassiva::LD
                                             : cu::EliminazioneMassiva::Anagrafica;
    // The status bar reports the deletion only when eliminaMassivo returns true.
    if (cu::eliminaMassivo(*m_sessione.lavoro, m_ui, m_sessione.idUtente, m_sessione.codErogante,
                           tipo))
        m_finestra.stBarMsg(cu::testoEliminazione(tipo));
}

void ComandiErogante::importaLavoroDipendente() {
    if (!m_finestra.richiedeErogante() || !m_sessione.lavoro)
        return;
    // The dialog belongs to the main window and deletes itself on close. open() returns at once,
    // so the import runs in the accepted handler, not after this call.
    auto* scelta =
        new ZefSelDipendenti(*m_sessione.lavoro, m_ui, m_sessione.idUtente, m_sessione.codErogante,
                             m_finestra.testoErogante(), &m_finestra);
    scelta->setAttribute(Qt::WA_DeleteOnClose);
    connect(scelta, &QDialog::accepted, this, [this, scelta] {
        // The choices are read from the dialog and the session on the window thread, before the
        // job starts, so the job only uses these copies.
        const int erogante = m_sessione.codErogante;
        const int utente = m_sessione.idUtente;
        const QString databaseLavoro = m_sessione.databaseLavoro;
        const QString dipendenti = scelta->dipendenti();
        const int restrizione = scelta->restrizione();
        const ZefSelDipendenti::Operazione operazione = scelta->operazione();
        bool apriQuadro = false;
        LavoroLungo lavoro(m_sessione.backend, m_ui, &m_finestra);
        lavoro.esegui(QStringLiteral("IMPORTAZIONE LAVORO DIPENDENTE"), [&](ContestoLavoro& c) {
            cu::cls_CUD_2 importazione(c.connessione(databaseLavoro), c.ui(), utente);
            // CreaVuote makes empty certifications under the payer code padded to three digits, so
            // 7 becomes "007". The other operations import, passing 1 for Cancella and 0
            // otherwise.
            apriQuadro =
                operazione == ZefSelDipendenti::Operazione::CreaVuote
                    ? importazione.CreaCUVuoto(
                          QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0')), dipendenti)
                    : importazione.ImportaCULD(
                          erogante, dipendenti, restrizione,
                          operazione == ZefSelDipendenti::Operazione::Cancella ? 1 : 0);
        });
        // Only when the job returned true is the InsCU menu command run with argument 3, on the
        // window thread after the job has ended.
        if (apriQuadro)
            m_finestra.esegui(shell::Comando{shell::Menu::InsCU, 3});
    });
    scelta->open();
}

void ComandiErogante::importaLavoroAutonomo() {
    if (!m_finestra.richiedeErogante() || !m_sessione.lavoro)
        return;
    auto* scelta = new ZefSelPercLA1(*m_sessione.lavoro, m_ui, m_sessione.codErogante,
                                     m_finestra.testoErogante(), &m_finestra);
    scelta->setAttribute(Qt::WA_DeleteOnClose);
    connect(scelta, &QDialog::accepted, this, [this, scelta] {
        // The options are taken before the job. This import shows nothing afterwards and opens no
        // editor.
        const cu::cls_CUD_2::OpzioniLA opzioni = scelta->opzioni();
        const int utente = m_sessione.idUtente;
        const QString databaseLavoro = m_sessione.databaseLavoro;
        LavoroLungo lavoro(m_sessione.backend, m_ui, &m_finestra);
        lavoro.esegui(QStringLiteral("IMPORTAZIONE LAVORO AUTONOMO"), [&](ContestoLavoro& c) {
            cu::cls_CUD_2(c.connessione(databaseLavoro), c.ui(), utente).ImportaCULA(opzioni);
        });
    });
    scelta->open();
}

void ComandiErogante::elencoErogatori(bool perNome) {
    // Yes sorts by intermediary and No does not. Cancel ends the command before any work.
    const base::Ui::Answer risposta = m_ui.message(
        QStringLiteral("Si desidera l'ordinamento per intermediario?"), base::Ui::Icon::Question,
        base::Ui::Buttons::YesNoCancel, base::programTitle());
    if (risposta == base::Ui::Answer::Cancel)
        return;
    const bool perIntermediario = risposta == base::Ui::Answer::Yes;
    const QString databaseLavoro = m_sessione.databaseLavoro;
    // The printer is given the path without an extension; the file shown is the same path with
    // .pdf added.
    const QString pdf =
        QDir(m_sessione.cartellaTemporanea).filePath(QStringLiteral("ElencoErogatori"));
    const print::AmbienteStampa ambiente = ambienteStampa();
    bool scritto = false;
    LavoroLungo lavoro(m_sessione.backend, m_ui, &m_finestra);
    lavoro.esegui(QStringLiteral("Elenco erogatori"), [&](ContestoLavoro& c) {
        print::ElencoErogatori elenco(c.connessione(databaseLavoro),
                                      c.connessione(db::names::Generale), c.ui(), ambiente);
        scritto = elenco.stampa(perIntermediario, perNome, pdf);
    });
    // Only a print reported as written is shown.
    if (scritto)
        m_finestra.mostraFile(pdf + QStringLiteral(".pdf"));
}

void ComandiErogante::sxAnnoPrecedente() {
    if (!m_finestra.richiedeErogante())
        return;
    const int erogante = m_sessione.codErogante;
    const QString databaseLavoro = m_sessione.databaseLavoro;
    const QString cartella = m_sessione.cartellaTemporanea;
    const print::AmbienteStampa ambiente = ambienteStampa();
    print::EsitoStampa esito;
    LavoroLungo lavoro(m_sessione.backend, m_ui, &m_finestra);
    lavoro.esegui(QStringLiteral("Quadro SX anno precedente"), [&](ContestoLavoro& c) {
        print::Stampa770 stampa(c.connessione(databaseLavoro), c.connessione(db::names::Generale),
                                c.ui(), ambiente);
        esito = stampa.stampaSXAnnoPrecedente(erogante, cartella);
    });
    // The first file of the outcome is shown; an empty list shows nothing.
    if (!esito.file.isEmpty())
        m_finestra.mostraFile(esito.file.first());
}

print::AmbienteStampa ComandiErogante::ambienteStampa() const {
    // CU sessions pass 1 and all others pass 2, together with the user's id.
    print::AmbienteStampa ambiente = print::AmbienteStampa::predefinito(
        m_sessione.modalita == shell::Modalita::CU ? 1 : 2, m_sessione.idUtente);
    // Prints are marked provisional unless the working database is the Cud one, compared without
    // regard to case.
    ambiente.provvisorio =
        m_sessione.databaseLavoro.compare(db::names::Cud, Qt::CaseInsensitive) != 0;
    return ambiente;
}

void ComandiErogante::calcoliAutomatici() {
    // Because || stops at the first failed check, the confirmation is asked only after a payer is
    // known to be chosen.
    if (!m_finestra.richiedeErogante() ||
        !m_ui.confirm(QStringLiteral("Si desidera eseguire i calcoli automatici?"),
                      base::programTitle()))
        return;
    const int erogante = m_sessione.codErogante;
    const QString databaseLavoro = m_sessione.databaseLavoro;
    // The summary is named after the payer padded to three digits, so payer 12 gives
    // DatiRiassuntiviSX_012, with .pdf added when shown.
    const QString riepilogo =
        QDir(m_sessione.cartellaTemporanea)
            .filePath(
                QStringLiteral("DatiRiassuntiviSX_%1").arg(erogante, 3, 10, QLatin1Char('0')));
    const print::AmbienteStampa ambiente = ambienteStampa();
    LavoroLungo lavoro(m_sessione.backend, m_ui, &m_finestra);
    lavoro.esegui(QStringLiteral("Calcoli automatici"), [&](ContestoLavoro& c) {
        // The printer and the calculator share the job's one connection to the working database.
        db::Connection& working = c.connessione(databaseLavoro);
        print::StampaRiepilogoSX stampa(working, c.connessione(db::names::Generale), c.ui(),
                                        ambiente);
        q770::DatiRiassuntivi calcoli(working, c.ui());
        // The callback gets each computed summary, and its return value tells esegui whether that
        // summary's print succeeded.
        calcoli.esegui(erogante, [&](const q770::RiepilogoSX& valori) {
            if (!stampa.PrintDR_SX(erogante, valori, riepilogo))
                return false;
            // The summary is shown while the question that follows waits for the answer.
            QMetaObject::invokeMethod(this, [this, riepilogo] {
                // This runs on the window thread, where this object lives: invokeMethod with a
                // functor queues the call when it is made from the worker.
                m_finestra.mostraFile(riepilogo + QStringLiteral(".pdf"));
            });
            return true;
        });
    });
}

} // namespace gui
