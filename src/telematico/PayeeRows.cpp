#include "telematico/PayeeRows.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QSqlError>

namespace telematico {

PayeeRows::PayeeRows(db::Connection& working) : m_working(working), m_query(working.raw()) {}

PayeeRows::Rows PayeeRows::read(int erogante, const QString& codFisc) {
    if (!m_prepared) {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(QStringLiteral(
                "SELECT Modulo, Campo, Valore, Note FROM MOD_CU WHERE Anno = ? AND "
                "CodErogante = ? AND CodFisc = ? AND Tipo = ? ORDER BY Modulo, Campo")))
            throw db::DbError::from(m_query.lastError());
        m_prepared = true;
    }
    m_query.bindValue(0, store::kAnno);
    m_query.bindValue(1, erogante);
    m_query.bindValue(2, codFisc);
    m_query.bindValue(3, QStringLiteral("C"));
    if (!m_query.exec())
        throw db::DbError::from(m_query.lastError());
    Rows rows;
    store::FieldRow row;
    row.codErogante = erogante;
    row.payee = codFisc;
    row.tipo = QStringLiteral("C");
    while (m_query.next()) {
        row.modulo = m_query.value(0).toInt();
        row.campo = db::nzText(m_query.value(1));
        row.valore = db::nzText(m_query.value(2));
        row.note = db::nzText(m_query.value(3));
        if (row.campo.startsWith(QLatin1String("DA")))
            rows.registerData << row;
        else if (row.campo.startsWith(QLatin1Char('D')))
            rows.employeeIncome << row;
        else if (row.campo.startsWith(QLatin1String("AU")))
            rows.selfEmployment << row;
    }
    m_query.finish();
    return rows;
}

} // namespace telematico
