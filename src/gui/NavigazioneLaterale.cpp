/*
 * Builds and drives a two-level navigation tree. configura rebuilds the model with one bold branch
 * per group and one leaf per item, storing each item's menu and index under the two user roles.
 * Clicks, and Enter, Return or Space on the current item, all go through attiva: on a branch it
 * toggles the branch, and on a leaf it emits comandoScelto built from the leaf's two roles.
 * Expanding any branch collapses all the others.
 */
#include "gui/NavigazioneLaterale.h"

#include "gui/Icone.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace gui {

NavigazioneLaterale::NavigazioneLaterale(QWidget* parent)
    : QTreeView(parent), m_modello(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("mnuOLook"));
    setModel(m_modello);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(24, 24));
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setIndentation(12);
    // Rows a little apart, so that the pictures are not crowded.
    setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 0px; }"));
    setAccessibleName(QStringLiteral("Navigazione"));
    // A click on a branch toggles it through attiva, so a group opens or closes without hitting
    // the small arrow; expanding on double click is turned off above.
    connect(this, &QTreeView::clicked, this, &NavigazioneLaterale::attiva);
    connect(this, &QTreeView::expanded, this, &NavigazioneLaterale::apriSoloGruppo);
}

void NavigazioneLaterale::configura(const QList<shell::GruppoNavigazione>& gruppi, int aperto) {
    // Every path through the rebuild reaches restoreOverrideCursor below, so each wait cursor
    // pushed here is popped again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_modello->clear();
    for (const shell::GruppoNavigazione& gruppo : gruppi) {
        auto* ramo = new QStandardItem(gruppo.testo);
        QFont grassetto = font();
        grassetto.setBold(true);
        ramo->setFont(grassetto);
        for (const shell::VoceNavigazione& v : gruppo.voci) {
            auto* foglia = new QStandardItem(iconaPer(v.immagine), v.testo);
            foglia->setData(int(v.comando.menu), kMenuRole);
            foglia->setData(v.comando.indice, kIndiceRole);
            foglia->setToolTip(v.testo);
            ramo->appendRow(foglia);
        }
        m_modello->appendRow(ramo);
    }
    // expand on this branch also triggers apriSoloGruppo, which closes whatever was open before;
    // the first item of the opened group then becomes current, so the arrow keys and Enter start
    // there.
    const QModelIndex gruppo = m_modello->index(aperto, 0);
    expand(gruppo);
    setCurrentIndex(m_modello->index(0, 0, gruppo));
    QApplication::restoreOverrideCursor();
}

// Looks only among the children of row `gruppo`, comparing the display text exactly and with case;
// the first match wins.
QModelIndex NavigazioneLaterale::voce(int gruppo, const QString& testo) const {
    const QModelIndex ramo = m_modello->index(gruppo, 0);
    for (int i = 0; i < m_modello->rowCount(ramo); ++i) {
        const QModelIndex indice = m_modello->index(i, 0, ramo);
        if (indice.data().toString() == testo)
            return indice;
    }
    return {};
}

// These three keys are consumed here and never reach the tree's own handling, so each acts exactly
// as a click on the current index.
void NavigazioneLaterale::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        attiva(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void NavigazioneLaterale::attiva(const QModelIndex& indice) {
    if (!indice.isValid())
        return;
    if (!indice.parent().isValid()) { // a group: open or close it
        setExpanded(indice, !isExpanded(indice));
        return;
    }
    // The menu role holds the enum stored as an int by configura and is cast back here; the index
    // role goes into the command unchanged.
    Q_EMIT comandoScelto(shell::Comando{shell::Menu(indice.data(kMenuRole).toInt()),
                                        indice.data(kIndiceRole).toInt()});
}

// Runs on every expansion, including the one made by configura. Each top-level row other than the
// expanded one is collapsed, so only one group stays open.
void NavigazioneLaterale::apriSoloGruppo(const QModelIndex& gruppo) {
    for (int i = 0; i < m_modello->rowCount(); ++i)
        if (i != gruppo.row())
            collapse(m_modello->index(i, 0));
}

} // namespace gui
