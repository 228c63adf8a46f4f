#pragma once

#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

// Records one event of the CU commands in the suite's event register. The description is
// "Erogante: " + agent ("000") + " " + text, as the register writes the events 400 to 404.
// A register that cannot be written is reported and never blocks the change it records.
void registraEventoCU(db::Connection& working, base::Ui& ui, int utente, int evento, int erogante,
                      const QString& testo);

// The events of the CU commands.
constexpr int kEventoEliminazione = 403;
constexpr int kEventoModifica = 404;

} // namespace cu
