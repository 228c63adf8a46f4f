/*
 * Derives column 010 and the stored text of an amount for one F24 line.
 */
#include "q770/RigaF24.h"

#include "base/ItalianFormat.h"
#include "q770/CodiciTributo.h"

namespace q770 {

QString RigaF24::colonna010(bool conCodice3795) const {
    // An empty reference year counts as "0000", so it can never match the year of the test;
    // "03/2016" matches through its last four characters.
    const QString riferimento = anno.isEmpty() ? QStringLiteral("0000") : anno;
    return CodiciTributo::addizionaleAnno(cotr, conCodice3795) &&
                   riferimento.right(4) == QLatin1String("2016")
               ? QStringLiteral("S")
               : QString();
}

QString RigaF24::testoImporto(const base::Importo& value) {
    return base::toItalianAmount(value.rounded(2, base::Rounding::HalfAwayFromZero));
}

} // namespace q770
