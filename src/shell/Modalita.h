#pragma once

#include <QString>

namespace shell {

// The two ways the launcher starts the program.
enum class Modalita { Nessuna = 0, CU = 1, M770 = 2 };

// "ZEFIROPLUSCUD" gives CU, "ZEFIROPLUS770" gives 770; anything else gives Nessuna.
Modalita modalitaDaTag(const QString& tag);

// The running mark of the mode in the settings store: "CUD" or "770".
QString chiaveMarca(Modalita modalita);

// The mode as the title and the messages name it: "CU" or "770".
QString nomeModalita(Modalita modalita);

} // namespace shell
