#include "db/Dialect.h"

#include "db/DatabaseNames.h"

#include <algorithm>

namespace db {

QString Dialect::startsWith(const QString& column, const QString& code) const {
    return left(column, int(code.size())) + QStringLiteral(" = ?");
}

QVariantList Dialect::prefixValues(const QString& code) const {
    return {code};
}

QString Dialect::substring(const QString& expr, int start, int count) const {
    return QStringLiteral("substr(%1, %2, %3)").arg(expr).arg(start).arg(count);
}

QString Dialect::substringFrom(const QString& expr, int start) const {
    return QStringLiteral("substr(%1, %2)").arg(expr).arg(start);
}

QString Dialect::concat(const QStringList& parts) const {
    return parts.join(QStringLiteral(" || "));
}

QString Dialect::isNull(const QString& expr, const QString& defaultExpr) const {
    return QStringLiteral("COALESCE(%1, %2)").arg(expr, defaultExpr);
}

QString Dialect::limit(int rows) const {
    return QStringLiteral(" LIMIT %1").arg(rows);
}

QString Dialect::procedureCall(const QString& ownDatabase, const QString& procedure,
                               int argumentCount) const {
    QStringList marks;
    for (int i = 0; i < argumentCount; ++i)
        marks << QStringLiteral("?");
    if (procedure == QLatin1String("IN_RegistroEventi")) {
        // The suite's event register procedure; on our backends it is a plain insert. The
        // database marker is the optional seventh argument.
        const QString columns = argumentCount >= 7
                                    ? QStringLiteral("IDUtente, Evento, Descrizione, Programma, "
                                                     "Dettaglio, Numero, DatabaseMarker, Ora")
                                    : QStringLiteral("IDUtente, Evento, Descrizione, Programma, "
                                                     "Dettaglio, Numero, Ora");
        return QStringLiteral("INSERT INTO ") +
               qualified(ownDatabase, names::Generale, QStringLiteral("A_RegistroEventi")) +
               QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") +
               marks.join(QStringLiteral(", ")) + QStringLiteral(", CURRENT_TIMESTAMP)");
    }
    if (procedure == QLatin1String("RS_IndirizzoCorrente")) {
        // The suite's current-address procedure (agent, employee, date): the address row of
        // the history valid on that date, the latest one when periods overlap.
        const QString date = type() == BackendType::Postgres ? QStringLiteral("CAST(? AS date)")
                                                             : QStringLiteral("?");
        return QStringLiteral("SELECT z.* FROM (SELECT ? AS pe, ? AS pd, ") + date +
               QStringLiteral(" AS pdata) p INNER JOIN z_Indirizzi z ON z.CodErogante = "
                              "CAST(p.pe AS integer) AND z.CodDipendente = CAST(p.pd AS integer) "
                              "AND z.DataInizio <= p.pdata AND (z.DataFine IS NULL OR "
                              "z.DataFine >= p.pdata) ORDER BY z.DataInizio DESC") +
               limit(1);
    }
    return QStringLiteral("SELECT * FROM ") + procedure + QStringLiteral("(") +
           marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

std::unique_ptr<Dialect> Dialect::create(BackendType type) {
    if (type == BackendType::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

// --- SQLite: one file per database, the others attached under their names.

QString SqliteDialect::qualified(const QString& ownDatabase, const QString& database,
                                 const QString& table) const {
    if (database.isEmpty() || database.compare(ownDatabase, Qt::CaseInsensitive) == 0)
        return table;
    return database + QLatin1Char('.') + table;
}

QString SqliteDialect::left(const QString& expr, int count) const {
    return QStringLiteral("substr(%1, 1, %2)").arg(expr).arg(count);
}

QString SqliteDialect::zeroPadded(const QString& intExpr, int width) const {
    return QStringLiteral("printf('%0") + QString::number(width) + QStringLiteral("d', ") +
           intExpr + QLatin1Char(')');
}

QString SqliteDialect::year(const QString& dateExpr) const {
    return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(dateExpr);
}

QString SqliteDialect::beginTransaction() const {
    // Taking the write lock at once avoids the deadlock of two readers upgrading together;
    // the busy timeout then makes the second writer wait instead of failing.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::columnType(ColumnType type) const {
    switch (type) {
    case ColumnType::Int:
    case ColumnType::BigInt:
    case ColumnType::Bit:
        return QStringLiteral("INTEGER");
    case ColumnType::Decimal: // kept as exact text, never as a binary REAL
    case ColumnType::Text:
    case ColumnType::Date:
    case ColumnType::DateTime:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// --- PostgreSQL: one schema per database.

QString PostgresDialect::qualified(const QString&, const QString& database,
                                   const QString& table) const {
    if (database.isEmpty())
        return table;
    return database.toLower() + QLatin1Char('.') + table;
}

QString PostgresDialect::left(const QString& expr, int count) const {
    return QStringLiteral("left(%1, %2)").arg(expr).arg(count);
}

namespace {

// Capitals and digits sort the same way under any collation: every text that begins with
// such a code sorts from the code up to the code with its last character the next one (a Z or
// a 9 last would need a punctuation mark there, which collations may pass over).
bool isRangeCode(const QString& code) {
    const auto alphanumeric = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    };
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), alphanumeric) &&
           code.back() != QLatin1Char('Z') && code.back() != QLatin1Char('9');
}

} // namespace

QString PostgresDialect::startsWith(const QString& column, const QString& code) const {
    if (!isRangeCode(code))
        return Dialect::startsWith(column, code);
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
}

QVariantList PostgresDialect::prefixValues(const QString& code) const {
    if (!isRangeCode(code))
        return Dialect::prefixValues(code);
    QString next = code;
    next.back() = QChar(next.back().unicode() + 1);
    return {code, next};
}

QString PostgresDialect::zeroPadded(const QString& intExpr, int width) const {
    return QStringLiteral("lpad(CAST(%1 AS text), %2, '0')").arg(intExpr).arg(width);
}

QString PostgresDialect::year(const QString& dateExpr) const {
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(dateExpr);
}

QString PostgresDialect::beginTransaction() const {
    return QStringLiteral("BEGIN");
}

QString PostgresDialect::columnType(ColumnType type) const {
    switch (type) {
    case ColumnType::Int:
        return QStringLiteral("integer");
    case ColumnType::BigInt:
        return QStringLiteral("bigint");
    case ColumnType::Bit:
        return QStringLiteral("smallint");
    case ColumnType::Decimal:
        return QStringLiteral("numeric");
    case ColumnType::Text:
        return QStringLiteral("text");
    case ColumnType::Date:
        return QStringLiteral("date");
    case ColumnType::DateTime:
        return QStringLiteral("timestamp");
    }
    return QStringLiteral("text");
}

} // namespace db
