/*
 * Runs the chosen 770 imports for a list of agents. importa asks the user first and then hands
 * over to esegui, which walks the agents with the progress window and sends each one through
 * importaErogante. importaErogante repeats importaUnaVolta whenever the connection asks for a
 * retry. importaUnaVolta runs the imports of one agent inside one transaction and commits only if
 * the error count has not moved and the run was not cancelled. A single astImportazioni serves
 * every agent, so its error count keeps growing across the run.
 */
#include "q770/Importazione770.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/AgentLock.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "q770/astImportazioni.h"
#include "store/FieldRow.h"

namespace q770 {

Importazione770::Importazione770(db::Connection& working, db::Connection& general, base::Ui& ui,
                                 int idUtente)
    : m_working(working), m_general(general), m_ui(ui), m_idUtente(idUtente) {}

EsitoImportazione770 Importazione770::importa(const QList<int>& eroganti,
                                              const OpzioniImportazione770& opzioni) {
    // A No answer returns a default result, which has confermata set to false.
    if (!m_ui.confirm(QStringLiteral("Si desidera veramente importare i dati per la selezione "
                                     "effettuata?\nL'operazione non potrà essere annullata!"),
                      base::programTitle()))
        return {};
    return esegui(eroganti, opzioni);
}

bool Importazione770::importaErogante(astImportazioni& importazioni, int erogante,
                                      const OpzioniImportazione770& opzioni,
                                      EsitoImportazione770* esito) {
    // The chosen imports of one agent stand or fall together: an agent is never left with its
    // frontispiece of this run and the ST and SV of an earlier one.
    return db::retryWhenAsked(
        m_working, [&] { return importaUnaVolta(importazioni, erogante, opzioni, esito); });
}

bool Importazione770::importaUnaVolta(astImportazioni& importazioni, int erogante,
                                      const OpzioniImportazione770& opzioni,
                                      EsitoImportazione770* esito) {
    // The counter belongs to the shared astImportazioni, so a failure of this agent shows only as
    // a change against the value read here.
    const int erroriPrima = importazioni.errori();
    // This flag is local to each attempt, so a retried or failed attempt never adds the agent to
    // the list twice.
    bool mancante = false;
    importazioni.IniziaErogante();
    try {
        db::Transaction transaction(m_working);
        // The agent is locked inside the transaction, after it has begun.
        db::lockAgent(m_working, erogante, m_ui, {});
        if (opzioni.base)
            importazioni.ImportaBase(erogante, opzioni.tipoBase);
        if (opzioni.st)
            importazioni.ImportaST(erogante);
        if (opzioni.sv)
            importazioni.ImportaSV(erogante);
        if (opzioni.sx)
            importazioni.ImportaSX(erogante, &mancante);
        // The results of the Importa methods are ignored: they report their own failures and count
        // them, so only the moved counter shows that a step failed.
        if (importazioni.errori() != erroriPrima || m_ui.cancelled())
            return false; // already reported; the transaction takes every step back
        transaction.commit();
    } catch (const std::exception& error) {
        // When the connection asked for a retry, the error is left unreported, because
        // retryWhenAsked runs the agent again.
        if (!m_working.retryAsked())
            base::reportError(m_ui, error, QStringLiteral("Importazione770"),
                              base::ModuleKind::Modulo, QStringLiteral("astImportazioni"));
        return false;
    }
    // The missing copy is recorded only after a commit; an agent that was rolled back is never
    // listed.
    if (mancante)
        esito->senzaCopiaStorico << erogante;
    return true;
}

EsitoImportazione770 Importazione770::esegui(const QList<int>& eroganti,
                                             const OpzioniImportazione770& opzioni) {
    EsitoImportazione770 esito;
    esito.confermata = true;

    astImportazioni importazioni(m_working, m_general, m_ui, m_idUtente);
    m_ui.progressBegin(base::programTitle(), int(eroganti.size()));
    int passo = 0;
    bool riuscita = true;
    int completati = 0;
    for (int erogante : eroganti) {
        // Cancellation is checked only between agents, so the agent in progress either commits or
        // rolls back whole.
        if (m_ui.cancelled())
            break;
        m_ui.progressStep(++passo,
                          QStringLiteral("Erogante: %1").arg(erogante, 3, 10, QLatin1Char('0')));
        m_ui.processEvents();
        // A failing agent does not stop the loop: the remaining agents are still imported, and
        // only the overall result turns false.
        if (importaErogante(importazioni, erogante, opzioni, &esito))
            ++completati;
        else
            riuscita = false;
    }
    // A failure was reported to the user already; the run does not count as done.
    esito.riuscita = riuscita && !m_ui.cancelled();
    m_ui.progressEnd();
    if (m_ui.cancelled())
        m_ui.reportCancelled(completati, int(eroganti.size()));

    if (!esito.senzaCopiaStorico.isEmpty()) {
        QStringList codici;
        for (int erogante : esito.senzaCopiaStorico)
            codici << QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
        m_ui.warning(QStringLiteral("Per i seguenti eroganti non è stata trovata la copia storico "
                                    "770 dell'anno %1 (redditi %2)\n")
                             .arg(store::kAnnoPrecedente)
                             .arg(store::kAnnoPrecedente - 1) +
                         codici.join(QLatin1Char('\n')),
                     base::programTitle());
    }
    return esito;
}

} // namespace q770
