#pragma once

#include "print/PrnAnteprima.h"
#include "print/StampaCU.h"

namespace db {
class Connection;
}

namespace print {

class StampaPerErogante;

// The summaries of the agents' certifications, to check by eye before sending:
// - "numero_certificazioni.pdf" (kind 104): per agent the payees certified for employee
//   income (LD) and for self-employment (LA), and the totals of all the agents;
// - "certificazioni_eroganti.pdf" (kind 102): per agent its payees, with the sheets of each
//   kind;
// - "quadratura_cu.pdf" (kind 320): per agent the totals of the CU against the withholdings
//   paid in quadro ST for the income year (codes 1001, 1002, 1004 for the employees'
//   withholdings of point 21, 1040 for the self-employed's of point 9), with the difference.
class RiepiloghiCU {
public:
    RiepiloghiCU(db::Connection& working, db::Connection& general, base::Ui& ui,
                 const AmbienteStampa& ambiente);
    ~RiepiloghiCU();

    EsitoStampa stampa(const QList<int>& eroganti, const QString& cartella);

    // One payee of an agent and the sheets of each kind certified.
    struct Percipiente {
        QString codiceFiscale;
        QString nome;
        int moduliLD = 0;
        int moduliLA = 0;
    };
    QList<Percipiente> percipienti(int erogante);

private:
    bool stampaConteggi(const QList<int>& eroganti, const QString& file);
    bool stampaPercipienti(const QList<int>& eroganti, const QString& file);
    bool stampaQuadratura(const QList<int>& eroganti, const QString& file);

    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<StampaPerErogante> m_stampa;
};

} // namespace print
