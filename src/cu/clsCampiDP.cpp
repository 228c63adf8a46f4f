/*
 * Reads the payroll item definitions of one agent. Init loads the agent's z_CampiDP rows and the
 * general T_CampiDP rows, both ordered by IDDP. A condition can narrow the agent's rows, with its
 * parameters after the agent code. TipoDP runs its own query and does not depend on Init.
 */
#include "cu/clsCampiDP.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"

namespace cu {

clsCampiDP::clsCampiDP(db::Connection& working, int erogante)
    : m_working(working), m_erogante(erogante) {}

void clsCampiDP::Init(const store::Condition& condizione) {
    QString sql = QStringLiteral("SELECT * FROM z_CampiDP WHERE CodErogante = ?");
    QVariantList values{m_erogante};
    if (!condizione.isEmpty()) {
        // The condition's placeholders follow the agent's, so its values are appended after the
        // agent code in the same order.
        sql += QStringLiteral(" AND ") + condizione.sql;
        values += condizione.values;
    }
    QSqlQuery own = m_working.query(sql + QStringLiteral(" ORDER BY IDDP"), values);
    m_campiErogante = RigaDati::tutte(own);
    QSqlQuery general =
        m_working.query(QStringLiteral("SELECT * FROM ") +
                        m_working.table(db::names::Generale, QStringLiteral("T_CampiDP")) +
                        QStringLiteral(" ORDER BY IDDP"));
    m_generali = RigaDati::tutte(general);
}

QString clsCampiDP::TipoDP(int code) {
    return db::nzText(m_working.scalar(
        QStringLiteral("SELECT Tipo FROM z_CampiDP WHERE CodErogante = ? AND IDDP = ?"),
        {m_erogante, code}));
}

} // namespace cu
