#include "cli/Commands.h"

namespace cli {

void appendFileCommands(QList<Command>& commands) {
    Q_UNUSED(commands);
}

} // namespace cli
