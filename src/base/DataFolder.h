#pragma once

#include <QString>

namespace base {

// The folder of the program's own data files (seed data, report definitions): the
// environment variable SOSTITUTO_DATA_DIR when set, otherwise the data/ folder of the source
// tree the program was built from.
QString programDataFolder();

} // namespace base
