#pragma once

#include "print/PrnAnteprima.h"

namespace db {
class Connection;
}

namespace print {

class StampaPerErogante;

// The draft of an agent's ST and SV rows (kind 105), to be checked against the F24 forms:
// one line per row with its sheet, row, period, amounts, tribute code and date of payment,
// then the totals of each quadro by tribute code and of the quadro. The agents follow each
// other in one PDF; an agent without rows is told and left out.
class BrogliaccioSTSV {
public:
    BrogliaccioSTSV(db::Connection& working, db::Connection& general, base::Ui& ui,
                    const AmbienteStampa& ambiente);
    ~BrogliaccioSTSV();

    // Writes `file` (with ".pdf"); false when nothing was printed or it could not be written
    // (reported).
    bool stampa(const QList<int>& eroganti, const QString& file);
    // The lines printed by the last run, totals included.
    int righe() const { return m_righe; }

private:
    QList<RigaStampa> righeErogante(int erogante);

    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<StampaPerErogante> m_stampa;
    int m_righe = 0;
};

} // namespace print
