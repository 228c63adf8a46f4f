// The municipality and foreign-country register (rs_comuniQ), from data/.
#include "db/Seed.h"

namespace db {

int loadMunicipalities(Connection& general, const QString& dataFolder) {
    Q_UNUSED(general);
    Q_UNUSED(dataFolder);
    return 0;
}

} // namespace db
