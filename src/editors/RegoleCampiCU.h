#pragma once

#include <QList>
#include <QString>

namespace editors {

// What a CU editor accepts in a coded field when its cell is left, beyond the format.
struct RegolaCampo {
    enum class Tipo {
        Codici,     // one of the codes (empty included when listed as "")
        Intervalli, // a whole number in one of the ranges
        Annotazione // empty, or two characters forming an annotation code
    };
    // The field codes, separated by blanks.
    const char* campi;
    Tipo tipo;
    // Codici: the codes separated by blanks, "-" standing for the empty value.
    // Intervalli: ranges "0-18" or single numbers, separated by blanks.
    const char* valori;
    // Intervalli: a text that is not a number is not tested.
    bool testoLibero = false;
};

// A cell emptied by a "/" left in another: `quanti` cells after it (or before, when negative).
struct CellaCollegata {
    const char* campo;
    int quanti;
};

// The rules of an editor's fields, by quadro: "LD", "AU", "DA".
const QList<RegolaCampo>& regoleCampi(const QString& quadro);
const QList<CellaCollegata>& celleCollegate(const QString& quadro);

// The rule of a field, or nullptr.
const RegolaCampo* regolaDelCampo(const QList<RegolaCampo>& regole, const QString& campo);
// True when `valore` (trimmed) keeps to the rule.
bool valoreAmmesso(const RegolaCampo& regola, const QString& valore);

// The annotation fields: "DN001001" to "DN001047", the tens written with an extra zero
// ("DN0010010").
bool campoAnnotazione(const QString& campo);

} // namespace editors
