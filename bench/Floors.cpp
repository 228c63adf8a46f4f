#include "Floors.h"

#include "base/Windows1252.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "telematico/Record.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace bench {

namespace {

constexpr int kSlice = 20000;

QSqlQuery prepared(db::Connection& connection, const QString& sql) {
    QSqlQuery q(connection.raw());
    q.setForwardOnly(true);
    q.prepare(sql);
    return q;
}

QString insertStatement(const QString& table, const QStringList& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

void insertAll(QSqlQuery& insert, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            insert.bindValue(int(i), row[i]);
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
    QList<QSqlQuery> queries;
    for (const QString& sql : sqls)
        queries << prepared(connection, sql);
    qint64 rows = 0;
    for (const QVariantList& key : keys) {
        for (QSqlQuery& q : queries) {
            for (qsizetype i = 0; i < key.size(); ++i)
                q.bindValue(int(i), key[i]);
            q.exec();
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

qint64 lastRowId(db::Connection& connection, const QString& table) {
    return db::nzInt(connection.scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + table));
}

Rewrite rewriteAppended(db::Connection& connection, const QString& table, qint64 since) {
    Rewrite result;
    QElapsedTimer timer;
    db::Transaction transaction(connection);
    QSqlQuery insert;
    bool prepared_ = false;
    for (qint64 from = since;;) {
        QList<QVariantList> rows;
        QStringList columns;
        {
            QSqlQuery q = connection.query(QStringLiteral("SELECT rowid, * FROM ") + table +
                                               QStringLiteral(" WHERE rowid > ? ORDER BY rowid "
                                                              "LIMIT %1")
                                                   .arg(kSlice),
                                           {from});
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
        if (rows.isEmpty())
            break;
        const qint64 to = rows.last().first().toLongLong();
        connection.execute(QStringLiteral("DELETE FROM ") + table +
                               QStringLiteral(" WHERE rowid > ? AND rowid <= ?"),
                           {from, to});
        timer.start();
        if (!prepared_) {
            columns.first() = QStringLiteral("rowid");
            insert = prepared(connection, insertStatement(table, columns));
            prepared_ = true;
        }
        insertAll(insert, rows);
        result.seconds += double(timer.nsecsElapsed()) / 1e9;
        result.rows += rows.size();
        from = to;
    }
    timer.start();
    transaction.commit();
    result.seconds += double(timer.nsecsElapsed()) / 1e9;
    return result;
}

double insertRows(db::Connection& connection, const QString& table, const QStringList& columns,
                  const QList<QVariantList>& rows) {
    return seconds([&] {
        db::Transaction transaction(connection);
        QSqlQuery insert = prepared(connection, insertStatement(table, columns));
        insertAll(insert, rows);
        transaction.commit();
    });
}

double writeBytes(const QString& path, qint64 bytes) {
    return seconds([&] {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const telematico::Record record;
        for (qint64 written = 0; written < bytes; written += telematico::kRecordLength)
            file.write(record.data(), telematico::kRecordLength);
    });
}

double readBytes(const QString& path) {
    return seconds([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        char block[telematico::kRecordLength];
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
    return characters >= 0 ? elapsed : 0;
}

} // namespace bench
