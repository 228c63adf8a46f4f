#pragma once

#include "shell/MenuPrincipale.h"

#include <QTreeView>

class QStandardItemModel;

namespace gui {

// The navigation bar of the mode: its groups as branches that open one at a time, its items
// with caption and picture. A click, Enter or Space on an item runs the item's command; the
// arrow keys move between items and open the groups.
class NavigazioneLaterale : public QTreeView {
    Q_OBJECT
public:
    static constexpr int kMenuRole = Qt::UserRole + 1;
    static constexpr int kIndiceRole = Qt::UserRole + 2;

    explicit NavigazioneLaterale(QWidget* parent = nullptr);

    // Builds the bar from the groups (Configurazione_MenuDinamico) and opens `aperto`.
    void configura(const QList<shell::GruppoNavigazione>& gruppi, int aperto);

    QStandardItemModel* modello() const { return m_modello; }
    // The index of the item with `testo` in `gruppo`; invalid when there is none.
    QModelIndex voce(int gruppo, const QString& testo) const;

Q_SIGNALS:
    void comandoScelto(const shell::Comando& comando);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void attiva(const QModelIndex& indice);
    void apriSoloGruppo(const QModelIndex& gruppo);

    QStandardItemModel* m_modello;
};

} // namespace gui
