/*
 * Shows laid-out pages in Qt's print preview or sends them to a printer, both through the same two
 * helpers. imposta gives every QPrinter an A4 portrait page with no margins. disegna paints each
 * page with print::disegnaPagina at the printer's resolution, starting a new page before every
 * page but the first.
 */
#include "gui/AnteprimaStampa.h"

#include "print/DisegnoPagina.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace gui {

namespace {

// A4 portrait from the paper's corner, as the layout measures.
void imposta(QPrinter& printer, const QString& titolo) {
    // Full page puts the painter's origin at the paper's corner instead of the printable area's,
    // matching the zero margins set below.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    printer.setDocName(titolo);
}

bool disegna(QPrinter& printer, const QList<print::PaginaStampata>& pagine) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (qsizetype i = 0; i < pagine.size(); ++i) {
        // A failed newPage ends the drawing as a failure, and no later page is painted.
        if (i > 0 && !printer.newPage())
            return false;
        print::disegnaPagina(painter, pagine[i], printer.resolution());
    }
    return painter.end();
}

} // namespace

void AnteprimaStampa::anteprima(const QList<print::PaginaStampata>& pagine, const QString& titolo) {
    QPrinter printer(QPrinter::HighResolution);
    imposta(printer, titolo);
    QPrintPreviewDialog finestra(&printer, m_parent);
    finestra.setWindowTitle(titolo);
    QObject::connect(&finestra, &QPrintPreviewDialog::paintRequested, &finestra,
                     [&pagine](QPrinter* p) { disegna(*p, pagine); });
    finestra.exec();
}

bool AnteprimaStampa::stampa(const QList<print::PaginaStampata>& pagine, const QString& titolo,
                             int copie, bool fronteRetro, QString* errore) {
    // Checked before any printer is built, so this error text names no printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        *errore = QStringLiteral("Nessuna stampante disponibile!");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    imposta(printer, titolo);
    // A copy count below 1, for example 0 or -2, becomes 1.
    printer.setCopyCount(std::max(1, copie));
    printer.setDuplex(fronteRetro ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    if (!disegna(printer, pagine)) {
        *errore = QStringLiteral("Stampa di \"%1\" non riuscita sulla stampante %2")
                      .arg(titolo, printer.printerName());
        return false;
    }
    return true;
}

} // namespace gui
