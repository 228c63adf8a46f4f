/*
 * Counts the rs_comuniQ rows with this code in the general database; any count above zero means it
 * is registered.
 */
#include "editors/RegistroComuni.h"

#include "db/Connection.h"

namespace editors {

bool codiceComuneRegistrato(db::Connection& general, const QString& codice) {
    return general
               .scalar(QStringLiteral("SELECT COUNT(*) FROM rs_comuniQ WHERE Codice = ?"), {codice})
               .toInt() > 0;
}

} // namespace editors
