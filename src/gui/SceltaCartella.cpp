/*
 * A line edit with a browse button for a folder path, saved under the Percorsi key the caller
 * gives. The constructor loads the saved path, or the home folder when there is none. cartella and
 * imposta convert between the platform's separators shown on screen and forward slashes used in
 * code. ricorda writes the current text back, and only when it is called.
 */
#include "gui/SceltaCartella.h"

#include "shell/ImpostazioniUtente.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace gui {

SceltaCartella::SceltaCartella(shell::ImpostazioniUtente& impostazioni, const QString& chiave,
                               QWidget* parent)
    : QWidget(parent), m_impostazioni(impostazioni), m_chiave(chiave),
      m_campo(new QLineEdit(this)) {
    m_campo->setText(QDir::toNativeSeparators(
        m_impostazioni.leggi(shell::ImpostazioniUtente::kPercorsi, m_chiave, QDir::homePath())));
    auto* sfoglia = new QPushButton(QStringLiteral("Sfo&glia..."), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_campo, 1);
    layout->addWidget(sfoglia);
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        const QString scelta = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Cartella di destinazione"), cartella());
        // A cancelled dialog returns an empty string, and the field keeps its text.
        if (!scelta.isEmpty())
            imposta(scelta);
    });
}

QString SceltaCartella::cartella() const {
    return QDir::fromNativeSeparators(m_campo->text().trimmed());
}

void SceltaCartella::imposta(const QString& cartella) {
    m_campo->setText(QDir::toNativeSeparators(cartella));
}

void SceltaCartella::ricorda() {
    m_impostazioni.scrivi(shell::ImpostazioniUtente::kPercorsi, m_chiave, cartella());
}

} // namespace gui
