/*
 * Builds the self-employed payee selection dialog of one agent: an order choice by code or by
 * name, a checkable list, the one-character code of sums not subject to withholding, the
 * names-only box and the shared footer. carica loads the list from percipientiLavoroAutonomo and
 * reloads it whenever the order changes. opzioni packs the choices into the options of the import.
 */
#include "gui/ZefSelPercLA1.h"

#include "base/Ui.h"
#include "cu/DipendentiErogante.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/PiedeSelezione.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gui {

ZefSelPercLA1::ZefSelPercLA1(db::Connection& working, base::Ui& ui, int erogante,
                             const QString& testoErogante, QWidget* parent)
    : QDialog(parent), m_working(working), m_ui(ui), m_erogante(erogante),
      m_elenco(new ElencoSpuntabile(this)),
      m_perCodice(new QRadioButton(QStringLiteral("per c&odice"), this)),
      m_perNome(new QRadioButton(QStringLiteral("per &nome"), this)),
      m_nonSoggette(new QLineEdit(this)),
      m_soloNomi(new QCheckBox(QStringLiteral("&Solo i nominativi"), this)) {
    setObjectName(QStringLiteral("ZefSelPercLA1"));
    setWindowTitle(QStringLiteral("Selezione Percipienti Lavoro Autonomo") + testoErogante);
    m_perCodice->setChecked(true);
    m_nonSoggette->setMaxLength(1);
    m_nonSoggette->setMaximumWidth(60);

    auto* ordine = new QHBoxLayout();
    ordine->addWidget(new QLabel(QStringLiteral("Ordina:"), this));
    ordine->addWidget(m_perCodice);
    ordine->addWidget(m_perNome);
    ordine->addStretch(1);

    auto* campi = new QFormLayout();
    auto* etichetta = new QLabel(QStringLiteral("&Codice somme non soggette (AU001006):"), this);
    etichetta->setBuddy(m_nonSoggette);
    campi->addRow(etichetta, m_nonSoggette);
    campi->addRow(m_soloNomi);

    QDialogButtonBox* pulsanti =
        pulsantiSceltaPercipienti(this, QStringLiteral("&Importa"), m_elenco, m_ui);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ordine);
    layout->addWidget(m_elenco, 1);
    layout->addLayout(campi);
    layout->addWidget(pulsanti);
    resize(520, 520);

    // Switching between the two exclusive buttons always toggles m_perNome, so this one connection
    // reloads the list on either change.
    connect(m_perNome, &QRadioButton::toggled, this, &ZefSelPercLA1::carica);
    carica();
}

void ZefSelPercLA1::carica() {
    QList<ElencoSpuntabile::Riga> righe;
    for (const cu::PercipienteLA& p :
         cu::percipientiLavoroAutonomo(m_working, m_erogante, m_perNome->isChecked()))
        righe << ElencoSpuntabile::Riga{p.codice, QStringLiteral("%1 - %2  %3")
                                                      .arg(p.codice, 5, 10, QLatin1Char('0'))
                                                      .arg(p.nominativo, p.codiceFiscale)};
    m_elenco->carica(righe, true);
}

cu::cls_CUD_2::OpzioniLA ZefSelPercLA1::opzioni() const {
    cu::cls_CUD_2::OpzioniLA o;
    // The agent code is padded to three digits, so 7 becomes "007".
    o.eroganti = QStringLiteral("%1").arg(m_erogante, 3, 10, QLatin1Char('0'));
    QList<int> codici;
    for (const QVariant& codice : m_elenco->spuntate())
        codici << codice.toInt();
    // Checked payees become one string of five-digit codes: 12 and 345 give "0001200345".
    o.percipienti = cu::concatenaCodici(codici, 5);
    // Blanks are trimmed and the letter is uppercased. The field takes at most one character, so
    // the result is empty or a single character.
    o.codiceNonSoggette = m_nonSoggette->text().trimmed().toUpper();
    o.soloNomi = m_soloNomi->isChecked();
    o.ordinePerNome = m_perNome->isChecked();
    return o;
}

} // namespace gui
