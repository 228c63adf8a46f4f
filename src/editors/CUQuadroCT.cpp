/*
 * Builds the agent's CT editor, an EditorQuadroErogante defined like the frontispiece but for
 * quadro CT; loading, saving and import all come from the base classes.
 */
#include "editors/CUQuadroCT.h"

namespace editors {

CUQuadroCT::CUQuadroCT(const ContestoEditor& contesto)
    : EditorQuadroErogante(contesto, {QStringLiteral("CTC"),
                                      QStringLiteral("CT"),
                                      {QStringLiteral("CT")},
                                      {},
                                      QStringLiteral("CT"),
                                      false,
                                      {},
                                      {}}) {}

} // namespace editors
