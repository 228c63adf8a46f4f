#pragma once

#include "cli/Commands.h"

namespace cli {

// "cu show" and "cu set": a certification's sheet read and changed through the editors.
void appendCuEditorCommands(QList<Command>& commands);

} // namespace cli
