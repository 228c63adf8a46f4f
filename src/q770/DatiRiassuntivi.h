#pragma once

#include "q770/RiepilogoSX.h"

#include <functional>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace q770 {

// The automatic calculations of the 770 ("Calcoli automatici") for one agent: the credits
// offset in the F24 forms, the ST and SV rows added up by class, the values carried from the
// previous year; the summary is printed, and on confirmation the SX fields and the
// frontispiece flags of the quadri present are written, all in one transaction: a failure
// leaves none of them written.
class DatiRiassuntivi {
public:
    // Prints the summary (kind 109); false when the print failed.
    using StampaRiepilogo = std::function<bool(const RiepilogoSX&)>;

    DatiRiassuntivi(db::Connection& working, base::Ui& ui);

    // Reads every input of an agent (no question, nothing written).
    RiepilogoSX calcola(int erogante);

    // The whole run; true when it ended without error (also when the answer was No).
    bool esegui(int erogante, const StampaRiepilogo& stampa);

private:
    void scrivi(int erogante, const RiepilogoSX& riepilogo);
    void leggiRighe(int erogante, RiepilogoSX& r);

    db::Connection& m_working;
    base::Ui& m_ui;
};

} // namespace q770
