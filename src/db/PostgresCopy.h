#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

class QSqlDatabase;

namespace db::postgres {

// Appends `value` to a row of COPY's text format: \N for null, backslash escapes for the
// characters that separate fields and rows, the value's text as a bound parameter has it
// (see parameterValue).
void appendCopyValue(QByteArray& out, const QVariant& value);
// The rows in COPY's text format: fields separated by tabs, one row a line.
QByteArray copyText(const QList<QVariantList>& rows);

// A COPY the server refused.
struct CopyFailure {
    QString sqlState;
    QString message;
};

enum class CopyOutcome {
    Copied,
    Busy,  // the connection is still delivering a read: nothing was sent
    Failed // the server refused the rows (`failure` says why); the transaction is lost
};

// Runs `statement` (a COPY ... FROM STDIN, which other statements may follow) on the server
// connection of `database` and sends `data` through it. The connection is the one the driver
// uses, so the rows belong to the transaction under way.
CopyOutcome copyIn(QSqlDatabase& database, const QString& statement, const QByteArray& data,
                   CopyFailure& failure);

} // namespace db::postgres
