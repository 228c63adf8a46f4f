/*
 * Draws a laid-out page on a painter in millimetres, for example about 11.81 device dots per
 * millimetre at 300 dpi. Boxes are drawn first, shaded ones filled, so that lines and texts appear
 * over their backgrounds.
 */
#include "print/DisegnoPagina.h"

#include "print/Misure.h"

#include <QPainter>

namespace print {

void disegnaPagina(QPainter& painter, const PaginaStampata& pagina, int dpi) {
    painter.save();
    painter.scale(dpi / 25.4, dpi / 25.4);
    QPen penna(Qt::black);
    penna.setWidthF(0.2);
    painter.setPen(penna);
    for (const Riquadro& r : pagina.riquadri) {
        if (r.fondo)
            painter.fillRect(r.rettangolo, QColor(225, 225, 225));
        painter.drawRect(r.rettangolo);
    }
    for (const QLineF& linea : pagina.linee)
        painter.drawLine(linea);
    // The size of -1 means no font is chosen yet. After that the font changes only when a text's
    // character differs from the last one set.
    Carattere attuale{Famiglia::Sans, -1, false};
    for (const RigaTesto& t : pagina.testi) {
        if (!(t.carattere == attuale)) {
            painter.setFont(Misure::font(t.carattere, dpi));
            attuale = t.carattere;
        }
        painter.drawText(t.base, t.testo);
    }
    painter.restore();
}

} // namespace print
