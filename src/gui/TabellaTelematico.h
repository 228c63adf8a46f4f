#pragma once

#include <QAbstractScrollArea>

class QAbstractItemModel;
class QHeaderView;

namespace gui {

// The grid of the file viewer: the rows of a model drawn straight from the model, a screen at
// a time. A QTableView keeps a few bytes for every row in its vertical header, tens of
// megabytes for the millions of rows of a large file; this grid keeps nothing per row: rows
// are all as high as the font, the scroll bar counts rows, and only the column header is a
// QHeaderView (five sections). Keyboard: arrows, Page Up/Down, Home/End move the current row.
class TabellaTelematico : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TabellaTelematico(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    QHeaderView* intestazione() const { return m_intestazione; }

    int rigaCorrente() const { return m_corrente; }
    // Makes `riga` current and scrolls it into view: as little as needed, or to the middle of
    // the screen when it was out of view and `centra` is set (a row found far away).
    void setRigaCorrente(int riga, bool centra = false);
    int primaRigaVisibile() const;
    int righeVisibili() const;
    int altezzaRiga() const { return m_altezzaRiga; }

Q_SIGNALS:
    void rigaCorrenteCambiata(int riga);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void aggiornaBarre();
    int righe() const;

    QAbstractItemModel* m_model = nullptr;
    QHeaderView* m_intestazione;
    int m_altezzaRiga;
    int m_corrente = -1;
};

} // namespace gui
