#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace editors {

// True when the municipality and foreign-country register (rs_comuniQ of the general
// database) holds the four-character code `codice`. A failing read raises the database error.
bool codiceComuneRegistrato(db::Connection& general, const QString& codice);

} // namespace editors
