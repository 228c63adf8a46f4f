#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

namespace db {

class Connection;

// Rows of one table held back inside a transaction and sent together: on a server every
// statement is a round trip, and an import writes tens of rows a payee. There the rows go by
// COPY (through a staging table when a conflict clause decides what an existing row becomes),
// a handful of rows, or rows while a read holds the connection, as statements of a few hundred
// rows. The connection sends the held rows before any statement that names their table (so
// every read sees them), before a commit, and forgets them on a rollback. Outside a
// transaction, and on the embedded files, a row is written at once.
class RowBatch {
public:
    // Whether a row with the key of one already held replaces it (`held`, `incoming`).
    using Replaces = std::function<bool(const QVariantList& held, const QVariantList& incoming)>;

    // `tail` follows the lists of values (a conflict clause). With `keyColumns` a row whose
    // key is already held is merged into that row as `replaces` says, as two statements one
    // after the other would have left it: a statement may not touch one row twice.
    RowBatch(Connection& connection, QString table, QStringList columns, QString tail = {},
             QList<int> keyColumns = {}, Replaces replaces = {});
    ~RowBatch();
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    void add(QVariantList row);
    // Sends the held rows; a failing statement throws DbError and drops them.
    void flush();
    void discard();
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QString& table() const { return m_table; }

private:
    QString statement(int rows);

    Connection& m_connection;
    const QString m_table;
    const QStringList m_columns;
    const QString m_tail;
    const QList<int> m_keyColumns;
    const Replaces m_replaces;
    QList<QVariantList> m_rows;
    QHash<QString, qsizetype> m_held; // key of a held row -> its place in m_rows
    QHash<int, QString> m_statements;
};

// The batches of one piece of work, one for each table and column list, made on first use.
class RowBatches {
public:
    explicit RowBatches(Connection& connection) : m_connection(connection) {}
    RowBatch& of(const QString& table, const QStringList& columns);
    // Sends what the batches hold (see ~RowBatch) and forgets them.
    void clear() { m_batches.clear(); }

private:
    Connection& m_connection;
    std::map<QString, std::unique_ptr<RowBatch>> m_batches;
};

} // namespace db
