#pragma once

#include "cli/Commands.h"

namespace cli {

// "770 show", "770 set", "770 riga" and "770 riordina": the quadri of the 770 read and
// changed through the editors.
void append770EditorCommands(QList<Command>& commands);

} // namespace cli
