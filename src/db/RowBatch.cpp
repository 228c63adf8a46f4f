#include "db/RowBatch.h"

#include "db/Connection.h"

#include <exception>

namespace db {

namespace {

// Rows a statement carries at most on a server; the statement texts are powers of two rows
// long, so that a handful of prepared statements write any number of rows.
constexpr int kRowsPerStatement = 512;
// Bound values a statement may carry on both backends (SQLite's limit is 32,766).
constexpr int kValuesPerStatement = 30000;
// Rows held before they are sent without waiting for the next statement.
constexpr qsizetype kRowsHeld = 4096;
// Rows from which a server takes them by COPY: below, the statement of rows is one round
// trip where COPY with its merge is two.
constexpr qsizetype kRowsForCopy = 16;

QString keyOf(const QVariantList& row, const QList<int>& columns) {
    QString key;
    for (int c : columns) {
        key += row[c].toString();
        key += QChar(0x1f);
    }
    return key;
}

} // namespace

RowBatch::RowBatch(Connection& connection, QString table, QStringList columns, QString tail,
                   QList<int> keyColumns, Replaces replaces)
    : m_connection(connection), m_table(std::move(table)), m_columns(std::move(columns)),
      m_tail(std::move(tail)), m_keyColumns(std::move(keyColumns)),
      m_replaces(std::move(replaces)) {
    m_connection.registerBatch(this);
}

RowBatch::~RowBatch() {
    try {
        // Leaving through an error, the transaction is going back: the rows go with it.
        if (std::uncaught_exceptions() > 0)
            discard();
        flush();
    } catch (const std::exception& error) {
        // The transaction must not commit without these rows: the connection refuses it.
        m_connection.batchFailed(error);
    }
    m_connection.unregisterBatch(this);
}

void RowBatch::add(QVariantList row) {
    // The embedded files take each row at once: a statement costs no round trip there, and
    // holding rows would only add work (and a prepared statement of hundreds of rows, memory).
    if (m_connection.dialect().type() == BackendType::Sqlite) {
        m_connection.executeHeld(statement(1), row);
        return;
    }
    m_connection.holdRowsOf(this);
    if (!m_keyColumns.isEmpty()) {
        const QString key = keyOf(row, m_keyColumns);
        const auto held = m_held.constFind(key);
        if (held != m_held.constEnd()) {
            QVariantList& old = m_rows[*held];
            if (!m_replaces || m_replaces(old, row))
                old = std::move(row);
            return;
        }
        m_held.insert(key, m_rows.size());
    }
    m_rows << std::move(row);
    if (m_connection.transactionDepth() == 0 || m_rows.size() >= kRowsHeld)
        flush();
}

void RowBatch::flush() {
    if (m_rows.isEmpty())
        return;
    const QList<QVariantList> rows = std::move(m_rows);
    m_rows.clear();
    m_held.clear();
    if (rows.size() >= kRowsForCopy && m_connection.copyHeld(m_table, m_columns, m_tail, rows))
        return;
    const int most = m_connection.dialect().type() == BackendType::Sqlite
                         ? 1
                         : std::max(1, std::min<int>(kRowsPerStatement,
                                                     kValuesPerStatement / int(m_columns.size())));
    qsizetype next = 0;
    while (next < rows.size()) {
        int count = 1;
        while (count * 2 <= most && count * 2 <= rows.size() - next)
            count *= 2;
        QVariantList values;
        values.reserve(count * m_columns.size());
        for (qsizetype r = next; r < next + count; ++r)
            values += rows[r];
        m_connection.executeHeld(statement(count), values);
        next += count;
    }
}

void RowBatch::discard() {
    m_rows.clear();
    m_held.clear();
}

QString RowBatch::statement(int rows) {
    QString& sql = m_statements[rows];
    if (sql.isEmpty()) {
        QString marks = QStringLiteral("(?");
        for (qsizetype c = 1; c < m_columns.size(); ++c)
            marks += QStringLiteral(", ?");
        marks += QLatin1Char(')');
        QStringList lists;
        for (int r = 0; r < rows; ++r)
            lists << marks;
        sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
              m_columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
              lists.join(QStringLiteral(", ")) + m_tail;
    }
    return sql;
}

RowBatch& RowBatches::of(const QString& table, const QStringList& columns) {
    std::unique_ptr<RowBatch>& batch =
        m_batches[table + QLatin1Char(' ') + columns.join(QLatin1Char(','))];
    if (!batch)
        batch = std::make_unique<RowBatch>(m_connection, table, columns);
    return *batch;
}

} // namespace db
