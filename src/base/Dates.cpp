/*
 * Reads and writes day-month-year dates from ASCII digits only, with no locale involved. parseDate
 * picks the slashed or the eight-character form, reads each field with smallNumber and leaves it
 * to dateOf to refuse impossible dates. Both formatters zero-pad day, month and year, and return
 * an empty string when formattable refuses the date.
 */
#include "base/Dates.h"

#include <QStringList>
#include <QStringView>

namespace base {

namespace {

// The value of `minDigits` to `maxDigits` ASCII digits, or -1.
int smallNumber(QStringView text, qsizetype minDigits, qsizetype maxDigits) {
    // Length is tested before any digit, so an empty field or a five-digit year already gives -1.
    if (text.size() < minDigits || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> dateOf(int day, int month, int year) {
    // A -1 from smallNumber stops here, and so does year 0; QDate then refuses day or month zero
    // and days past the month's end, as in 31/02/2016.
    if (day < 0 || month < 0 || year < 1)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool formattable(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

} // namespace

std::optional<QDate> parseDate(const QString& text) {
    const QString trimmed = text.trimmed();
    const QStringView view(trimmed);
    // Any slash selects the slashed form: "1/2/2016" gives 1, 2 and 2016, so 1 February 2016,
    // while "1/2/16" fails on the four-digit year.
    if (view.contains(QLatin1Char('/'))) {
        const QList<QStringView> parts = view.split(QLatin1Char('/'));
        if (parts.size() != 3)
            return std::nullopt;
        return dateOf(smallNumber(parts[0], 1, 2), smallNumber(parts[1], 1, 2),
                      smallNumber(parts[2], 4, 4));
    }
    // Without slashes only exactly eight characters pass, read as dd, mm, yyyy: "29022016" is 29
    // February 2016.
    if (view.size() != 8)
        return std::nullopt;
    return dateOf(smallNumber(view.mid(0, 2), 2, 2), smallNumber(view.mid(2, 2), 2, 2),
                  smallNumber(view.mid(4, 4), 4, 4));
}

QString formatDate(const QDate& date) {
    if (!formattable(date))
        return {};
    return padded(date.day(), 2) + QLatin1Char('/') + padded(date.month(), 2) + QLatin1Char('/') +
           padded(date.year(), 4);
}

QString formatDateCompact(const QDate& date) {
    if (!formattable(date))
        return {};
    return padded(date.day(), 2) + padded(date.month(), 2) + padded(date.year(), 4);
}

} // namespace base
