/*
 * A dialog listing payees, one row each with the name followed by the fiscal code in brackets;
 * each row stores its position in m_percipienti under Qt::UserRole. Typing in the search box hides
 * the rows that do not contain the text and moves the current row to the first visible one when
 * needed. The box passes Up, Down, PageUp and PageDown on to the list. Apri and Enter accept only
 * when a visible row is current. Nuovo accepts with m_nuovo set, which scelto then reads as no
 * choice.
 */
#include "gui/SceltaPercipiente.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

SceltaPercipiente::SceltaPercipiente(const QList<Percipiente>& percipienti, const QString& titolo,
                                     bool conNuovo, QWidget* parent)
    : QDialog(parent), m_percipienti(percipienti), m_ricerca(new QLineEdit(this)),
      m_elenco(new QListWidget(this)) {
    setObjectName(QStringLiteral("SelDip"));
    setWindowTitle(titolo);
    auto* colonna = new QVBoxLayout(this);
    auto* etichetta = new QLabel(QStringLiteral("&Cerca (nome o codice fiscale):"), this);
    etichetta->setBuddy(m_ricerca);
    m_ricerca->setClearButtonEnabled(true);
    colonna->addWidget(etichetta);
    colonna->addWidget(m_ricerca);
    colonna->addWidget(m_elenco, 1);
    // The position stored in each row stays valid after filtering, because rows are only hidden,
    // never removed or reordered.
    for (qsizetype i = 0; i < m_percipienti.size(); ++i) {
        const Percipiente& p = m_percipienti[i];
        auto* riga = new QListWidgetItem(
            p.nome + QStringLiteral("  (") + p.codiceFiscale + QLatin1Char(')'), m_elenco);
        riga->setData(Qt::UserRole, int(i));
    }
    // The first payee starts as the current row, so Enter alone picks it. With an empty list there
    // is no current row, and Apri does nothing.
    if (m_elenco->count() > 0)
        m_elenco->setCurrentRow(0);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Apri"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("A&nnulla"));
    if (conNuovo) {
        m_pulsanteNuovo = pulsanti->addButton(QStringLiteral("N&uovo percipiente..."),
                                              QDialogButtonBox::ActionRole);
        connect(m_pulsanteNuovo, &QPushButton::clicked, this, [this] {
            m_nuovo = true;
            accept();
        });
    }
    colonna->addWidget(pulsanti);
    // This is not connected straight to accept: when the search hides every row, or the current
    // row is hidden, Apri leaves the dialog open.
    connect(pulsanti, &QDialogButtonBox::accepted, this, [this] {
        if (m_elenco->currentItem() && !m_elenco->currentItem()->isHidden())
            accept();
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_elenco, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(m_ricerca, &QLineEdit::textChanged, this, &SceltaPercipiente::filtra);
    // Up and down in the search box move in the list, so that the keyboard never leaves it.
    connect(m_ricerca, &QLineEdit::returnPressed, this, [this] {
        if (m_elenco->currentItem() && !m_elenco->currentItem()->isHidden())
            accept();
    });
    m_ricerca->installEventFilter(this);
    resize(520, 420);
}

// Every change rescans all rows against the trimmed text, ignoring case, and the match covers the
// fiscal code in brackets as well as the name. Example: "abc" keeps any row whose text holds
// "ABC". An empty or blank text shows every row.
void SceltaPercipiente::filtra(const QString& testo) {
    QListWidgetItem* primo = nullptr;
    for (int i = 0; i < m_elenco->count(); ++i) {
        QListWidgetItem* riga = m_elenco->item(i);
        const bool visibile = riga->text().contains(testo.trimmed(), Qt::CaseInsensitive);
        riga->setHidden(!visibile);
        if (visibile && !primo)
            primo = riga;
    }
    // A current row that is still visible is kept. Otherwise the first visible row becomes
    // current, or no row at all when nothing matches.
    if (!m_elenco->currentItem() || m_elenco->currentItem()->isHidden())
        m_elenco->setCurrentItem(primo);
}

bool SceltaPercipiente::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == m_ricerca && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Up || tasto == Qt::Key_Down || tasto == Qt::Key_PageUp ||
            tasto == Qt::Key_PageDown) {
            // A fresh event with no modifiers is sent instead of the original, so Shift or Ctrl
            // held in the box do not reach the list. Returning true keeps the key away from the
            // line edit.
            QKeyEvent copia(QEvent::KeyPress, tasto, Qt::NoModifier);
            QCoreApplication::sendEvent(m_elenco, &copia);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

SceltaPercipiente::Percipiente SceltaPercipiente::scelto() const {
    // A cancel, Nuovo, or no current row all give an empty Percipiente. QList::value also gives an
    // empty one for an index out of range.
    if (m_nuovo || result() != QDialog::Accepted || !m_elenco->currentItem())
        return {};
    return m_percipienti.value(m_elenco->currentItem()->data(Qt::UserRole).toInt());
}

} // namespace gui
