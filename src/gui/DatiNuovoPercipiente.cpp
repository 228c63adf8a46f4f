/*
 * Builds the new-payee dialog. It has a fiscal-code box limited to 16 letters and digits, kept in
 * capitals while typing, and a choice between employee and self-employment certification, with
 * employee preselected. The caller reads codiceFiscale and genere once the dialog is accepted.
 */
#include "gui/DatiNuovoPercipiente.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace gui {

DatiNuovoPercipiente::DatiNuovoPercipiente(QWidget* parent)
    : QDialog(parent), m_codice(new QLineEdit(this)),
      m_dipendente(new QRadioButton(QStringLiteral("Lavoro &dipendente"), this)),
      m_autonomo(new QRadioButton(QStringLiteral("Lavoro &autonomo"), this)) {
    setObjectName(QStringLiteral("DatiNuovoPercipiente"));
    setWindowTitle(QStringLiteral("Nuovo percipiente"));
    auto* modulo = new QFormLayout;
    m_codice->setObjectName(QStringLiteral("txtCodiceFiscale"));
    m_codice->setMaxLength(16);
    // Letters typed small are taken as capitals, as in the fiscal-code cells.
    m_codice->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,16}")), m_codice));
    // textEdited fires only on the user's edits, not on setText, so the rewrite below does not
    // trigger itself again.
    connect(m_codice, &QLineEdit::textEdited, this, [this](const QString& testo) {
        // setText moves the cursor to the end; restoring it keeps typing in the middle of the code
        // in place.
        const int cursore = m_codice->cursorPosition();
        m_codice->setText(testo.toUpper());
        m_codice->setCursorPosition(cursore);
    });
    modulo->addRow(QStringLiteral("&Codice fiscale:"), m_codice);
    auto* genere = new QVBoxLayout;
    m_dipendente->setChecked(true);
    genere->addWidget(m_dipendente);
    genere->addWidget(m_autonomo);
    modulo->addRow(QStringLiteral("Certificazione:"), genere);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Inserisci"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("A&nnulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonna->addWidget(pulsanti);
}

QString DatiNuovoPercipiente::codiceFiscale() const {
    // Surrounding spaces are dropped and letters are raised again, so text set in the box without
    // typing still comes back in capitals.
    return m_codice->text().trimmed().toUpper();
}

editors::CUQuadroDA::Genere DatiNuovoPercipiente::genere() const {
    // Only the self-employment button gives LavoroAutonomo; anything else, including neither
    // button checked, gives LavoroDipendente.
    return m_autonomo->isChecked() ? editors::CUQuadroDA::Genere::LavoroAutonomo
                                   : editors::CUQuadroDA::Genere::LavoroDipendente;
}

} // namespace gui
