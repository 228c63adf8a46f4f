/*
 * These are the floors the benchmarks measure against: plain statements that read and write the
 * same rows with no product logic in between. Reads prepare each statement once and fetch every
 * value. On the embedded files, writes use one prepared insert per row. On a server, writes go by
 * COPY, or by multi-row inserts when COPY does not run. rewriteAppended pairs with appendMark:
 * take the mark before the product writes, then rewrite what came after it, so the table ends as
 * it was.
 */
#include "Floors.h"

#include "base/Windows1252.h"
#include "db/Connection.h"
#include "db/InlineValues.h"
#include "db/Transaction.h"
#include "telematico/Record.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace bench {

namespace {

// This is the number of rows rewriteAppended reads, deletes and reinserts per pass on the embedded
// files, which keeps memory bounded by the slice rather than the table.
constexpr int kSlice = 20000;
// Rows a server floor statement carries (at most 65,535 bound values a statement).
constexpr int kServerRows = 1000;

bool onServer(db::Connection& connection) {
    return connection.dialect().type() == db::BackendType::Postgres;
}

QSqlQuery prepared(db::Connection& connection, const QString& sql) {
    QSqlQuery q(connection.raw());
    // Forward-only has to be set before the statement runs; the rows can then be read only once,
    // in order.
    q.setForwardOnly(true);
    q.prepare(sql);
    return q;
}

// For columns {A, B} and rows 2 this gives "INSERT INTO t (A, B) VALUES (?, ?), (?, ?)".
QString insertStatement(const QString& table, const QStringList& columns, qsizetype rows = 1) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString list = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList lists;
    for (qsizetype r = 0; r < rows; ++r)
        lists << list;
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
           lists.join(QStringLiteral(", "));
}

// Each row binds positions 0 to its size minus one on the same prepared statement, so every row
// must have the columns of the statement in order.
void insertAll(QSqlQuery& insert, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            insert.bindValue(int(i), row[i]);
        insert.exec();
    }
}

// The rows by COPY, or with statements of kServerRows rows when COPY cannot run.
void insertMany(db::Connection& connection, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows) {
    // The fastest way onto a server is COPY; inserts of many rows a statement if it cannot run.
    if (connection.copyHeld(table, columns, QString(), rows))
        return;
    // Full batches reuse one statement prepared on first need. Only a shorter last batch prepares
    // its own: 2,500 rows run as 1,000, 1,000 (same statement) and then 500.
    QSqlQuery full;
    bool fullPrepared = false;
    for (qsizetype from = 0; from < rows.size(); from += kServerRows) {
        const qsizetype count = std::min<qsizetype>(kServerRows, rows.size() - from);
        QSqlQuery part;
        if (count < kServerRows)
            part = prepared(connection, insertStatement(table, columns, count));
        else if (!fullPrepared) {
            full = prepared(connection, insertStatement(table, columns, count));
            fullPrepared = true;
        }
        QSqlQuery& insert = count < kServerRows ? part : full;
        // Positions run on across the rows of a batch, so with 11 columns the third row's first
        // value goes to position 22.
        int at = 0;
        for (qsizetype r = from; r < from + count; ++r)
            for (const QVariant& value : rows[r])
                insert.bindValue(at++, value);
        insert.exec();
    }
}

} // namespace

double seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

qint64 readRows(db::Connection& connection, const QStringList& sqls,
                const QList<QVariantList>& keys) {
    // All statements are prepared before the first key, so the loop measures only binding, running
    // and fetching.
    QList<QSqlQuery> queries;
    for (const QString& sql : sqls)
        queries << prepared(connection, sql);
    qint64 rows = 0;
    for (const QVariantList& key : keys) {
        for (QSqlQuery& q : queries) {
            // As the program binds them: an empty text is no NULL (a floor that read nothing
            // would flatter every ratio).
            for (qsizetype i = 0; i < key.size(); ++i)
                q.bindValue(int(i), db::parameterValue(key[i]));
            q.exec();
            // Every column of every row is fetched, so the driver does the same value work the
            // program would.
            const int columns = q.record().count();
            while (q.next()) {
                for (int c = 0; c < columns; ++c)
                    q.value(c);
                ++rows;
            }
        }
    }
    return rows;
}

// Each query takes only the agent, so a whole agent's payroll costs five queries however many
// employees it has.
QStringList agentPayrollReads() {
    QStringList reads;
    for (const char* table : {"z_AnaDP", "z_NumDP_Ela", "z_TestiDP_Ela", "z_AnaFami", "Z_TabO1M"})
        reads << QStringLiteral("SELECT * FROM %1 WHERE CodErogante = ?").arg(table);
    return reads;
}

// Each query takes the agent and then the employee code, in that order.
QStringList employeePayrollReads() {
    return {
        QStringLiteral("SELECT * FROM z_AnaDP WHERE CodErogante = ? AND CodDipendente = ?"),
        QStringLiteral(
            "SELECT CodDP, ValoreDP FROM z_NumDP_Ela WHERE CodErogante = ? AND CodDipendente = ?"),
        QStringLiteral("SELECT CodDP, ValoreDP FROM z_TestiDP_Ela WHERE CodErogante = ? AND "
                       "CodDipendente = ?"),
        QStringLiteral("SELECT * FROM z_AnaFami WHERE CodErogante = ? AND CodDipendente = ? ORDER "
                       "BY Progr"),
        QStringLiteral("SELECT * FROM Z_TabO1M WHERE CodErogante = ? AND CodDipendente = ? ORDER "
                       "BY Nuri")};
}

