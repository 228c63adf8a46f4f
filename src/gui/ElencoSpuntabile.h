#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace gui {

// A list to choose from (agents, payees): each row has a tick box; typing in the search box
// shows only the rows that contain the text; "Tutti" and "Nessuno" tick or clear the rows
// shown. Rows are identified by their key (the id role), never by their position.
class ElencoSpuntabile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChiaveRole = Qt::UserRole + 1;

    struct Riga {
        QVariant chiave;
        QString testo;
    };

    explicit ElencoSpuntabile(QWidget* parent = nullptr);

    // Replaces the rows: a row listed before keeps its tick, a new row is ticked when
    // `spuntateNuove`.
    void carica(const QList<Riga>& righe, bool spuntateNuove = false);
    void spunta(const QVariant& chiave, bool spuntata = true);
    void spuntaVisibili(bool spuntate);
    void cerca(const QString& testo);

    QList<QVariant> spuntate() const; // in list order
    bool tutteSpuntate() const;
    int righe() const;
    int righeVisibili() const;
    QLineEdit* ricerca() const { return m_ricerca; }
    QListView* vista() const { return m_vista; }

Q_SIGNALS:
    void sceltaCambiata();

private:
    QStandardItemModel* m_modello;
    QSortFilterProxyModel* m_filtro;
    QLineEdit* m_ricerca;
    QListView* m_vista;
};

} // namespace gui
