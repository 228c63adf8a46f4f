#pragma once

#include "print/PaginaStampata.h"

class QPainter;

namespace print {

// Draws one laid-out page on any painter (PDF, printer, preview): the painter's transform is
// set to millimetres for a device of `dpi` dots per inch, and restored afterwards.
void disegnaPagina(QPainter& painter, const PaginaStampata& pagina, int dpi);

} // namespace print
