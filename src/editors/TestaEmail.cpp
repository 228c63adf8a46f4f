#include "editors/TestaEmail.h"

namespace editors {

bool TestaEmail(const QString& email) {
    const QString address = email.trimmed();
    if (address.isEmpty() || address.contains(QLatin1Char(' ')))
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    const QString domain = address.mid(at + 1);
    // Position counted from 1 within the domain: at least 3.
    return domain.indexOf(QLatin1Char('.')) >= 2;
}

} // namespace editors
