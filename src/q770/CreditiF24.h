#pragma once

#include "base/Importo.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace q770 {

// The credits an agent offset in its F24 forms (`ImCr`), from the treasury, regional and
// municipal sections of the working database and of the current payroll database. The sums
// are made here, exactly, from the amounts read as text.
class CreditiF24 {
public:
    explicit CreditiF24(db::Connection& working) : m_working(working) {}

    // The credit groups of the summary.
    static const QStringList& gruppoEccedenze();  // 1627 1628 1669 1671 1304 1614 1962 1963
    static const QStringList& gruppoAssistenza(); // 1631 3796 3797
    static const QStringList& listaCombinata();   // both groups and 1629

    // The credits of the codes in `codici` for the income year (2016) or, with
    // `annoPrecedente`, the year before (2015).
    base::Importo somma(int erogante, const QStringList& codici, bool annoPrecedente = false);
    // The credits of `codici` of the income year, those of the current payroll database
    // without the special codes (1631 3796 3797 6781 6782), plus the special codes of 2015
    // (working and current payroll) and the 6781/6782 of 2015 kept with the previous year's
    // historical copy.
    base::Importo sommaEsclusiSpeciali(int erogante, const QStringList& codici);

private:
    base::Importo parte(const QString& database, const QString& tabella, int erogante,
                        const QStringList& codici, const QString& anno, bool storico = false);
    // The working database and the current payroll database, once each.
    QStringList databases() const;

    db::Connection& m_working;
};

} // namespace q770
