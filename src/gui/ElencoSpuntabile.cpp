/*
 * A list of tick-box rows narrowed by a search text. Rows live in a QStandardItemModel, each with
 * its key under kChiaveRole, and the view reads them through a case-insensitive filter proxy fed
 * by the search box. Single tick changes reach sceltaCambiata through itemChanged; bulk changes
 * block the model's signals and emit it once at the end.
 */
#include "gui/ElencoSpuntabile.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace gui {

ElencoSpuntabile::ElencoSpuntabile(QWidget* parent)
    : QWidget(parent), m_modello(new QStandardItemModel(this)),
      m_filtro(new QSortFilterProxyModel(this)), m_ricerca(new QLineEdit(this)),
      m_vista(new QListView(this)) {
    m_filtro->setSourceModel(m_modello);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_vista->setModel(m_filtro);
    m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vista->setUniformItemSizes(true);
    m_ricerca->setPlaceholderText(QStringLiteral("Cerca..."));
    m_ricerca->setClearButtonEnabled(true);

    auto* tutti = new QPushButton(QStringLiteral("&Tutti"), this);
    auto* nessuno = new QPushButton(QStringLiteral("Ness&uno"), this);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addWidget(m_ricerca, 1);
    pulsanti->addWidget(tutti);
    pulsanti->addWidget(nessuno);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(pulsanti);
    layout->addWidget(m_vista, 1);

    connect(m_ricerca, &QLineEdit::textChanged, this, &ElencoSpuntabile::cerca);
    connect(tutti, &QPushButton::clicked, this, [this] { spuntaVisibili(true); });
    connect(nessuno, &QPushButton::clicked, this, [this] { spuntaVisibili(false); });
    connect(m_modello, &QStandardItemModel::itemChanged, this, &ElencoSpuntabile::sceltaCambiata);
}

void ElencoSpuntabile::carica(const QList<Riga>& righe, bool spuntateNuove) {
    // A row listed before keeps its tick; a new row gets the given one.
    QHash<QString, bool> prima;
    // Ticks are remembered by the key's string form, so a key 5 and a key "5" count as one; with
    // duplicate keys the last row's tick wins.
    for (int i = 0; i < m_modello->rowCount(); ++i)
        prima.insert(m_modello->item(i)->data(kChiaveRole).toString(),
                     m_modello->item(i)->checkState() == Qt::Checked);
    {
        // With the model's signals blocked, neither sceltaCambiata per row nor the reset and
        // insert notices reach the proxy, which is why it is invalidated afterwards.
        QSignalBlocker blocco(m_modello);
        m_modello->clear();
        for (const Riga& riga : righe) {
            auto* voce = new QStandardItem(riga.testo);
            voce->setCheckable(true);
            voce->setEditable(false);
            voce->setData(riga.chiave, kChiaveRole);
            // Example: A ticked and B clear before; loading B and C with spuntateNuove true gives
            // B clear, C ticked, and A gone.
            const bool spuntata = prima.value(riga.chiave.toString(), spuntateNuove);
            voce->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
            m_modello->appendRow(voce);
        }
    }
    m_filtro->invalidate();
    Q_EMIT sceltaCambiata();
}

void ElencoSpuntabile::spunta(const QVariant& chiave, bool spuntata) {
    for (int i = 0; i < m_modello->rowCount(); ++i) {
        QStandardItem* voce = m_modello->item(i);
        if (voce->data(kChiaveRole) == chiave)
            voce->setCheckState(spuntata ? Qt::Checked : Qt::Unchecked);
    }
}

void ElencoSpuntabile::spuntaVisibili(bool spuntate) {
    {
        QSignalBlocker blocco(m_modello);
        for (int i = 0; i < m_filtro->rowCount(); ++i)
            m_modello->itemFromIndex(m_filtro->mapToSource(m_filtro->index(i, 0)))
                ->setCheckState(spuntate ? Qt::Checked : Qt::Unchecked);
    }
    // The blocked model sent no change notice, so the view is repainted by hand to show the new
    // ticks.
    m_vista->viewport()->update();
    Q_EMIT sceltaCambiata();
}

void ElencoSpuntabile::cerca(const QString& testo) {
    // From code it also fills the box so box and filter agree; from the box itself the texts
    // already match.
    if (m_ricerca->text() != testo)
        m_ricerca->setText(testo);
    // A plain substring match on the row text, not a pattern; an empty text shows every row.
    m_filtro->setFilterFixedString(testo);
}

QList<QVariant> ElencoSpuntabile::spuntate() const {
    QList<QVariant> chiavi;
    for (int i = 0; i < m_modello->rowCount(); ++i)
        if (m_modello->item(i)->checkState() == Qt::Checked)
            chiavi << m_modello->item(i)->data(kChiaveRole);
    return chiavi;
}

bool ElencoSpuntabile::tutteSpuntate() const {
    // An empty list counts as all ticked, since 0 equals 0.
    return spuntate().size() == m_modello->rowCount();
}

int ElencoSpuntabile::righe() const {
    return m_modello->rowCount();
}

int ElencoSpuntabile::righeVisibili() const {
    return m_filtro->rowCount();
}

} // namespace gui
