#include "db/InlineValues.h"

#include "db/DbError.h"

#include <QSqlDriver>
#include <QSqlField>

namespace db {

namespace {

QString literal(const QVariant& given, const QSqlDriver& driver) {
    const QVariant value = parameterValue(given);
    QSqlField field(QString(), value.metaType());
    field.setValue(value);
    const QString text = driver.formatValue(field);
    // A negative number after a minus sign would open a comment ("--").
    if (text.startsWith(QLatin1Char('-')))
        return QLatin1Char('(') + text + QLatin1Char(')');
    return text;
}

DbError mismatch(qsizetype markers, qsizetype values) {
    return DbError(
        kGenericDbErrorNumber,
        QStringLiteral("L'istruzione ha %1 segnaposti e %2 valori").arg(markers).arg(values));
}

} // namespace

QVariant parameterValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

QString inlineValues(const QString& sql, const QVariantList& values, const QSqlDriver& driver) {
    QString out;
    out.reserve(sql.size() + values.size() * 8);
    qsizetype next = 0;
    QChar quote; // the quote of the text or name being read, or none
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            // A doubled quote inside reads as the quote closing and opening again.
            if (c == quote)
                quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            if (next >= values.size())
                throw mismatch(next + 1, values.size());
            out += literal(values[next++], driver);
        } else {
            out += c;
        }
    }
    if (next != values.size())
        throw mismatch(next, values.size());
    return out;
}

} // namespace db
