#pragma once

#include <QString>

namespace q770 {

// The tribute codes whose F24 lines make the rows of quadro ST (section I: treasury,
// section II: regional surcharge) and of quadro SV (municipal surcharge).
class CodiciTributo {
public:
    static bool sezioneI(const QString& codice);
    static bool sezioneII(const QString& codice);
    static bool quadroSV(const QString& codice);

    // Codes whose withholdings count only when the agent has self-employment certifications.
    static bool lavoroAutonomo(const QString& codice);
    // Codes whose regional or municipal line of the income year is marked "S" in column 010.
    static bool addizionaleAnno(const QString& codice, bool conCodice3795);
};

} // namespace q770
