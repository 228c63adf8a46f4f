/*
 * Draws a model's rows straight onto the viewport of a scroll area, with a QHeaderView above it
 * for column widths and horizontal offset. The vertical scroll bar's value is the index of the
 * first visible row, so every row position is arithmetic on m_altezzaRiga. The horizontal bar
 * scrolls in pixels and is passed to the header's offset, which paintEvent reads back through
 * sectionViewportPosition. Nothing is drawn until setModel is called. A model reset or layout
 * change clears the current row and scrolls back to the top.
 */
#include "gui/TabellaTelematico.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace gui {

TabellaTelematico::TabellaTelematico(QWidget* parent)
    : QAbstractScrollArea(parent), m_intestazione(new QHeaderView(Qt::Horizontal, this)),
      m_altezzaRiga(fontMetrics().height() + 6) {
    setFocusPolicy(Qt::StrongFocus);
    m_intestazione->setSectionsClickable(false);
    m_intestazione->setHighlightSections(false);
    // Resizing a column changes the header's total length, so the horizontal range is recomputed
    // and the rows are repainted at the new column positions.
    connect(m_intestazione, &QHeaderView::sectionResized, this, [this] {
        aggiornaBarre();
        viewport()->update();
    });
    // One row per arrow step, because the scroll bar counts rows, not pixels.
    verticalScrollBar()->setSingleStep(1);
}

void TabellaTelematico::setModel(QAbstractItemModel* model) {
    m_model = model;
    m_intestazione->setModel(model);
    // Shared by the first call and both model signals. The current row goes back to -1 (nothing
    // highlighted) because its index may now name another row, and scrolling restarts at row 0.
    const auto ricomincia = [this] {
        m_corrente = -1;
        verticalScrollBar()->setValue(0);
        aggiornaBarre();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::modelReset, this, ricomincia);
    connect(model, &QAbstractItemModel::layoutChanged, this, ricomincia);
    ricomincia();
}

int TabellaTelematico::righe() const {
    return m_model ? m_model->rowCount() : 0;
}

int TabellaTelematico::righeVisibili() const {
    // At least one, so page steps and the scroll range stay sensible in a viewport lower than a
    // row. For example, a 100-pixel viewport with 20-pixel rows gives 5.
    return std::max(1, viewport()->height() / m_altezzaRiga);
}

int TabellaTelematico::primaRigaVisibile() const {
    return verticalScrollBar()->value();
}

void TabellaTelematico::aggiornaBarre() {
    const int visibili = righeVisibili();
    verticalScrollBar()->setPageStep(visibili);
    // The last scroll value puts the final row at the bottom. With 1000 rows and 25 visible the
    // range is 0..975; with fewer rows than the screen holds it is 0..0.
    verticalScrollBar()->setRange(0, std::max(0, righe() - visibili));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, m_intestazione->length() - viewport()->width()));
}

void TabellaTelematico::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The header lives in the top viewport margin. The margin is set to the header's height first,
    // the header is then placed just above the viewport's new geometry, and only then are the bars
    // sized for the height that is left.
    const int alta = m_intestazione->sizeHint().height();
    setViewportMargins(0, alta, 0, 0);
    const QRect area = viewport()->geometry();
    m_intestazione->setGeometry(area.left(), area.top() - alta, area.width(), alta);
    aggiornaBarre();
}

