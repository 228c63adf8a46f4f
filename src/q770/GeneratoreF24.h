#pragma once

#include "db/RowBatch.h"

#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace db {
class Connection;
}

namespace q770 {

// Synthetic F24 payments for the demo and the benchmarks, the same for the same seed: for
// each agent the monthly forms of the income year with treasury, regional and municipal
// lines (codes of the three lists, credit lines, late payments, lines of other years),
// 1712 paid in January of the next year, 1713 of January in the current payroll database,
// and, for every other agent, a historical copy of the previous year's return.
class GeneratoreF24 {
public:
    GeneratoreF24(db::Connection& working, unsigned seed);

    // Replaces the F24 data (and historical copies) of the agents with new ones, in one
    // transaction. Returns the number of F24 lines written.
    int genera(const QList<int>& eroganti);

    // True for the agents that get a historical copy of the previous year's return.
    static bool conCopiaStorico(int erogante) { return erogante % 2 == 0; }

private:
    void rimuovi(int erogante);
    void modulo(const QString& database, int erogante, const QString& peri);
    void riga(const QString& database, const QString& tabella, int erogante, const QString& peri,
              const QString& cotr, const QString& anno, qint64 riteCents, qint64 imdeCents,
              qint64 imcrCents = 0, int ravve = 0, qint64 inteCents = 0, const QString& core = {});
    void copiaStorico(int erogante);
    qint64 importo(qint64 minimoEuro, qint64 massimoEuro);

    db::Connection& m_working;
    unsigned m_seed;
    std::mt19937 m_random;
    int m_righe = 0;
    // The payment rows, a few hundred to a statement: one batch per table.
    db::RowBatches m_tabelle;
    std::set<QString> m_moduli; // the agent's forms written: table, agent and period
};

} // namespace q770
