#pragma once

#include "controlli/ControlliArchivio.h"

namespace base {
class Ui;
}

namespace controlli {

// Before an electronic file is written: the content checks of the agents' declarations and,
// when the Agency would refuse something, the question whether to write the file all the
// same, naming the first refusals. True to write (always when nothing would be refused).
bool confermaScrittura(db::Connection& working, db::Connection& general, const QList<int>& eroganti,
                       Dichiarazioni dichiarazioni, base::Ui& ui);

} // namespace controlli
