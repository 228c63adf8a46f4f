#pragma once

#include "print/PrnAnteprima.h"

class QWidget;

namespace gui {

// The report window's preview and printer: Qt's print preview over the laid-out pages, and
// the platform's printers with copies and double-sided printing. The pages are drawn by the
// same paint function as the PDF files.
class AnteprimaStampa : public print::SchermoStampa {
public:
    explicit AnteprimaStampa(QWidget* parent = nullptr) : m_parent(parent) {}

    void anteprima(const QList<print::PaginaStampata>& pagine, const QString& titolo) override;
    bool stampa(const QList<print::PaginaStampata>& pagine, const QString& titolo, int copie,
                bool fronteRetro, QString* errore) override;

private:
    QWidget* m_parent;
};

} // namespace gui
