// The format table of the field codes (MOD_770_T, MOD_TabellaFormato), from data/.
#include "db/Seed.h"

namespace db {

int loadFormatTable(Connection& general, const QString& dataFolder) {
    Q_UNUSED(general);
    Q_UNUSED(dataFolder);
    return 0;
}

} // namespace db
