#pragma once

#include "editors/Editor770.h"

namespace editors {

// The frontispiece of the agent's 770 (quadro BA, Tipo "O"): one sheet, loaded and saved,
// filled again from the agent's register after a question, and the fiscal codes of the
// persons it names compared with their personal data.
class QuadroBA : public Editor770 {
public:
    explicit QuadroBA(const ContestoEditor& contesto);

    // Asks "Si desidera veramente importare i dati del quadro BA", then fills the
    // frontispiece from the register and shows it again.
    bool Importa();

    // Compares the fiscal code of the agent (when a natural person) and of the legal
    // representative with the names, birth date, sex and birthplace in the cells. True
    // when every code that can be compared agrees; the differences are shown.
    bool ConfrontaCodiciFiscali(bool mostraMessaggi = true);

protected:
    // A difference is shown, and the clerk may still save.
    bool controllaPrimaDiSalvare() override;
};

} // namespace editors
