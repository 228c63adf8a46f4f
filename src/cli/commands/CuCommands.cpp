#include "cli/Commands.h"

namespace cli {

void appendCuCommands(QList<Command>& commands) {
    Q_UNUSED(commands);
}

} // namespace cli
