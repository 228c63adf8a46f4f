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
// The same rows read for a whole agent, one query a table; each takes the agent. On a server,
// where every query is a round trip, this is the floor of the reads.
QStringList agentPayrollReads();

// A mark of a table's rows: rows appended later are after it (the last row identifier of an
// embedded table; on a server, the transaction counter, which every later change passes).
qint64 appendMark(db::Connection& connection, const QString& table);

struct Rewrite {
    double seconds = 0; // the inserts and the commit only
    qint64 rows = 0;
};

// Writes again, in one transaction, the rows appended to `table` after `since` (an appendMark):
// they are read and deleted, untimed, and inserted back (with their identifiers on the embedded
// files), so the table ends as it was. The inserts are those of insertRows.
Rewrite rewriteAppended(db::Connection& connection, const QString& table, qint64 since);

// The rows written in the transaction under way, as insertRows writes them.
void sendRows(db::Connection& connection, const QString& table, const QStringList& columns,
              const QList<QVariantList>& rows);

// The same rows as QVariantLists written in one transaction; the seconds. On the embedded
// files with one prepared insert a row (a statement costs no round trip there); on a server
// by COPY, the fastest way to send rows there.
double insertRows(db::Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows);

// Writes `bytes` bytes to `path` one record-sized block at a time; the seconds.
double writeBytes(const QString& path, qint64 bytes);
// Reads the file one record-sized block at a time; the seconds.
double readBytes(const QString& path);
// Reads the file one record at a time and decodes each record into text; the seconds.
double readText(const QString& path);

} // namespace bench
