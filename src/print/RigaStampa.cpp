#include "print/RigaStampa.h"

namespace print {

QString RigaStampa::nomeColonna(int colonna) {
    return QStringLiteral("TMP%1").arg(colonna, 3, 10, QLatin1Char('0'));
}

} // namespace print
