#pragma once

#include "editors/CUFrontespizio.h"

namespace editors {

// The CT sheet of the agent.
class CUQuadroCT : public EditorQuadroErogante {
public:
    explicit CUQuadroCT(const ContestoEditor& contesto);
};

} // namespace editors
