/*
 * Loads one employee's DP values for an agent into a ValoriDP, from the period, processed or
 * variation tables. Slot types are read once per loader from clsCampiDP (IDDP above 2000) and
 * prepare the ValoriDP before every load. Numbers and texts are then read in two passes, each
 * keeping only values whose slot type matches. Whole tables are cached per agent and grouped by
 * employee, so loading many employees queries each table once; dipendente 0 instead reads all of
 * the agent's rows, with no employee filter.
 */
#include "cu/CaricatoreDP.h"

#include "base/ErrorReport.h"
#include "cu/RigaDati.h"
#include "cu/clsCampiDP.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace cu {

namespace {

constexpr int kSubscriptOutOfRange = 9;

} // namespace

CaricatoreDP::CaricatoreDP(db::Connection& working, base::Ui& ui, int erogante)
    : m_working(working), m_ui(ui), m_erogante(erogante) {}

// Reports and returns false instead of throwing; valori may already be partly filled when that
// happens.
bool CaricatoreDP::CaricaDPGenPLUS(int dipendente, int fonte, ValoriDP& valori) {
    try {
        carica(dipendente, fonte, valori);
        return true;
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("CaricaDPGenPLUS"), base::ModuleKind::Modulo,
                          QStringLiteral("UtilDatabase"));
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("CaricaDPGenPLUS"), base::ModuleKind::Modulo,
                          QStringLiteral("UtilDatabase"));
    }
    return false;
}

void CaricatoreDP::carica(int dipendente, int fonte, ValoriDP& valori) {
    // Types are read once for the life of the loader, so later changes to clsCampiDP are not seen.
    if (!m_tipi) {
        clsCampiDP campi(m_working, m_erogante);
        campi.Init({QStringLiteral("IDDP > 2000"), {}});
        QHash<int, QString> tipi;
        for (const RigaDati& row : campi.CampiErogante())
            tipi.insert(int(row.intero(QStringLiteral("IDDP"))), row.testo(QStringLiteral("Tipo")));
        m_tipi = std::move(tipi);
    }
    valori.prepara(*m_tipi);
    // A fonte that matches no case reads nothing, leaving valori as prepara left it.
    switch (FonteDP(fonte)) {
    case FonteDP::Periodo:
        leggi(QStringLiteral("z_NumDP_Per"), dipendente, true, valori);
        leggi(QStringLiteral("z_TestiDP_Per"), dipendente, false, valori);
        break;
    case FonteDP::Elaborati:
        leggi(QStringLiteral("z_NumDP_Ela"), dipendente, true, valori);
        leggi(QStringLiteral("z_TestiDP_Ela"), dipendente, false, valori);
        break;
    case FonteDP::Variazioni:
        // One table of both kinds: each value goes where its slot's type takes it.
        leggi(QStringLiteral("z_VarDP"), dipendente, true, valori);
        leggi(QStringLiteral("z_VarDP"), dipendente, false, valori);
        break;
    }
}

// The first request for a table reads all of it for the agent, and later requests for any employee
// are answered from memory; an employee with no rows gets a shared empty list.
const CaricatoreDP::Righe& CaricatoreDP::righe(const QString& table, int dipendente) {
    auto tabella = m_tabelle.find(table);
    if (tabella == m_tabelle.end()) {
        QHash<int, Righe> perDipendente;
        QSqlQuery q =
            m_working.queryWhole(QStringLiteral("SELECT CodDipendente, CodDP, ValoreDP FROM ") +
                                     table + QStringLiteral(" WHERE CodErogante = ?"),
                                 {m_erogante});
        while (q.next())
            perDipendente[q.value(0).toInt()]
                << QPair<int, QVariant>{q.value(1).toInt(), q.value(2)};
        tabella = m_tabelle.insert(table, std::move(perDipendente));
    }
    static const Righe nessuna;
    const auto it = tabella->constFind(dipendente);
    return it == tabella->constEnd() ? nessuna : *it;
}

void CaricatoreDP::leggi(const QString& table, int dipendente, bool numeri, ValoriDP& valori) {
    Righe tutte;
    if (dipendente == 0) {
        const db::Connection::CachedQuery read =
            m_working.queryCached(QStringLiteral("SELECT CodDP, ValoreDP FROM ") + table +
                                      QStringLiteral(" WHERE CodErogante = ?"),
                                  {m_erogante});
        QSqlQuery& q = *read;
        while (q.next())
            tutte << QPair<int, QVariant>{q.value(0).toInt(), q.value(1)};
    }
    // A code that ValoriDP rejects aborts the whole load with kSubscriptOutOfRange, which
    // CaricaDPGenPLUS then reports.
    for (const auto& [code, value] : dipendente == 0 ? tutte : righe(table, dipendente)) {
        if (!ValoriDP::valido(code))
            throw base::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        // Null or blank values are skipped, so the slot keeps whatever prepara put in it.
        if (value.isNull() || value.toString().trimmed().isEmpty())
            continue;
        // A value whose slot is Numero is taken only in the number pass, and any other only in the
        // text pass; in z_VarDP, for example, a numeric code is set by the first call and ignored
        // by the second.
        const bool numeric = valori.tipo(code) == ValoriDP::Tipo::Numero;
        if (numeri && numeric)
            valori.impostaNumero(code, importoDi(value));
        else if (!numeri && !numeric)
            valori.impostaTesto(code, value.toString());
    }
}

} // namespace cu
