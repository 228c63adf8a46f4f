/*
 * Maps a quadro name to a new 770 editor built on the caller's context, and gives the path of that
 * quadro's sheet layout. Both functions trim and upper-case the name the same way, so the same
 * name picks the matching editor and layout.
 */
#include "editors/Editori770.h"

#include "editors/QuadriFogli770.h"
#include "editors/Quadro770BA.h"
#include "editors/QuadroRighe770.h"

namespace editors {

std::unique_ptr<Editor770> creaEditor770(const QString& quadro, const ContestoEditor& contesto) {
    // Trimmed and upper-cased, so " sf" and "SF" choose the same editor; the returned editor
    // belongs to the caller.
    const QString q = quadro.trimmed().toUpper();
    if (q == QLatin1String("ST"))
        return std::make_unique<QuadroST>(contesto);
    if (q == QLatin1String("SV"))
        return std::make_unique<QuadroSV>(contesto);
    if (q == QLatin1String("SX"))
        return std::make_unique<QuadroSX>(contesto);
    if (q == QLatin1String("SY"))
        return std::make_unique<QuadroSY>(contesto);
    if (q == QLatin1String("SF"))
        return std::make_unique<QuadroSF>(contesto);
    if (q == QLatin1String("SK"))
        return std::make_unique<QuadroSK>(contesto);
    if (q == QLatin1String("SI"))
        return std::make_unique<QuadroSI>(contesto);
    if (q == QLatin1String("SS"))
        return std::make_unique<QuadroSS>(contesto);
    if (q == QLatin1String("DI"))
        return std::make_unique<QuadroDI>(contesto);
    if (q == QLatin1String("BA"))
        return std::make_unique<QuadroBA>(contesto);
    // Any other name, the empty one included, gives null, which the caller has to check.
    return nullptr;
}

// Same normalisation as creaEditor770: " st" gives "770/ST".
QString layoutEditor770(const QString& quadro) {
    return QStringLiteral("770/") + quadro.trimmed().toUpper();
}

} // namespace editors
