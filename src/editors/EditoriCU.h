#pragma once

#include "editors/EditorCU.h"

#include <memory>

namespace editors {

// The CU editors by the name the clerk knows them: "LD" (employee income), "LA"
// (self-employment), "DA" (payee register), "BA" (frontispiece), "CT". Null for any other.
std::unique_ptr<EditorCU> creaEditorCU(const QString& quadro, const ContestoEditor& contesto);

// The layout of the editor's sheet in the data folder ("CU/LD").
QString layoutEditorCU(const QString& quadro);

} // namespace editors
