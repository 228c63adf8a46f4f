#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace print {

// The two families of every print: labels in the proportional one, values in the fixed one
// (both embedded in the PDF files).
enum class Famiglia { Sans, Mono };

struct Carattere {
    Famiglia famiglia = Famiglia::Sans;
    double punti = 9;
    bool grassetto = false;
    bool operator==(const Carattere&) const = default;
};

// One line of text placed at its baseline, in millimetres from the page's top left corner.
struct RigaTesto {
    QPointF base;
    QString testo;
    Carattere carattere;
};

struct Riquadro {
    QRectF rettangolo;
    bool fondo = false; // a light grey fill (section headings)
};

// The page primitives a report is laid out into; one paint function draws them for the
// preview, the printer and the PDF alike.
struct PaginaStampata {
    QList<RigaTesto> testi;
    QList<QLineF> linee;
    QList<Riquadro> riquadri;
};

// A4 portrait, in millimetres.
constexpr double kLarghezzaPagina = 210.0;
constexpr double kAltezzaPagina = 297.0;

} // namespace print
