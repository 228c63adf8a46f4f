#pragma once

#include <QChar>
#include <QString>

// The tables of the Italian fiscal code that both its check (editors) and the demo's payroll
// (cu) need, kept here so that neither copies them.
namespace base {

// The letters of the months in a fiscal code, January first.
inline constexpr char kMesiCodiceFiscale[] = "ABCDEHLMPRST";

// The control character of the first 15 characters of a fiscal code. Capitals and digits
// count; anything else adds nothing.
QChar carattereControlloCodiceFiscale(const QString& primi15);

} // namespace base
