#pragma once

#include "editors/Editor770.h"

#include <memory>

namespace editors {

// The 770 editors by quadro: "ST", "SV", "SX", "SY", "SF", "SK", "SI", "SS", "DI", "BA".
// Null for any other.
std::unique_ptr<Editor770> creaEditor770(const QString& quadro, const ContestoEditor& contesto);

// The layout of the editor's sheet in the data folder ("770/ST").
QString layoutEditor770(const QString& quadro);

} // namespace editors
