#pragma once

#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

// The mass deletions of an agent's CU: every self-employment certification, every
// employee-income certification, or the payee register sheets with every certification.
enum class EliminazioneMassiva { LA, LD, Anagrafica };

// The event text the register records.
QString testoEliminazione(EliminazioneMassiva tipo);

// Asks the confirmation, deletes and records the event; true when the deletion ran.
bool eliminaMassivo(db::Connection& working, base::Ui& ui, int utente, int erogante,
                    EliminazioneMassiva tipo);

} // namespace cu
