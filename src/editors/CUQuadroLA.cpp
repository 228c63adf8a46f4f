/*
 * Builds the editor for a payee's self-employment quadro AU, with AU000000 as its head field; all
 * behaviour comes from EditorCU.
 */
#include "editors/CUQuadroLA.h"

namespace editors {

CUQuadroLA::CUQuadroLA(const ContestoEditor& contesto)
    : EditorCU(contesto, {QStringLiteral("AUC"),
                          QStringLiteral("AU"),
                          {QStringLiteral("AU")},
                          QStringLiteral("AU000000"),
                          QStringLiteral("LA"),
                          true,
                          QStringLiteral("AU"),
                          {}}) {}

} // namespace editors
