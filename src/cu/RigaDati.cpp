/*
 * Builds rows from query records with every field name lower-cased. Lookups lower-case the name
 * too, so case does not matter. importoDi and dataDi turn raw database values into amounts and
 * "dd/mm/yyyy" texts.
 */
#include "cu/RigaDati.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cu {

RigaDati RigaDati::corrente(const QSqlQuery& query) {
    RigaDati row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.m_values.insert(record.fieldName(i).toLower(), record.value(i));
    return row;
}

QList<RigaDati> RigaDati::tutte(QSqlQuery& query) {
    QList<RigaDati> rows;
    while (query.next())
        rows << corrente(query);
    return rows;
}

QVariant RigaDati::valore(const QString& column) const {
    return m_values.value(column.toLower());
}

QString RigaDati::testo(const QString& column) const {
    const QVariant v = valore(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 RigaDati::intero(const QString& column) const {
    // This goes through the amount conversion, so a non-numeric text throws here as well.
    return importo(column).toInt64();
}

base::Importo RigaDati::importo(const QString& column) const {
    return importoDi(valore(column));
}

QString RigaDati::data(const QString& column) const {
    return dataDi(valore(column));
}

void RigaDati::imposta(const QString& column, const QVariant& value) {
    m_values.insert(column.toLower(), value);
}

base::Importo importoDi(const QVariant& value) {
    if (value.isNull())
        return {};
    const QString text = value.toString().trimmed();
    // A blank text counts as 0, like null, before the parser could reject it.
    if (text.isEmpty())
        return {};
    const auto n = base::parseDatabaseNumber(text);
    if (!n)
        throw base::AppError(13, QStringLiteral("Type mismatch"));
    return *n;
}

QString dataDi(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return base::formatDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return base::formatDate(value.toDateTime().date());
    const QString text = value.toString().trimmed();
    // The first ten characters are tried as an ISO date, so "2016-12-31 00:00:00" gives
    // "31/12/2016". Other texts go to the Italian date parser, and an unparsable one gives the
    // empty text.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    if (iso.isValid())
        return base::formatDate(iso);
    const auto d = base::parseDate(text);
    return d ? base::formatDate(*d) : QString();
}

} // namespace cu
