#pragma once

#include "editors/EditorCU.h"

namespace editors {

// The payee register sheet (quadro DA): one sheet per payee; a new payee opens its sheet and
// a deleted payee takes all of its certifications with it.
class CUQuadroDA : public EditorCU {
public:
    enum class Genere { LavoroDipendente, LavoroAutonomo };

    explicit CUQuadroDA(const ContestoEditor& contesto);

    // Asks, checks the fiscal code and opens the register sheet of a new payee; answers
    // whether the clerk wants to fill the certification created.
    bool NuovoPercipiente(const QString& codFisc, Genere genere, bool* compilare = nullptr);
    // Asks, then deletes the payee's register sheet and every LD and AU row of the payee.
    bool EliminaPercipiente();

    // The unsaved-changes warning ("DATI NON SALVATI!"); true when there is nothing to lose.
    bool PuoChiudere();
};

} // namespace editors
