/*
 * Returns the folder of the program's data files: a non-empty SOSTITUTO_DATA_DIR wins, otherwise
 * the SOSTITUTO_SOURCE_DATA_DIR literal.
 */
#include "base/DataFolder.h"

namespace base {

QString programDataFolder() {
    const QString fromEnvironment = qEnvironmentVariable("SOSTITUTO_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral(SOSTITUTO_SOURCE_DATA_DIR);
}

} // namespace base
