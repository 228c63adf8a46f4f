#pragma once

#include "print/PaginaStampata.h"

#include <QList>
#include <QString>
#include <memory>

namespace print {

// Writes laid-out pages as an A4 PDF file with its fonts embedded. The file appears whole or
// not at all: it is written beside its place and renamed at the end, so a failed write
// (disk full, folder not writable) leaves neither a half file nor a changed old one.
// Returns false with the reason in `errore`.
bool scriviPdf(const QString& percorso, const QList<PaginaStampata>& pagine, const QString& titolo,
               QString* errore);

// A PDF written page by page over a long run (the collecting file of a bulk print), so that
// memory stays flat however many pages it gets. Like scriviPdf it replaces its file only when
// committed; dropped without commit it leaves the old file as it was.
class RaccoltaPdf {
public:
    RaccoltaPdf(const QString& percorso, const QString& titolo);
    ~RaccoltaPdf();
    RaccoltaPdf(const RaccoltaPdf&) = delete;
    RaccoltaPdf& operator=(const RaccoltaPdf&) = delete;

    // False with the reason when the file cannot be started.
    bool apri(QString* errore);
    void aggiungi(const QList<PaginaStampata>& pagine);
    bool chiudi(QString* errore);
    int pagine() const { return m_pagine; }

private:
    struct Stato;
    std::unique_ptr<Stato> m_stato;
    QString m_percorso;
    QString m_titolo;
    int m_pagine = 0;
};

} // namespace print
