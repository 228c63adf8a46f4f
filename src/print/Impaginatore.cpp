/*
 * Turns a report definition and buffer rows into page primitives. In list mode the rows become
 * bands stacked from elenco.inizio, and a new page starts when a band would pass elenco.fine. In
 * form mode each row with a matching template gets one page, followed by continuation pages for
 * values that overflowed their boxes. Every page starts from nuovaPagina's header and footer;
 * disegna dispatches each element, casella fits values into boxes, and sostituisci fills
 * placeholders. Page-number placeholders are replaced last, once the total is known.
 */
#include "print/Impaginatore.h"

#include "print/Misure.h"

#include <QRegularExpression>

namespace print {

namespace {

// The left margin of continuation pages and of the no-data message, in millimetres.
constexpr double kMargine = 15.0;
// The inner padding between a box's border and its label and value, in millimetres.
constexpr double kRientro = 0.8;
const Carattere kEtichetta{Famiglia::Sans, 6, false};
const Carattere kSeguito{Famiglia::Mono, 9, false};
// The smallest point size a box value is shrunk to before it is wrapped instead.
constexpr double kCaratterePiccolo = 6;
const QString kSegue = QStringLiteral("(segue)");

void nessunDato(PaginaStampata& pagina, double y) {
    pagina.testi << RigaTesto{QPointF(kMargine, y), QStringLiteral("Nessun dato da stampare."),
                              Carattere{Famiglia::Sans, 12, true}};
}

} // namespace

// A box's alignment: its letter in the grid's alignments (as the format table aligns the
// field), or the element's own.
Impaginatore::Allinea Impaginatore::allineamento(const Elemento& e, qsizetype casella) {
    // With allineamenti "SDC", box 1 is right aligned. Box 3 onwards, and single boxes (index -1),
    // fall back to destra, then centro, else left.
    const QChar lettera = casella >= 0 && casella < e.allineamenti.size()
                              ? e.allineamenti.at(casella)
                              : QChar(e.destra   ? u'D'
                                      : e.centro ? u'C'
                                                 : u'S');
    return lettera == u'D'   ? Allinea::Destra
           : lettera == u'C' ? Allinea::Centro
                             : Allinea::Sinistra;
}

// What one page's drawing collects besides its primitives: the values that continue on a
// further page.
struct Impaginatore::Contesto {
    PaginaStampata pagina;
    QStringList seguiti;
};

Impaginatore::Impaginatore(const DefinizioneReport& definizione, const ParametriReport& parametri)
    : m_definizione(definizione), m_parametri(parametri) {}

QString Impaginatore::sostituisci(const QString& testo, const RigaStampa& riga) const {
    // Matches [TMPnnn] for a buffer column, {?name} or {?@name} for a parameter, and [n01] or
    // [Pagina] for the row's own fields. Anything else, including {pagina}, is copied unchanged
    // for impagina to replace.
    static const QRegularExpression segnaposto(
        QStringLiteral("\\[TMP(\\d{3})\\]|\\{\\?@?([A-Za-z]+)\\}|\\[(n01|Pagina)\\]"));
    // A text without brackets or braces cannot hold a placeholder, so the regex is skipped.
    if (!testo.contains(QLatin1Char('[')) && !testo.contains(QLatin1Char('{')))
        return testo;
    QString risultato;
    qsizetype da = 0;
    for (auto it = segnaposto.globalMatch(testo); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the literal text between matches. For example, "Nr. [n01] di {?titolo}" becomes
        // "Nr. ", then n01, then " di ", then the titolo parameter.
        risultato += testo.mid(da, m.capturedStart() - da);
        if (!m.captured(1).isEmpty())
            risultato += riga.valore(m.captured(1).toInt());
        else if (!m.captured(2).isEmpty())
            risultato += m_parametri.value(m.captured(2).toLower());
        else if (m.captured(3) == QLatin1String("n01"))
            risultato += riga.n01;
        else
            risultato += QString::number(riga.pagina);
        da = m.capturedEnd();
    }
    return risultato + testo.mid(da);
}

void Impaginatore::testo(const Elemento& e, const QString& valore, double scostamento,
                         PaginaStampata& pagina) const {
    const Misure& misure = Misure::istanza();
    // scostamento moves the element down to a list band's position; it is 0 on form pages.
    const QRectF area = e.area.translated(0, scostamento);
    const double altezzaRiga = misure.interlinea(e.carattere);
    double y = area.top() + misure.ascesa(e.carattere);
    // A text without a width is only split at its own line breaks and is never aligned.
    const QStringList righe = area.width() > 0 ? misure.aCapo(valore, area.width(), e.carattere)
                                               : valore.split(QLatin1Char('\n'));
    for (const QString& riga : righe) {
        // A text keeps to its area when it has a height, and always to the page.
        if ((area.height() > 0 && y > area.bottom() + 0.01) || y > kAltezzaPagina - 5)
            break;
        double x = area.left();
        if (area.width() > 0 && (e.destra || e.centro)) {
            // Alignment uses each line's own width: right aligned puts the line flush with the
            // right edge, centred takes half the free space.
            const double libero = area.width() - misure.larghezza(riga, e.carattere);
            x += e.destra ? libero : libero / 2;
        }
        pagina.testi << RigaTesto{QPointF(x, y), riga, e.carattere};
        y += altezzaRiga;
    }
}

void Impaginatore::casella(const QRectF& area, const QString& etichetta, const QString& valore,
                           const Carattere& carattere, Allinea allinea, Contesto& contesto) const {
    const Misure& misure = Misure::istanza();
    // The box border is drawn even when both label and value are empty.
    contesto.pagina.riquadri << Riquadro{area, false};
    double alto = area.top();
    const double larghezza = area.width() - 2 * kRientro;
    if (!etichetta.isEmpty()) {
        // Only the first wrapped line of the label is drawn, and the value area starts one label
        // line below the top.
        const QStringList righe = misure.aCapo(etichetta, larghezza, kEtichetta);
        contesto.pagina.testi << RigaTesto{
            QPointF(area.left() + kRientro, alto + 0.3 + misure.ascesa(kEtichetta)), righe.first(),
            kEtichetta};
        alto += 0.3 + misure.interlinea(kEtichetta);
    }
    if (valore.isEmpty())
        return;
    const double spazio = area.bottom() - alto - 0.3;
    // The value's size: its own, or smaller until it fits on one line.
    Carattere c = carattere;
    // A 10-point value that is too wide tries 9, 8, 7 and then 6 points. At 6 it stops shrinking
    // and is wrapped instead.
    while (c.punti > kCaratterePiccolo && misure.larghezza(valore, c) > larghezza)
        c.punti = std::max(kCaratterePiccolo, c.punti - 1);
    QStringList righe = misure.aCapo(valore, larghezza, c);
    const double passo = misure.interlinea(c);
    // At least one line is kept even in a box lower than one line.
    const int entrano = std::max(1, int(spazio / passo + 0.01));
    if (righe.size() > entrano) {
        contesto.seguiti << (etichetta.isEmpty() ? valore
                                                 : etichetta + QStringLiteral(": ") + valore);
        righe = righe.mid(0, entrano);
        righe.last() = kSegue;
    }
    // One line sits at the bottom of the box, as on the forms; several fill it from the top.
    double y = righe.size() == 1 ? area.bottom() - 0.8 - (misure.interlinea(c) - misure.ascesa(c))
                                 : alto + misure.ascesa(c);
    for (const QString& riga : righe) {
        const double libero = larghezza - misure.larghezza(riga, c);
        const double x = area.left() + kRientro +
                         (allinea == Allinea::Destra   ? libero
                          : allinea == Allinea::Centro ? libero / 2
                                                       : 0);
        contesto.pagina.testi << RigaTesto{QPointF(x, y), riga, c};
        y += passo;
    }
}

void Impaginatore::disegna(const QList<Elemento>& elementi, const RigaStampa& riga,
                           double scostamento, Contesto& contesto) const {
    for (const Elemento& e : elementi) {
        // The shifted area serves every kind except Testo, which shifts its own area in testo.
        const QRectF area = e.area.translated(0, scostamento);
        switch (e.tipo) {
        case Elemento::Tipo::Testo:
            testo(e, sostituisci(e.testo, riga), scostamento, contesto.pagina);
            break;
        case Elemento::Tipo::Casella:
            casella(area, sostituisci(e.etichetta, riga), sostituisci(e.testo, riga), e.carattere,
                    allineamento(e, -1), contesto);
            break;
        case Elemento::Tipo::Linea:
            contesto.pagina.linee << QLineF(area.topLeft(), area.bottomRight());
            break;
        case Elemento::Tipo::Riquadro:
            contesto.pagina.riquadri << Riquadro{area, e.fondo};
            break;
        case Elemento::Tipo::Griglia: {
            // The explicit caselle come first, then one box per point. Point p reads column base +
            // p - primo: with primo 1 and base 1, point 5 reads TMP005 and is labelled prefisso,
            // then "5", then its etichette name.
            QList<std::pair<int, QString>> caselle = e.caselle;
            for (int punto = e.primo; punto <= e.ultimo; ++punto) {
                const QString nome = e.etichette.value(punto);
                caselle.append({e.base + punto - e.primo,
                                e.prefisso + QString::number(punto) +
                                    (nome.isEmpty() ? QString() : QStringLiteral(" ") + nome)});
            }
            // Boxes fill row by row. Box i sits in column i % colonne and row i / colonne, so with
            // 3 columns box 4 is in the second column of the second row.
            const double larghezza = area.width() / e.colonne;
            for (qsizetype i = 0; i < caselle.size(); ++i) {
                const QRectF box(area.left() + double(i % e.colonne) * larghezza,
                                 area.top() + double(i / e.colonne) * e.altezza, larghezza,
                                 e.altezza);
                // A box that would end less than 5 mm from the paper's bottom is not drawn, and
                // neither is any box after it.
                if (box.bottom() > kAltezzaPagina - 5)
                    break;
                casella(box, caselle[i].second, riga.valore(caselle[i].first), e.carattere,
                        allineamento(e, i), contesto);
            }
            break;
        }
        }
    }
}

// The header and footer are drawn with the row, so their placeholders show that row's values.
// Values they overflow are lost with this context.
PaginaStampata Impaginatore::nuovaPagina(const RigaStampa& riga) const {
    Contesto contesto;
    disegna(m_definizione.intestazione, riga, 0, contesto);
    disegna(m_definizione.piede, riga, 0, contesto);
    return contesto.pagina;
}

void Impaginatore::continuazioni(const QStringList& testi, int paginaOrigine,
                                 QList<PaginaStampata>& pagine) const {
    const Misure& misure = Misure::istanza();
    const double larghezza = kLarghezzaPagina - 2 * kMargine;
    // Continuation text starts 40 mm down, below the header, and breaks to a new page past 25 mm
    // from the paper's bottom.
    const double fondo = kAltezzaPagina - 25;
    const Carattere titolo{Famiglia::Sans, 10, true};
    PaginaStampata pagina = nuovaPagina(RigaStampa{});
    double y = 40;
    // Each continuation page repeats the header and footer drawn with an empty row, and names
    // paginaOrigine, the 1-based number of the page it continues.
    auto inizia = [&] {
        pagina = nuovaPagina(RigaStampa{});
        y = 40;
        pagina.testi << RigaTesto{QPointF(kMargine, y),
                                  QStringLiteral("Seguito della pagina %1").arg(paginaOrigine),
                                  titolo};
        y += misure.interlinea(titolo) + 2;
    };
    inizia();
    for (const QString& t : testi) {
        for (const QString& riga : misure.aCapo(t, larghezza, kSeguito)) {
            // The check runs before each line, so a page break can fall inside a value.
            if (y > fondo) {
                pagine << pagina;
                inizia();
            }
            pagina.testi << RigaTesto{QPointF(kMargine, y), riga, kSeguito};
            y += misure.interlinea(kSeguito);
        }
        // Leaves 2 mm between consecutive values.
        y += 2;
    }
    pagine << pagina;
}

QList<PaginaStampata> Impaginatore::impagina(const QList<RigaStampa>& righe) const {
    QList<PaginaStampata> pagine;
    const RigaStampa vuota;
    if (m_definizione.elenco) {
        const Elenco& elenco = *m_definizione.elenco;
        Contesto contesto;
        double y = elenco.inizio;
        // Each list page is built on the header, footer and heading drawn with its first row, so
        // their placeholders show that row's values.
        auto inizia = [&](const RigaStampa& prima) {
            contesto.pagina = nuovaPagina(prima);
            disegna(elenco.testata, prima, 0, contesto);
            y = elenco.inizio;
        };
        inizia(righe.isEmpty() ? vuota : righe.first());
        // An empty list still prints its heading, with the no-data message below it.
        if (righe.isEmpty())
            nessunDato(contesto.pagina, elenco.inizio + 10);
        for (const RigaStampa& riga : righe) {
            // A page breaks when the next band would end past elenco.fine. With inizio 40, fine
            // 280 and a band height of 6, 40 bands fit on a page.
            if (y + elenco.altezzaRiga > elenco.fine) {
                pagine << contesto.pagina;
                inizia(riga);
            }
            // The band is drawn shifted down by y; continuation pages are made only in form mode.
            disegna(elenco.riga, riga, y, contesto);
            y += elenco.altezzaRiga;
        }
        pagine << contesto.pagina;
    } else {
        for (const RigaStampa& riga : righe) {
            const PaginaModello* modello = m_definizione.modello(riga.quadro, riga.pagina);
            // A row whose Quadro and Pagina match no template produces no page.
            if (!modello)
                continue;
            Contesto contesto;
            contesto.pagina = nuovaPagina(riga);
            disegna(modello->elementi, riga, 0, contesto);
            pagine << contesto.pagina;
            if (!contesto.seguiti.isEmpty())
                continuazioni(contesto.seguiti, int(pagine.size()), pagine);
        }
    }
    if (pagine.isEmpty()) { // a clear page rather than an empty file
        PaginaStampata pagina = nuovaPagina(vuota);
        nessunDato(pagina, 60);
        pagine << pagina;
    }
    // Page numbers are known only now.
    const QString totale = QString::number(pagine.size());
    // On the third of 5 pages, "{pagina} / {pagine}" becomes "3 / 5".
    for (qsizetype i = 0; i < pagine.size(); ++i)
        for (RigaTesto& t : pagine[i].testi)
            if (t.testo.contains(QLatin1Char('{')))
                t.testo.replace(QStringLiteral("{pagina}"), QString::number(i + 1))
                    .replace(QStringLiteral("{pagine}"), totale);
    return pagine;
}

} // namespace print
