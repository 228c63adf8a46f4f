#pragma once

#include "print/PrnAnteprima.h"

#include <memory>

namespace db {
class Connection;
}

namespace print {

// The electronic files written (kind 107), from the export marks the file writers leave on
// each agent's register: per agent the CU file and its date with the payees certified, the
// 770 file and its date with the quadro sheets it carried, and the supplier that sends them;
// a last line with the totals. Only agents with a file and that the user may see are listed.
class RiepilogoEsportazioni {
public:
    RiepilogoEsportazioni(db::Connection& working, db::Connection& general, base::Ui& ui,
                          const AmbienteStampa& ambiente);
    ~RiepilogoEsportazioni();

    // Writes `filePdf` (without ".pdf"); false when it could not (reported).
    bool stampa(const QString& filePdf);
    // The agents listed by the last print.
    int eroganti() const { return m_eroganti; }

private:
    int conta(const QString& sql, int erogante);

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_idUtente;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    PrnAnteprima m_anteprima;
    int m_eroganti = 0;
};

} // namespace print
