/*
 * Prints the payee register for a list of agents. For each agent the payees are read and each
 * becomes one numbered buffer row. The rows and the agent's data are handed to a shared
 * StampaPerErogante, which gathers every agent until scrivi writes the single PDF. A failure to
 * add an agent, or any exception, ends the run with false before scrivi is reached.
 */
#include "print/ElencoPercipienti.h"

#include "base/ErrorReport.h"
#include "print/AnagrafichePercipienti.h"
#include "print/DatiErogante.h"
#include "print/StampaPerErogante.h"

namespace print {

namespace {

// Buffer columns: TMP001 progressive number, TMP002 fiscal code, TMP003 surname and name;
// birth data: TMP004 date, TMP005 municipality, TMP006 province; domicile: TMP004 address
// abroad, TMP005 municipality and province (or place abroad), TMP006 cadastral code (or code
// of the state).
RigaStampa riga(int numero, const AnagraficaPercipiente& p, bool indirizzi) {
    // Columns 1-3 are common to both kinds; columns 4-6 hold either domicile or birth data.
    RigaStampa r;
    r.valori = {{1, QString::number(numero)}, {2, p.codiceFiscale}, {3, p.nominativo()}};
    if (indirizzi) {
        r.valori.insert(4, p.indirizzoEstero);
        r.valori.insert(5, p.localita());
        // The cadastral code is used when a domicile municipality is set, otherwise the foreign
        // state.
        r.valori.insert(6, p.comuneDomicilio.isEmpty() ? p.statoEstero : p.codiceComune);
    } else {
        r.valori.insert(4, p.dataNascita);
        r.valori.insert(5, p.comuneNascita);
        r.valori.insert(6, p.provinciaNascita);
    }
    return r;
}

} // namespace

ElencoPercipienti::ElencoPercipienti(db::Connection& working, db::Connection& general, base::Ui& ui,
                                     const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_stampa(std::make_unique<StampaPerErogante>(general, ui, ambiente)) {}

ElencoPercipienti::~ElencoPercipienti() = default;

int ElencoPercipienti::modello(bool indirizzi, bool perCodice) {
    // Birth data give 5 and domicile 7, and ordering by code adds 1, so domicile by code is 7 + 1
    // = 8.
    return (indirizzi ? 7 : 5) + (perCodice ? 1 : 0);
}

bool ElencoPercipienti::stampa(const QList<int>& eroganti, bool indirizzi, bool perCodice,
                               const QString& file) {
    m_righe = 0;
    try {
        for (int codice : eroganti) {
            QList<RigaStampa> righe;
            for (const AnagraficaPercipiente& p : leggiAnagrafiche(m_working, codice, perCodice))
                righe << riga(int(righe.size()) + 1, p, indirizzi);
            if (!m_stampa->aggiungi(modello(indirizzi, perCodice),
                                    DatiErogante::leggi(m_working, codice), righe))
                return false;
            // Only agents that were added successfully are counted.
            m_righe += int(righe.size());
        }
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaAnagrafichePercipienti"),
                          base::ModuleKind::Modulo, QStringLiteral("astCUD"));
        return false;
    }
    return m_stampa->scrivi(file, indirizzi ? QStringLiteral("Percipienti e domicilio fiscale")
                                            : QStringLiteral("Percipienti e dati di nascita"));
}

} // namespace print
