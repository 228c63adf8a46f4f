/*
 * Keeps the sheet and row where the next line of a section of ST or SV is placed.
 */
#include "q770/CollocazioneRighe.h"

#include <algorithm>

namespace q770 {

// A sheet below 1 becomes 1. The start row is the row after `rigaMassima`, but never before
// `primaRiga`.
CollocazioneRighe::CollocazioneRighe(int primaRiga, int fineRiga, int foglio, int rigaMassima)
    : m_primaRiga(primaRiga), m_fineRiga(fineRiga), m_foglio(std::max(foglio, 1)),
      m_riga(std::max(rigaMassima + 1, primaRiga)) {}

bool CollocazioneRighe::prossimoFoglioSeFine() {
    if (m_riga < m_fineRiga)
        return false;
    m_riga = m_primaRiga;
    ++m_foglio;
    return true;
}

} // namespace q770
