#pragma once

#include "print/PrnAnteprima.h"
#include "q770/RiepilogoSX.h"

namespace db {
class Connection;
}

namespace print {

// PrintDR_SX: the summary of the automatic calculations as one buffer row of kind 109 (the
// 25 values in TMP001-TMP025, formatted "#,##0.00", their descriptions in TMP026-TMP050),
// printed to a PDF file titled with the agent's name and the date and time.
class StampaRiepilogoSX {
public:
    StampaRiepilogoSX(db::Connection& working, db::Connection& general, base::Ui& ui,
                      const AmbienteStampa& ambiente);
    ~StampaRiepilogoSX();

    // Writes `filePdf` (without ".pdf"); false when it could not (reported).
    bool PrintDR_SX(int erogante, const q770::RiepilogoSX& riepilogo, const QString& filePdf);

private:
    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    PrnAnteprima m_anteprima;
};

} // namespace print
