#pragma once

#include "controlli/Rilievo.h"

#include <QList>

namespace db {
class Connection;
}

namespace controlli {

// Which declarations of the store are checked.
struct Dichiarazioni {
    bool cu = true;
    bool m770 = true;
};

// The content checks of the store before export: the same rules as on a file, on the CU
// certifications (MOD_CU) and the 770 quadri (MOD_770) of each agent, read one agent at a time;
// with the 770, the withholdings paid in quadro ST are set against those certified in the
// agent's CU. `working` holds the declarations, `general` the format table and the
// municipality register.
Risultato controllaArchivio(db::Connection& working, db::Connection& general,
                            const QList<int>& eroganti, Dichiarazioni dichiarazioni);

} // namespace controlli