// The deltas are ignored. The vertical value is read by primaRigaVisibile at paint time, and the
// horizontal value moves the header, whose section positions place the columns.
void TabellaTelematico::scrollContentsBy(int, int) {
    m_intestazione->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void TabellaTelematico::setRigaCorrente(int riga, bool centra) {
    // Rows out of range are ignored, including -1 and any row when there is no model.
    if (riga < 0 || riga >= righe())
        return;
    const int prima = primaRigaVisibile();
    const int visibili = righeVisibili();
    // Scrolls only when the row is off screen. With row 5 first and 20 rows visible: row 40 gives
    // value 21, so it becomes the last visible row; row 2 gives value 2, at the top; with centra
    // set, row 40 gives 30. The scroll bar clamps any value outside its range.
    if (riga < prima || riga >= prima + visibili)
        verticalScrollBar()->setValue(centra         ? riga - visibili / 2
                                      : riga < prima ? riga
                                                     : riga - visibili + 1);
    // The view may have scrolled without a change of row. The signal is emitted only when the
    // current row really changes.
    if (riga == m_corrente)
        return;
    m_corrente = riga;
    viewport()->update();
    Q_EMIT rigaCorrenteCambiata(riga);
}

void TabellaTelematico::keyPressEvent(QKeyEvent* event) {
    const int visibili = righeVisibili();
    // With no current row (-1), Down gives 0, and Up gives -2, which the clamp below turns into 0.
    int riga = m_corrente;
    switch (event->key()) {
    case Qt::Key_Up:
        riga -= 1;
        break;
    case Qt::Key_Down:
        riga += 1;
        break;
    case Qt::Key_PageUp:
        riga -= visibili;
        break;
    case Qt::Key_PageDown:
        riga += visibili;
        break;
    case Qt::Key_Home:
        riga = 0;
        break;
    case Qt::Key_End:
        riga = righe() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The clamp stops moves at the first and last rows. With no rows the clamp gives 0, which
    // setRigaCorrente rejects.
    setRigaCorrente(std::clamp(riga, 0, std::max(0, righe() - 1)));
}

void TabellaTelematico::mousePressEvent(QMouseEvent* event) {
    setFocus();
    // The row under the click comes from its y in the viewport. A click below the last row gives
    // an index past the end, which is ignored.
    setRigaCorrente(primaRigaVisibile() + event->position().toPoint().y() / m_altezzaRiga);
}

void TabellaTelematico::paintEvent(QPaintEvent*) {
    if (!m_model)
        return;
    QPainter painter(viewport());
    const QPalette& colori = palette();
    const int prima = primaRigaVisibile();
    // One extra row fills the partly visible row at the bottom, bounded by the row count.
    const int ultima = std::min(righe(), prima + righeVisibili() + 1);
    for (int riga = prima; riga < ultima; ++riga) {
        const int y = (riga - prima) * m_altezzaRiga;
        const QRect fascia(0, y, viewport()->width(), m_altezzaRiga);
        const bool corrente = riga == m_corrente;
        // The current row uses the highlight colours. Other rows alternate between base and
        // alternate base, with odd indexes on the alternate colour.
        painter.fillRect(fascia, corrente        ? colori.highlight()
                                 : riga % 2 == 1 ? colori.alternateBase()
                                                 : colori.base());
        painter.setPen(corrente ? colori.color(QPalette::HighlightedText)
                                : colori.color(QPalette::Text));
        for (int colonna = 0; colonna < m_model->columnCount(); ++colonna) {
            const int x = m_intestazione->sectionViewportPosition(colonna);
            const int larga = m_intestazione->sectionSize(colonna);
            // Columns lying wholly left or right of the viewport are skipped.
            if (x + larga < 0 || x > viewport()->width())
                continue;
            const QModelIndex cella = m_model->index(riga, colonna);
            // Four pixels of padding on each side. Text too wide for the column is elided with a
            // trailing ellipsis.
            const QRect testo(x + 4, y, larga - 8, m_altezzaRiga);
            const QVariant allineamento = cella.data(Qt::TextAlignmentRole);
            const int come = allineamento.isValid() ? allineamento.toInt()
                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
            painter.drawText(testo, come,
                             painter.fontMetrics().elidedText(cella.data().toString(),
                                                              Qt::ElideRight, testo.width()));
            // The save and restore keep the row's text pen for the next column after the separator
            // line is drawn.
            painter.save();
            painter.setPen(colori.color(QPalette::Midlight));
            painter.drawLine(x + larga - 1, y, x + larga - 1, y + m_altezzaRiga - 1);
            painter.restore();
        }
    }
}

} // namespace gui
