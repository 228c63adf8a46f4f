#pragma once

#include <QString>

namespace base {
class Ui;
}

namespace telematico {

// Certifications compiled in a working database other than ZFWCUD (the current payroll, a
// temporary copy) are provisional: before their electronic file is written the user is warned
// and asked whether to go on. True to go on (always for ZFWCUD, where nothing is asked).
bool confirmCUExport(base::Ui& ui, const QString& workingDatabase);

} // namespace telematico
