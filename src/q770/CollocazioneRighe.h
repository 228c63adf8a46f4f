#pragma once

namespace q770 {

// Where the next row of a section of ST or SV goes: a chain of rows `primaRiga` to
// `fineRiga - 1` on each sheet; reaching `fineRiga` moves to the first row of the next sheet.
class CollocazioneRighe {
public:
    // Starts on `foglio` after its highest row `rigaMassima` (at least the section's first).
    CollocazioneRighe(int primaRiga, int fineRiga, int foglio, int rigaMassima);

    // Moves to the next sheet when the section's end is reached; true when it did.
    bool prossimoFoglioSeFine();
    void avanza() { ++m_riga; }

    int foglio() const { return m_foglio; }
    int riga() const { return m_riga; }
    bool primaRigaDelFoglio() const { return m_riga == m_primaRiga; }

private:
    int m_primaRiga;
    int m_fineRiga;
    int m_foglio;
    int m_riga;
};

} // namespace q770
