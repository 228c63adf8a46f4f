#pragma once

#include <QString>
#include <QVariantList>

class QSqlDriver;

namespace db {

// A value as a statement takes it: a null QString is the empty text (a NULL is written only
// on purpose, as an invalid QVariant).
QVariant parameterValue(const QVariant& value);

// `sql` with each `?` outside quotes replaced by the literal of its value, as the driver
// writes a literal (quoted and escaped by the driver's own rules). Qt's PostgreSQL driver
// sends the values of a prepared statement the same way, as literals of an EXECUTE; a
// statement run once then costs one round trip instead of three (prepare, execute, release).
// The values are taken as parameterValue says.
// Throws DbError when the markers and the values do not match in number.
QString inlineValues(const QString& sql, const QVariantList& values, const QSqlDriver& driver);

} // namespace db
