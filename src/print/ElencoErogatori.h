#pragma once

#include "print/PrnAnteprima.h"

namespace db {
class Connection;
}

namespace print {

// The list of the agents of the office with the dates and identifiers of their last
// transmissions (the print menu's payer list): transmission marks of other years are cleared
// first, then the agents the user may see are listed by code or by name, grouped by
// intermediary when asked.
class ElencoErogatori {
public:
    ElencoErogatori(db::Connection& working, db::Connection& general, base::Ui& ui,
                    const AmbienteStampa& ambiente);
    ~ElencoErogatori();

    // Writes `filePdf` (without ".pdf"); false when it could not (reported).
    bool stampa(bool perIntermediario, bool perNome, const QString& filePdf);
    // The agents listed by the last print.
    int righe() const { return m_righe; }

private:
    void pulisciDateAltriAnni();

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_idUtente;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    PrnAnteprima m_anteprima;
    int m_righe = 0;
};

} // namespace print
