#pragma once

#include "db/BackendConfig.h"

#include <QMap>
#include <QString>

namespace db {

class Connection;

// Creates and upgrades the schema of every database of a backend: whatever table, column or
// index of the declarations is missing is created, so a later declaration reaches databases
// made before it. Each database records its version in `A_Versione`; a database of a newer
// version than the program is refused.
class Schema {
public:
    // The version this program writes: the highest `since` of the declarations.
    static int currentVersion();

    // Creates missing databases, tables, columns and indexes in one transaction; returns
    // the number of objects created (0 when everything was already there).
    static int createOrUpgrade(const BackendConfig& config);

    // The recorded version of each database (0 when it has none).
    static QMap<QString, int> versions(Connection& connection);

    static bool tableExists(Connection& connection, const QString& database, const QString& table);
};

} // namespace db
