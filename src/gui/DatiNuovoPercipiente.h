#pragma once

#include "editors/CUQuadroDA.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace gui {

// What a new payee of the register needs before the register editor checks it: the fiscal
// code and the kind of certification to open for it.
class DatiNuovoPercipiente : public QDialog {
    Q_OBJECT
public:
    explicit DatiNuovoPercipiente(QWidget* parent = nullptr);

    QString codiceFiscale() const;
    editors::CUQuadroDA::Genere genere() const;

    QLineEdit* campoCodice() const { return m_codice; }
    QRadioButton* lavoroAutonomo() const { return m_autonomo; }

private:
    QLineEdit* m_codice;
    QRadioButton* m_dipendente;
    QRadioButton* m_autonomo;
};

} // namespace gui
