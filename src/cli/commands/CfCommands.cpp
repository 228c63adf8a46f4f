#include "cli/Commands.h"

namespace cli {

void appendCfCommands(QList<Command>& commands) {
    Q_UNUSED(commands);
}

} // namespace cli
