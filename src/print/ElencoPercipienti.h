#pragma once

#include "print/PrnAnteprima.h"

#include <memory>

namespace db {
class Connection;
}

namespace print {

class StampaPerErogante;

// The register of an agent's payees (kinds 5-8): each payee certified this year with fiscal
// code, surname and name and either the date and place of birth (rptAnaPerc1) or the fiscal
// domicile (rptAnaPerc2), by name (odd kinds) or by fiscal code (even kinds). The agents
// follow each other in one PDF, each from a new page; an agent without payees prints a page
// that says so.
class ElencoPercipienti {
public:
    ElencoPercipienti(db::Connection& working, db::Connection& general, base::Ui& ui,
                      const AmbienteStampa& ambiente);
    ~ElencoPercipienti();

    // The report kind: 5 birth data by name, 6 by fiscal code, 7 domicile by name, 8 by code.
    static int modello(bool indirizzi, bool perCodice);

    // Writes `file` (with ".pdf"); false when it could not (reported).
    bool stampa(const QList<int>& eroganti, bool indirizzi, bool perCodice, const QString& file);
    // The payees listed by the last run.
    int righe() const { return m_righe; }

private:
    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<StampaPerErogante> m_stampa;
    int m_righe = 0;
};

} // namespace print
