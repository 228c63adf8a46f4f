#include "cli/Commands.h"

namespace cli {

void append770Commands(QList<Command>& commands) {
    Q_UNUSED(commands);
}

} // namespace cli
