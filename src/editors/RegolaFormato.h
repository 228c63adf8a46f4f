#pragma once

#include "editors/IOCont.h"

#include <QString>

namespace store {
struct FormatoCampo;
}

namespace editors {

// Which bounds of the format table a field's input format tests.
enum class Limiti {
    Nessuno,
    Numerici, // only when minimo or massimo is not zero
    Date      // always; "01/01/1900" and "31/12/2100" stand for a missing bound
};

// How an input format (FormatoIn) types and checks: key class, check class, decimals of the
// amounts (also the date kind of DT: 0, a full date) and bounds.
struct RegolaFormato {
    ClasseTasto tasto = ClasseTasto::Nessuna;
    ClasseControllo controllo = ClasseControllo::Nessuna;
    int decimali = 0;
    Limiti limiti = Limiti::Nessuno;
};

RegolaFormato regolaFormato(const QString& formatoIn);

// True when a non-empty value keeps to the bounds of its field (an empty value always does).
bool entroLimiti(const store::FormatoCampo& formato, const QString& valore);

} // namespace editors
