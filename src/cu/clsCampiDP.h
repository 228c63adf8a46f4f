#pragma once

#include "cu/RigaDati.h"
#include "store/FieldRow.h"

namespace db {
class Connection;
}

namespace cu {

// The payroll item definitions: the agent's own (z_CampiDP, working database) and the
// general ones (T_CampiDP, general database).
class clsCampiDP {
public:
    clsCampiDP(db::Connection& working, int erogante);

    // Reads both sets; `condizione` restricts the agent's definitions (code text with "?").
    void Init(const store::Condition& condizione = {});
    const QList<RigaDati>& CampiErogante() const { return m_campiErogante; }
    const QList<RigaDati>& CampiGenerali() const { return m_generali; }
    // The `Tipo` of one of the agent's items; empty when it has no definition.
    QString TipoDP(int code);

private:
    db::Connection& m_working;
    int m_erogante;
    QList<RigaDati> m_campiErogante;
    QList<RigaDati> m_generali;
};

} // namespace cu
