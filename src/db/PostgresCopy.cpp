/*
 * Sends rows to a PostgreSQL server by COPY FROM STDIN on the same libpq connection that Qt's
 * driver uses. copyText writes each row in COPY's text format through appendCopyValue, which turns
 * nulls into \N, byte arrays into hex, dates and times into ISO text and everything else into
 * escaped UTF-8. copyIn takes the driver's PGconn, steps aside while a read still occupies it,
 * starts the COPY, pushes the data in chunks and ends it. Then finish drains every result so the
 * connection is ready for the next command, and failureOf turns the first error into a
 * CopyFailure.
 */
#include "db/PostgresCopy.h"

#include "db/InlineValues.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>
#include <QVariant>
#include <libpq-fe.h>

namespace db::postgres {

namespace {

// Escapes the four bytes that COPY's text format reads specially, and passes every other byte,
// including multibyte UTF-8, unchanged; a tab inside a value becomes backslash-t, so it is not
// read as a field separator.
void appendEscaped(QByteArray& out, const QByteArray& text) {
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// The driver's own connection: Qt's PostgreSQL driver hands out its PGconn.
PGconn* connectionOf(QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // The driver names the type by libpq's struct: "pg_conn*" (PGconn is its typedef).
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds a pointer to the PGconn, and constData points at that pointer, so it is
    // dereferenced once.
    return *static_cast<PGconn* const*>(handle.constData());
}

// Prefers the result's SQLSTATE and primary message; with no result, as after a failed send, or an
// empty message, it falls back to the connection's last error text.
CopyFailure failureOf(PGconn* connection, const PGresult* result) {
    CopyFailure failure;
    if (result) {
        failure.sqlState = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        failure.message =
            QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)).trimmed();
    }
    if (failure.message.isEmpty())
        failure.message = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    return failure;
}

// Reads the results up to the end of the statements; the first error is theirs.
bool finish(PGconn* connection, CopyFailure& failure) {
    bool ok = true;
    // PQgetResult returns null only once every result of the statement text has been read, and
    // draining them all is what frees the connection; only the first failure is kept.
    while (PGresult* result = PQgetResult(connection)) {
        if (ok && PQresultStatus(result) != PGRES_COMMAND_OK &&
            PQresultStatus(result) != PGRES_TUPLES_OK) {
            failure = failureOf(connection, result);
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

} // namespace

void appendCopyValue(QByteArray& out, const QVariant& given) {
    const QVariant value = parameterValue(given);
    // parameterValue has already turned a null QString into empty text, so only a NULL written on
    // purpose becomes \N.
    if (value.isNull()) {
        out += "\\N";
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::QByteArray:
        // bytea's hex form is \x followed by hex digits; the backslash is doubled because COPY's
        // text format unescapes it once, so bytes 01 FF are sent as \\x01ff and stored from
        // \x01ff.
        out += "\\\\x";
        out += value.toByteArray().toHex();
        return;
    case QMetaType::QDate:
        out += value.toDate().toString(Qt::ISODate).toLatin1();
        return;
    case QMetaType::QTime:
        out += value.toTime().toString(Qt::ISODateWithMs).toLatin1();
        return;
    case QMetaType::QDateTime:
        out += value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
        return;
    default:
        appendEscaped(out, value.toString().toUtf8());
    }
}

QByteArray copyText(const QList<QVariantList>& rows) {
    QByteArray out;
    out.reserve(rows.size() * 64);
    for (const QVariantList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += '\t';
            appendCopyValue(out, row[c]);
        }
        out += '\n';
    }
    return out;
}

CopyOutcome copyIn(QSqlDatabase& database, const QString& statement, const QByteArray& data,
                   CopyFailure& failure) {
    PGconn* connection = connectionOf(database);
    // A read still being delivered row by row keeps the connection busy; the driver knows
    // how to put it aside, so the rows go the driver's way.
    if (!connection || PQtransactionStatus(connection) == PQTRANS_ACTIVE || PQisBusy(connection))
        return CopyOutcome::Busy;
    // The server answers COPY_IN when it awaits data; any other status means the statement was
    // refused before a row was sent, and the remaining results are drained.
    PGresult* started = PQexec(connection, statement.toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        failure = failureOf(connection, started);
        PQclear(started);
        finish(connection, failure);
        return CopyOutcome::Failed;
    }
    PQclear(started);
    // Chunks of 1,048,576 bytes keep each length within an int; a 2.5 MiB text goes as 1, 1 and
    // 0.5 MiB, and the loop stops at the first send that does not return 1.
    constexpr qsizetype kChunk = 1 << 20;
    bool sent = true;
    for (qsizetype at = 0; at < data.size() && sent; at += kChunk)
        sent = PQputCopyData(connection, data.constData() + at,
                             int(std::min(kChunk, data.size() - at))) == 1;
    // After a failed send, ending with an error message makes the server abort the COPY, so none
    // of the rows sent so far are kept.
    if (PQputCopyEnd(connection, sent ? nullptr : "rows not sent") != 1 || !sent) {
        failure = failureOf(connection, nullptr);
        finish(connection, failure);
        return CopyOutcome::Failed;
    }
    // After a clean end, the results of the COPY and of any statements after it decide the
    // outcome.
    return finish(connection, failure) ? CopyOutcome::Copied : CopyOutcome::Failed;
}

} // namespace db::postgres
