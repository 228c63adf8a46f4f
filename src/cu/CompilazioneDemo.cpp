/*
 * Builds synthetic payroll data, then, for each generated agent, imports its signed frontispiece
 * and its employee certifications through one shared cls_CUD_2. Finally it imports the
 * self-employment certifications of all agents in one call. Success is the conjunction of every
 * step.
 */
#include "cu/CompilazioneDemo.h"

#include "cu/FrontespizioCU.h"
#include "cu/cls_CUD_2.h"

namespace cu {

EsitoCompilazioneDemo compilazioneDemo(db::Connection& working, base::Ui& ui, int utente,
                                       const OpzioniGeneratore& opzioni) {
    EsitoCompilazioneDemo esito;
    esito.dati = GeneratorePaghe(working, opzioni).genera();
    // Employee codes 1 to dipendentiPerErogante, five digits each and concatenated: 3 gives
    // "000010000200003"; the same list is passed for every agent.
    QString dipendenti;
    for (int e = 1; e <= opzioni.dipendentiPerErogante; ++e)
        dipendenti += QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
    QString eroganti;
    cls_CUD_2 cu(working, ui, utente);
    for (int erogante : std::as_const(esito.dati.eroganti)) {
        // The synthetic declarant signs its frontispiece.
        esito.riuscita = importaFrontespizioCU(working, ui, erogante, true) && esito.riuscita;
        eroganti += QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
        cu.ImportaCULD(erogante, dipendenti, 0, 0);
        esito.certificazioniLD += cu.conteggio();
        esito.riuscita = esito.riuscita && cu.riuscita();
    }
    cls_CUD_2::OpzioniLA la;
    la.eroganti = eroganti;
    la.codiceNonSoggette = QStringLiteral("1");
    // Each payee code is the agent code times 1000 plus p, padded to five digits: agent 7 and p 2
    // give "07002".
    if (esito.dati.eroganti.size() == 1) {
        // One agent: the payee list is not rebuilt per agent, so it is given here.
        for (int p = 1; p <= opzioni.autonomiPerErogante; ++p)
            la.percipienti += QStringLiteral("%1").arg(esito.dati.eroganti.first() * 1000 + p, 5,
                                                       10, QLatin1Char('0'));
    }
    if (opzioni.autonomiPerErogante > 0) {
        cu.ImportaCULA(la);
        // Assigned rather than added, as the single call covers all agents.
        esito.certificazioniLA = cu.conteggio();
        esito.riuscita = esito.riuscita && cu.riuscita();
    }
    return esito;
}

} // namespace cu
