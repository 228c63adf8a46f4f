#pragma once

#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace editors {

// The kind of the report buffer's rows that carry the reordering of ST and SV.
constexpr int kModelloRiordino = 770;

// The buffer's ordering of a quadro: ST by period and tribute code, SV by the columns 012
// and 013 first. Each section stays on its own chain whatever the order.
QString ordinamentoRiordino(const QString& quadro);

// Reorders the rows of quadro ST or SV of an agent in one transaction of `working`: every
// sheet is parked above 10000, one buffer row per stored row is written to the report buffer
// of `general` (the user's rows of kind kModelloRiordino), read back in `ordinamento` and
// numbered section by section from row 2 (first chain) or 14 (second chain) of sheet 1 on.
// The sheet headers stay on the first sheets in their order; those of sheets left without
// rows go. False when any statement failed: the quadro is then as before.
bool riordinaRighe770(db::Connection& working, db::Connection& general, base::Ui& ui, int idUtente,
                      int erogante, const QString& quadro, const QString& ordinamento);

} // namespace editors
