#pragma once

#include "base/Importo.h"

#include <QList>
#include <QString>
#include <array>

namespace q770 {

// The classes the ST and SV rows are added up in: by their notes first, then by tribute
// code; the SV rows have a class of their own.
enum class ClasseRiga {
    NotaU,
    NotaT,
    C1012,
    C1312,
    C1612,
    C1912,
    C1914,
    C1712,
    C1713,
    C1632,
    C1633,
    C1655,
    AltriST,
    SV
};
constexpr int kClassi = 14;

// The amounts added up for each class.
enum class Accumulo { Ritenute, Colonna003, Eccedenze, Crediti, Versato, Interessi, Saldo };
constexpr int kAccumuli = 7;

// Everything the automatic calculations of quadro SX start from, and the values they write.
struct RiepilogoSX {
    // Credits offset in the F24 forms.
    base::Importo creditiEccedenze;  // 1627 1628 1669 1671 1304 1614 1962 1963
    base::Importo creditiAssistenza; // 1631 3796 3797
    base::Importo credito1250, credito1632, credito1633, credito1655;
    base::Importo combinata;           // the combined list, income year
    base::Importo combinataPrecedente; // the combined list, the year before
    base::Importo esclusiSpeciali;     // the combined list without the special codes
    // Carried on the agent's register from the previous year's SX, and typed by the user.
    base::Importo crut, iacc, n13;
    base::Importo sx037002, sx037003;
    bool copiaStorico = true;

    std::array<std::array<base::Importo, kAccumuli>, kClassi> accumuli{};
    base::Importo accumulo(ClasseRiga classe, Accumulo colonna) const {
        return accumuli[size_t(classe)][size_t(colonna)];
    }
    // One column over the ST classes, or over every class.
    base::Importo totaleST(Accumulo colonna) const;
    base::Importo totale(Accumulo colonna) const;
};

// One field the calculations write: its code, what it is, and its formula.
struct VoceSX {
    const char* campo;
    const char* descrizione;
    base::Importo (*formula)(const RiepilogoSX&);
};

// The formula of every SX field the calculations write, in the order they are written
// (documented in this folder's README).
const QList<VoceSX>& vociSX();

// The 25 values of the printed summary (columns TMP001 to TMP025): the inputs, then the
// SX fields' values.
struct VoceStampa {
    QString descrizione;
    base::Importo valore;
};
QList<VoceStampa> vociRiepilogo(const RiepilogoSX& r);

} // namespace q770
