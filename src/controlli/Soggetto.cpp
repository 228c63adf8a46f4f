/*
 * Lookups over a subject's flat field list, by code and by module.
 */
#include "controlli/Soggetto.h"

#include "base/ItalianFormat.h"

#include <algorithm>

namespace controlli {

// This is a linear scan, so when a code repeats, the earliest entry in campi wins.
const CampoLetto* Soggetto::campo(const QString& codice) const {
    for (const CampoLetto& letto : campi)
        if (letto.codice == codice)
            return &letto;
    return nullptr;
}

QList<int> Soggetto::moduli() const {
    QList<int> result;
    for (const CampoLetto& letto : campi)
        if (!result.contains(letto.modulo))
            result << letto.modulo;
    std::sort(result.begin(), result.end());
    return result;
}

// A value that does not parse also gives zero, so callers cannot tell it from a missing field.
base::Importo Soggetto::importo(const QString& codice, int modulo) const {
    for (const CampoLetto& letto : campi)
        if (letto.modulo == modulo && letto.codice == codice)
            return base::parseNumberText(letto.valore).value_or(base::Importo());
    return {};
}

} // namespace controlli