qint64 appendMark(db::Connection& connection, const QString& table) {
    // Later transactions get larger identifiers, so rows they write carry an xmin above this mark.
    if (onServer(connection))
        return db::nzInt(connection.scalar(QStringLiteral("SELECT txid_current()")));
    // Rows appended later on the embedded files get rowids above the current maximum.
    return db::nzInt(connection.scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + table));
}

namespace {

// The column names and every row of a read.
void takeRows(QSqlQuery& q, QStringList& columns, QList<QVariantList>& rows) {
    // The column names are taken once from the result, before any row is fetched, and every row is
    // copied into memory.
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c)
        columns << record.fieldName(c);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < record.count(); ++c)
            row << q.value(c);
        rows << row;
    }
}

// On a server: the rows written by transactions after the mark (a fresh cluster's counter
// never wraps during a run).
Rewrite rewriteOnServer(db::Connection& connection, const QString& table, qint64 since) {
    // xmin cannot be compared with a bigint directly, so it goes through text. With a mark of 900,
    // rows written by transaction 901 or later are selected.
    const QString appended = QStringLiteral(" WHERE CAST(CAST(xmin AS text) AS bigint) > ?");
    QList<QVariantList> rows;
    QStringList columns;
    {
        QSqlQuery q =
            connection.query(QStringLiteral("SELECT * FROM ") + table + appended, {since});
        takeRows(q, columns, rows);
    }
    Rewrite result;
    // The read above runs before the transaction; the delete runs inside it but before the timer
    // starts.
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("DELETE FROM ") + table + appended, {since});
    // The commit is inside the timed work, because a commit on the server is part of what writing
    // costs.
    result.seconds = seconds([&] {
        insertMany(connection, table, columns, rows);
        transaction.commit();
    });
    result.rows = rows.size();
    return result;
}

} // namespace

Rewrite rewriteAppended(db::Connection& connection, const QString& table, qint64 since) {
    if (onServer(connection))
        return rewriteOnServer(connection, table, since);
    Rewrite result;
    QElapsedTimer timer;
    db::Transaction transaction(connection);
    QSqlQuery insert;
    bool prepared_ = false;
    // On each pass the next slice after `from` is read, deleted and reinserted. With since 100 and
    // 45,000 appended rows, the passes take 20,000, 20,000 and 5,000 rows, and an empty read ends
    // the loop.
    for (qint64 from = since;;) {
        QList<QVariantList> rows;
        QStringList columns;
        {
            QSqlQuery q = connection.query(QStringLiteral("SELECT rowid, * FROM ") + table +
                                               QStringLiteral(" WHERE rowid > ? ORDER BY rowid "
                                                              "LIMIT %1")
                                                   .arg(kSlice),
                                           {from});
            takeRows(q, columns, rows);
        }
        if (rows.isEmpty())
            break;
        // The first column is the rowid, so the last row of the slice bounds what is deleted.
        const qint64 to = rows.last().first().toLongLong();
        connection.execute(QStringLiteral("DELETE FROM ") + table +
                               QStringLiteral(" WHERE rowid > ? AND rowid <= ?"),
                           {from, to});
        // The timer restarts for each slice, so the reads and deletes stay out of result.seconds.
        timer.start();
        if (!prepared_) {
            // The first column is named rowid so the insert writes each identifier back.
            // Reinserted rows keep ids no greater than `to`, so the next read, above `to`, never
            // sees them again.
            columns.first() = QStringLiteral("rowid");
            // The insert is prepared from the first slice's columns and reused for the rest, since
            // every slice reads the same table.
            insert = prepared(connection, insertStatement(table, columns));
            prepared_ = true;
        }
        insertAll(insert, rows);
        result.seconds += double(timer.nsecsElapsed()) / 1e9;
        result.rows += rows.size();
        // The next slice starts after the last rowid just rewritten.
        from = to;
    }
    // The commit is timed as well and added to the insert time.
    timer.start();
    transaction.commit();
    result.seconds += double(timer.nsecsElapsed()) / 1e9;
    return result;
}

void sendRows(db::Connection& connection, const QString& table, const QStringList& columns,
              const QList<QVariantList>& rows) {
    // The caller holds the transaction; this only chooses the write path for the backend.
    if (onServer(connection)) {
        insertMany(connection, table, columns, rows);
    } else {
        QSqlQuery insert = prepared(connection, insertStatement(table, columns));
        insertAll(insert, rows);
    }
}

double insertRows(db::Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows) {
    return seconds([&] {
        // The transaction's begin and commit are inside the timed work.
        db::Transaction transaction(connection);
        sendRows(connection, table, columns, rows);
        transaction.commit();
    });
}

double writeBytes(const QString& path, qint64 bytes) {
    return seconds([&] {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const telematico::Record record;
        // Whole records are written until at least `bytes` are out, so 2.5 records' worth writes 3
        // records.
        for (qint64 written = 0; written < bytes; written += telematico::kRecordLength)
            file.write(record.data(), telematico::kRecordLength);
    });
}

double readBytes(const QString& path) {
    return seconds([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        char block[telematico::kRecordLength];
        // The loop stops when read returns 0 at the end of the file, or -1 on an error.
        while (file.read(block, telematico::kRecordLength) > 0) {
        }
    });
}

double readText(const QString& path) {
    qsizetype characters = 0;
    const double elapsed = seconds([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray block(telematico::kRecordLength, '\0');
        while (file.read(block.data(), telematico::kRecordLength) > 0)
            characters += base::decodeWindows1252(block).size();
    });
    // The count only grows from zero, so the elapsed seconds are always what is returned.
    return characters >= 0 ? elapsed : 0;
}

} // namespace bench
