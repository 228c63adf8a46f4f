#pragma once

#include "editors/EditorCU.h"

namespace editors {

// The self-employment certification of one payee (quadro AU), sheet by sheet.
class CUQuadroLA : public EditorCU {
public:
    explicit CUQuadroLA(const ContestoEditor& contesto);
};

} // namespace editors
