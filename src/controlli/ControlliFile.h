#pragma once

#include "controlli/Rilievo.h"

#include <QString>

namespace db {
class Connection;
}

namespace controlli {

// The content checks of a CU or 770 electronic file, in one pass that keeps one certification
// in memory at a time: the findings of the record frame (the whole-file check) are counted in,
// then every certification, frontispiece and quadro module goes through the rule table.
// `general` holds the format table and the municipality register.
Risultato controllaFile(const QString& path, db::Connection& general);

} // namespace controlli
