#pragma once

#include <QString>

namespace q770 {

// The period of an F24 line in quadri ST and SV: "MMYYYY", or empty when the line belongs
// to no period of the income year.
class PeriodoF24 {
public:
    // "MM/YYYY" of a form period "YYYYMM"; empty when the text is no such period.
    static QString periodoModulo(const QString& peri);

    // From the line's reference year (`Anno`, a year or a month and a year) and the form
    // period: a year 2015 or 2016 gives the form period; a month of 2016 gives itself; month
    // 00 of 2015 or 2016 gives the form period; anything else gives no period.
    static QString periodoRiga(const QString& anno, const QString& peri);

    // The same, except that the tribute code `codiceDicembre` (a balance of the year paid in
    // January of the next) always gets December of the income year.
    static QString periodoRiga(const QString& anno, const QString& peri, const QString& codice,
                               const QString& codiceDicembre);

    // The period of December of the income year, forced for the tribute codes of the year's
    // last payments made in January.
    static QString dicembre();
};

} // namespace q770
