#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
}

// The floors the benchmarks compare with: the same rows read and written, or the same bytes
// read and written, with nothing of the product's logic in between.
namespace bench {

// The seconds `work` takes.
double seconds(const std::function<void()>& work);

// Runs every statement of `sqls` once for each key of `keys` (the values bound to its
// placeholders) with statements prepared once, and touches every value read. Returns the
// number of rows read.
qint64 readRows(db::Connection& connection, const QStringList& sqls,
                const QList<QVariantList>& keys);

// The reads of one employee's payroll that the employee-income import cannot do without; each
// takes the agent and the employee code.
QStringList employeePayrollReads();

// The last row identifier of an embedded table: rows appended later have larger ones.
qint64 lastRowId(db::Connection& connection, const QString& table);

struct Rewrite {
    double seconds = 0; // the inserts and the commit only
    qint64 rows = 0;
};

// Writes again, with one plain prepared insert a row in one transaction, the rows appended to
// `table` (an embedded one) after row `since`: they are read and deleted a slice at a time,
// untimed, and inserted back with their identifiers, so the table ends as it was.
Rewrite rewriteAppended(db::Connection& connection, const QString& table, qint64 since);

// The same rows as QVariantLists written with one prepared insert a row; the seconds.
double insertRows(db::Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows);

// Writes `bytes` bytes to `path` one record-sized block at a time; the seconds.
double writeBytes(const QString& path, qint64 bytes);
// Reads the file one record-sized block at a time; the seconds.
double readBytes(const QString& path);
// Reads the file one record at a time and decodes each record into text; the seconds.
double readText(const QString& path);

} // namespace bench
