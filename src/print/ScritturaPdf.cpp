/*
 * Writes PDF files through a QSaveFile, a QPdfWriter and a QPainter held together in
 * RaccoltaPdf::Stato. apri creates the folder, opens the save file and sets up the writer.
 * aggiungi draws each page, beginning the painter on the first page and adding a new page for each
 * one after it. chiudi ends the painter and commits the file, while the destructor discards a file
 * that was never committed. scriviPdf runs the three calls for a single list of pages.
 */
#include "print/ScritturaPdf.h"

#include "print/DisegnoPagina.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace print {

namespace {

// Used both as the writer's resolution and by disegnaPagina, so drawing units and device
// resolution agree.
constexpr int kDpi = 1200;

QString nonScrivibile(const QString& percorso, const QString& motivo) {
    return QStringLiteral("Impossibile scrivere il file %1: %2")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

} // namespace

struct RaccoltaPdf::Stato {
    // Members are built in declaration order, so the file exists before the writer takes it, and
    // the painter is destroyed before both.
    explicit Stato(const QString& percorso) : file(percorso), writer(&file) {}
    QSaveFile file;
    QPdfWriter writer;
    QPainter painter;
};

RaccoltaPdf::RaccoltaPdf(const QString& percorso, const QString& titolo)
    : m_percorso(percorso), m_titolo(titolo) {}

RaccoltaPdf::~RaccoltaPdf() {
    if (m_stato) {
        if (m_stato->painter.isActive())
            m_stato->painter.end();
        // Without commit the temporary file is discarded and any existing file at the path stays
        // as it was.
        m_stato->file.cancelWriting();
    }
}

bool RaccoltaPdf::apri(QString* errore) {
    const QFileInfo info(m_percorso);
    if (!QDir().mkpath(info.absolutePath())) {
        *errore = QStringLiteral("Impossibile creare la cartella %1")
                      .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    m_stato = std::make_unique<Stato>(m_percorso);
    // QPdfWriter was given the file before it was opened; it writes only at the first page.
    if (!m_stato->file.open(QIODevice::WriteOnly)) {
        *errore = nonScrivibile(m_percorso, m_stato->file.errorString());
        // Drops the writer with the unopened file, so chiudi must not be called after a failed
        // apri.
        m_stato.reset();
        return false;
    }
    QPdfWriter& writer = m_stato->writer;
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(m_titolo);
    writer.setCreator(QStringLiteral("sostituto"));
    return true;
}

void RaccoltaPdf::aggiungi(const QList<PaginaStampata>& pagine) {
    for (const PaginaStampata& pagina : pagine) {
        // aggiungi needs a successful apri, since it uses m_stato directly.
        if (m_pagine == 0)
            m_stato->painter.begin(&m_stato->writer);
        else
            m_stato->writer.newPage();
        disegnaPagina(m_stato->painter, pagina, kDpi);
        ++m_pagine;
    }
}

bool RaccoltaPdf::chiudi(QString* errore) {
    // An empty run still gets one blank page, so the painter is active when it is ended and the
    // file holds a page.
    if (m_pagine == 0)
        aggiungi({PaginaStampata{}});
    m_stato->painter.end();
    const bool scritto = m_stato->file.commit();
    if (!scritto)
        *errore = nonScrivibile(m_percorso, m_stato->file.errorString());
    // After the reset the destructor finds nothing to cancel.
    m_stato.reset();
    return scritto;
}

bool scriviPdf(const QString& percorso, const QList<PaginaStampata>& pagine, const QString& titolo,
               QString* errore) {
    RaccoltaPdf pdf(percorso, titolo);
    if (!pdf.apri(errore))
        return false;
    pdf.aggiungi(pagine);
    return pdf.chiudi(errore);
}

} // namespace print
