#pragma once

#include "editors/EditorCU.h"

#include <functional>

namespace editors {

// The agent's sheets without payee (frontispiece BA, quadro CT): one sheet, loaded, saved
// and filled again from the agent's register after a question.
class EditorQuadroErogante : public EditorCU {
public:
    // Fills the quadro of an agent from its register; false when it failed (and said why).
    using Importazione = std::function<bool(int erogante)>;

    EditorQuadroErogante(const ContestoEditor& contesto, DefinizioneEditorCU definizione);

    // Asks "Si desidera veramente importare i dati del quadro " + quadro, then imports and
    // shows the sheet again.
    bool Importa(const Importazione& importazione);
};

// The frontispiece of the agent's CU (quadro BA).
class CUFrontespizio : public EditorQuadroErogante {
public:
    explicit CUFrontespizio(const ContestoEditor& contesto);

protected:
    // Cancelling or replacing a sent CU needs the protocol it was given.
    bool controllaPrimaDiSalvare() override;
};

} // namespace editors
