/*
 * Turns a Qt SQL error into the DbError the error report shows: a numeric code and a readable
 * description.
 */
#include "db/DbError.h"

#include <QSqlError>

namespace db {

DbError DbError::from(const QSqlError& error) {
    bool numeric = false;
    int number = error.nativeErrorCode().toInt(&numeric);
    // A non-numeric or zero code becomes kGenericDbErrorNumber; a non-numeric code is kept as the
    // description's prefix.
    if (!numeric || number == 0)
        number = kGenericDbErrorNumber;
    QString description = error.databaseText().trimmed();
    if (description.isEmpty())
        description = error.driverText().trimmed();
    if (!numeric && !error.nativeErrorCode().isEmpty())
        description = error.nativeErrorCode() + QStringLiteral(": ") + description;
    return DbError(number, description);
}

} // namespace db
