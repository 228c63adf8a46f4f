/*
 * Turns an F24 line's form period and reference year into the "MMYYYY" period that quadri ST and
 * SV use. periodoModulo checks and reshapes the form period. periodoRiga chooses between that
 * period, the reference month itself, and no period. The four-argument overload forces December
 * before making that choice.
 */
#include "q770/PeriodoF24.h"

#include <QRegularExpression>

namespace q770 {

namespace {

// The number made by the leading digits of a text (0 when there are none).
int valoreIniziale(const QString& text) {
    // Stops once the value passes 100000, so a long run of digits cannot overflow an int; " 2016x"
    // gives 2016.
    int value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || value > 100000)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

// "MM/YYYY" as stored: the month's two characters and the year's four.
QString comePeriodo(const QString& meseAnno) {
    // "03/2016" gives "032016": the slash between month and year is dropped.
    return meseAnno.left(2) + meseAnno.right(4);
}

} // namespace

QString PeriodoF24::periodoModulo(const QString& peri) {
    static const QRegularExpression forma(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    const QString testo = peri.trimmed();
    if (!forma.match(testo).hasMatch())
        return {};
    // "201603" passes the pattern and becomes "03/2016". "201613" or "2016-3" fails it and gives
    // an empty text.
    return testo.mid(4, 2) + QLatin1Char('/') + testo.left(4);
}

QString PeriodoF24::dicembre() {
    return QStringLiteral("122016");
}

QString PeriodoF24::periodoRiga(const QString& anno, const QString& peri) {
    const QString riferimento = anno.trimmed();
    const QString p = periodoModulo(peri);
    const QString dalModulo = p.isEmpty() ? QString() : comePeriodo(p);
    if (riferimento.size() == 4) {
        const int year = valoreIniziale(riferimento);
        return (year == 2015 || year == 2016) ? dalModulo : QString();
    }
    // Six or seven characters hold a month and a year: the first two are the month, the last four
    // the year. The month is padded again, so "3/2016" gives month 3 and "032016". "002015" falls
    // back to the form period.
    if (riferimento.size() == 6 || riferimento.size() == 7) {
        const int month = valoreIniziale(riferimento.left(2));
        const int year = valoreIniziale(riferimento.right(4));
        if (year == 2016 && month >= 1 && month <= 12)
            return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + riferimento.right(4);
        if (month == 0 && (year == 2015 || year == 2016))
            return dalModulo;
    }
    return {};
}

QString PeriodoF24::periodoRiga(const QString& anno, const QString& peri, const QString& codice,
                                const QString& codiceDicembre) {
    return codice == codiceDicembre ? dicembre() : periodoRiga(anno, peri);
}

} // namespace q770
