#pragma once

#include "print/PaginaStampata.h"

#include <QFont>
#include <QStringList>

namespace print {

// Text measured in millimetres, the unit of the layout. Fonts are sized for a painter whose
// world transform maps millimetres onto a device of `dpi` dots per inch.
class Misure {
public:
    static Misure& istanza();

    // The font of `carattere` for a device of `dpi`.
    static QFont font(const Carattere& carattere, int dpi);

    double larghezza(const QString& testo, const Carattere& carattere) const;
    double ascesa(const Carattere& carattere) const;
    // Line height in millimetres.
    double interlinea(const Carattere& carattere) const;
    // Breaks `testo` into lines no wider than `larghezzaMm`, at blanks when it can, inside a
    // word when a word alone is wider; line breaks of the text are kept.
    QStringList aCapo(const QString& testo, double larghezzaMm, const Carattere& carattere) const;

private:
    Misure();
};

} // namespace print
