/*
 * Builds the CU editor for a quadro name and gives its layout path, both from the name trimmed and
 * upper-cased.
 */
#include "editors/EditoriCU.h"

#include "editors/CUFrontespizio.h"
#include "editors/CUQuadroCT.h"
#include "editors/CUQuadroDA.h"
#include "editors/CUQuadroLA.h"
#include "editors/CUQuadroLD.h"

namespace editors {

std::unique_ptr<EditorCU> creaEditorCU(const QString& quadro, const ContestoEditor& contesto) {
    const QString q = quadro.trimmed().toUpper();
    if (q == QLatin1String("LD"))
        return std::make_unique<CUQuadroLD>(contesto);
    if (q == QLatin1String("LA"))
        return std::make_unique<CUQuadroLA>(contesto);
    if (q == QLatin1String("DA"))
        return std::make_unique<CUQuadroDA>(contesto);
    // The frontispiece editor answers to "BA".
    if (q == QLatin1String("BA"))
        return std::make_unique<CUFrontespizio>(contesto);
    if (q == QLatin1String("CT"))
        return std::make_unique<CUQuadroCT>(contesto);
    // Any other name gives null.
    return nullptr;
}

// Same normalisation as creaEditorCU: " ld" gives "CU/LD".
QString layoutEditorCU(const QString& quadro) {
    return QStringLiteral("CU/") + quadro.trimmed().toUpper();
}

} // namespace editors
