#pragma once

#include "base/Importo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class QSqlQuery;

namespace cu {

// One row of a register read with "SELECT *": columns are found whatever the case of their
// name, as the payroll suite's registers spell them differently from one query to the next.
// A missing or null column reads as the empty text or 0.
class RigaDati {
public:
    RigaDati() = default;
    // The current row of `query`.
    static RigaDati corrente(const QSqlQuery& query);
    // Every row of `query`.
    static QList<RigaDati> tutte(QSqlQuery& query);

    bool vuota() const { return m_values.isEmpty(); }
    QVariant valore(const QString& column) const;
    QString testo(const QString& column) const;
    qint64 intero(const QString& column) const;
    // A column that must hold a number; a text that is not one throws a type mismatch.
    base::Importo importo(const QString& column) const;
    // "dd/mm/yyyy" when the column holds a date (a date value, "yyyy-mm-dd" or "dd/mm/yyyy"),
    // otherwise the empty text.
    QString data(const QString& column) const;

    void imposta(const QString& column, const QVariant& value);

private:
    QHash<QString, QVariant> m_values;
};

// A database value that must be a number: null is 0; a text that is not a number throws
// AppError 13 "Type mismatch".
base::Importo importoDi(const QVariant& value);
// A database value as "dd/mm/yyyy", or the empty text when it is not a date.
QString dataDi(const QVariant& value);

} // namespace cu
