#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates in the forms of the forms and of the electronic files. Built from digits, never from
// the process locale.

namespace base {

// "dd/mm/yyyy" (day and month may have one digit: "1/2/2016") or "ddmmyyyy". Surrounding
// white space is ignored; the year always has four digits. Impossible dates ("31/02/2016",
// "00/01/2016") and anything else give nullopt.
std::optional<QDate> parseDate(const QString& text);

// "dd/mm/yyyy"; the empty string for an invalid date or a year outside 1..9999.
QString formatDate(const QDate& date);

// "ddmmyyyy", as the electronic files write dates; empty under the same conditions.
QString formatDateCompact(const QDate& date);

} // namespace base
