#include "telematico/PayeeRows.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QSqlError>

namespace telematico {

PayeeRows::PayeeRows(db::Connection& working) : m_working(working), m_query(working.raw()) {}

namespace {

void place(PayeeRows::Rows& rows, const store::FieldRow& row) {
    if (row.campo.startsWith(QLatin1String("DA")))
        rows.registerData << row;
    else if (row.campo.startsWith(QLatin1Char('D')))
        rows.employeeIncome << row;
    else if (row.campo.startsWith(QLatin1String("AU")))
        rows.selfEmployment << row;
}

} // namespace

void PayeeRows::beginStream(int erogante, bool selfEmployment, const QStringList& payees) {
    const db::Dialect& d = m_working.dialect();
    const QString two = d.left(QStringLiteral("Campo"), 2);
    const QString agentRows = QStringLiteral("Anno = ? AND CodErogante = ? AND Tipo = ?");
    const QVariantList agentValues{store::kAnno, erogante, QStringLiteral("C")};
    // The self-employed (the payees the file lists, those with a heading of a self-employment
    // sheet) with their register sheets: the agent's employees have register sheets too, and
    // the file wants none of them here. Read a payee at a time through the key, not by
    // sifting every row of the agent.
    const QString kind =
        selfEmployment ? QString(two +
                                 QStringLiteral(" IN ('AU', 'DA') AND CodFisc IN (SELECT CodFisc "
                                                "FROM MOD_CU WHERE ") +
                                 agentRows + QStringLiteral(" AND Campo = 'AU000000')"))
                       : QString(d.left(QStringLiteral("Campo"), 1) + QStringLiteral(" = 'D'"));
    // A certification's rows are all of Bis 0; naming Bis lets the key give the order.
    m_stream = m_working.queryWhole(
        QStringLiteral("SELECT CodFisc, Modulo, Campo, Valore, Note FROM MOD_CU WHERE ") +
            agentRows + QStringLiteral(" AND ") + kind +
            QStringLiteral(" ORDER BY CodFisc, Modulo, Bis, Campo"),
        selfEmployment ? agentValues + agentValues : agentValues);
    m_wanted = QSet<QString>(payees.cbegin(), payees.cend());
    m_streamAgent = erogante;
    m_streaming = true;
    m_next = {};
    m_next.codErogante = erogante;
    m_next.tipo = QStringLiteral("C");
    advance();
}

void PayeeRows::endStream() {
    m_streaming = false;
    m_stream = QSqlQuery();
    m_wanted.clear();
}

void PayeeRows::advance() {
    m_streamHasRow = m_stream.next();
    if (!m_streamHasRow)
        return;
    m_next.payee = db::nzText(m_stream.value(0));
    m_next.modulo = m_stream.value(1).toInt();
    m_next.campo = db::nzText(m_stream.value(2));
    m_next.valore = db::nzText(m_stream.value(3));
    m_next.note = db::nzText(m_stream.value(4));
}

PayeeRows::Rows PayeeRows::take(const QString& codFisc) {
    Rows rows;
    // Rows of payees outside the list are passed over; a listed payee other than this one
    // means this one has no rows (both come in the same order).
    while (m_streamHasRow && m_next.payee != codFisc) {
        if (m_wanted.contains(m_next.payee))
            return rows;
        advance();
    }
    while (m_streamHasRow && m_next.payee == codFisc) {
        place(rows, m_next);
        advance();
    }
    return rows;
}

PayeeRows::Rows PayeeRows::read(int erogante, const QString& codFisc) {
    if (m_streaming && erogante == m_streamAgent && m_wanted.contains(codFisc))
        return take(codFisc);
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
        place(rows, row);
    }
    m_query.finish();
    return rows;
}

} // namespace telematico
