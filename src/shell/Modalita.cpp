/*
 * Maps the launcher's mode tag to a Modalita and gives the mode's two text forms; any mode but CU,
 * Nessuna included, yields the 770 texts.
 */
#include "shell/Modalita.h"

namespace shell {

Modalita modalitaDaTag(const QString& tag) {
    if (tag == QLatin1String("ZEFIROPLUSCUD"))
        return Modalita::CU;
    if (tag == QLatin1String("ZEFIROPLUS770"))
        return Modalita::M770;
    return Modalita::Nessuna;
}

QString chiaveMarca(Modalita modalita) {
    return modalita == Modalita::CU ? QStringLiteral("CUD") : QStringLiteral("770");
}

QString nomeModalita(Modalita modalita) {
    return modalita == Modalita::CU ? QStringLiteral("CU") : QStringLiteral("770");
}

} // namespace shell
