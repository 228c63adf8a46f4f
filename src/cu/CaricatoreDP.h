#pragma once

#include "cu/ValoriDP.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>
#include <optional>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

// Where the payroll values come from.
enum class FonteDP {
    Periodo = 0,   // z_TestiDP_Per, z_NumDP_Per
    Elaborati = 1, // z_TestiDP_Ela, z_NumDP_Ela
    Variazioni = 2 // z_VarDP
};

// Loads the payroll values of the employees of one agent into a ValoriDP vector. The agent's
// item types above 2000 are read once and kept for every employee, and so are the rows of a
// value table: one query for all of the agent's employees instead of one an employee (on a
// server every query is a round trip).
class CaricatoreDP {
public:
    CaricatoreDP(db::Connection& working, base::Ui& ui, int erogante);

    // Prepares every slot and fills the employee's values, one query per value table. A
    // database error, a code outside 101-3000 or a number that is not one ends the loading
    // with the standard report; the answer is then false and the slots keep what was loaded.
    bool CaricaDPGenPLUS(int dipendente, int fonte, ValoriDP& valori);

private:
    void carica(int dipendente, int fonte, ValoriDP& valori);
    void leggi(const QString& table, int dipendente, bool numeri, ValoriDP& valori);

    // The code and value of a table's row.
    using Righe = QList<QPair<int, QVariant>>;
    const Righe& righe(const QString& table, int dipendente);

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_erogante;
    std::optional<QHash<int, QString>> m_tipi;
    QHash<QString, QHash<int, Righe>> m_tabelle; // table -> employee -> rows
};

} // namespace cu
