/*
 * Builds a fixed-position form from a sheet layout: a coloured band for each section, then rows of
 * labels over read-only line edits placed by character columns. A cell's index is its layout
 * index, in m_celle and in the model. An event filter routes each cell's keys and focus changes to
 * the bound ModelloCelle: tasto asks the grid what a key does, entrata and uscita call the entra
 * and esci callbacks, and the grid's cellaCambiata callback redraws a cell. The fields m_corrente,
 * m_daControllare, m_trattenuta and m_giaControllata together make a value be checked once, and
 * bring the focus back when the model refuses it.
 */
#include "gui/VistaFoglio.h"

#include "editors/GestioneForms.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace gui {

namespace {

constexpr int kMargine = 8;
constexpr int kSpazioRighe = 6;

QFont fontCelle() {
    // A monospaced font keeps pixel widths proportional to character counts, which the layout's
    // character positions rely on.
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

// The ASCII code the model expects for a key, or -1 for keys it does not see (arrows,
// Delete, shortcuts), which the cell handles itself.
int codiceTasto(const QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return editors::kTastoInvio;
    case Qt::Key_Backspace:
        return editors::kTastoBackspace;
    case Qt::Key_Escape:
        return editors::kTastoEsc;
    default:
        break;
    }
    // Keys held with Control, Alt or Meta are left to the widget as shortcuts. Shift alone still
    // gives its printable character.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString testo = evento->text();
    // Only one printable character passes. Text of more than one character, or a control character
    // below 32, gives -1.
    if (testo.size() != 1 || testo.at(0).unicode() < 32)
        return -1;
    return testo.at(0).unicode();
}

Qt::Alignment allineamento(editors::Allineamento a) {
    switch (a) {
    case editors::Allineamento::Destra:
        return Qt::AlignRight | Qt::AlignVCenter;
    case editors::Allineamento::Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case editors::Allineamento::Sinistra:
        break;
    }
    // Sinistra, and any value not listed above, aligns left.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

VistaFoglio::VistaFoglio(const editors::LayoutFoglio& layout, QWidget* parent)
    : QScrollArea(parent), m_layout(layout) {
    setObjectName(QStringLiteral("foglio"));
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    costruisci();
}

VistaFoglio::~VistaFoglio() {
    // The grid's callback captures this view, so it is cleared before the view goes away.
    if (m_modello.griglia)
        m_modello.griglia->cellaCambiata = nullptr;
}

void VistaFoglio::costruisci() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("paginaFoglio"));
    const QFont font = fontCelle();
    // Positions are in characters of the cells' font, which need not be whole pixels.
    const qreal carattere = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    const auto px = [carattere](int caratteri) { return qRound(caratteri * carattere); };
    QFont fontEtichette = pagina->font();
    fontEtichette.setPointSizeF(7.5);
    QFont fontFasce = pagina->font();
    fontFasce.setBold(true);
    const int altezzaFascia = QFontMetrics(fontFasce).height() + 8;
    const int larghezzaRiga = px(m_layout.larghezzaRiga());

    const QList<editors::CellaLayout>& celle = m_layout.celle();
    m_celle.reserve(celle.size());
    m_etichette.reserve(celle.size());
    int y = kMargine;
    // y moves down the page: each section adds its band, then each of its rows, then one extra
    // gap.
    for (const editors::SezioneLayout& sezione : m_layout.sezioni()) {
        auto* fascia = new QLabel(sezione.titolo, pagina);
        fascia->setObjectName(QStringLiteral("sezione_") + sezione.codice);
        fascia->setFont(fontFasce);
        fascia->setAutoFillBackground(true);
        QPalette colori = fascia->palette();
        colori.setColor(QPalette::Window, QColor(0x2f, 0x4f, 0x6f));
        colori.setColor(QPalette::WindowText, Qt::white);
        fascia->setPalette(colori);
        fascia->setContentsMargins(6, 0, 6, 0);
        fascia->setGeometry(kMargine, y, larghezzaRiga, altezzaFascia);
        y += altezzaFascia + kSpazioRighe;

        const int fine = sezione.primaCella + sezione.numeroCelle;
        // A section's cells run on from primaCella and are grouped into rows by consecutive equal
        // riga values, so a row's cells must be listed together to stay on one line.
        for (int inizioRiga = sezione.primaCella; inizioRiga < fine;) {
            int fineRiga = inizioRiga;
            while (fineRiga < fine && celle[fineRiga].riga == celle[inizioRiga].riga)
                ++fineRiga;
            // The labels of a row take the lines the longest of them needs, so that none is
            // cut; the cells below them stand on one line.
            int altezzaEtichetta = 0;
            // The labels are made first, to find the tallest wrapped height. The second loop
            // places them all at that height, so the cells beneath line up.
            const qsizetype primaEtichetta = m_etichette.size();
            for (int i = inizioRiga; i < fineRiga; ++i) {
                const editors::CellaLayout& c = celle[i];
                // The number and label are HTML-escaped because the label is rich text with the
                // number in bold.
                auto* etichetta =
                    new QLabel(QStringLiteral("<b>%1</b> %2")
                                   .arg(c.numero.toHtmlEscaped(), c.etichetta.toHtmlEscaped()),
                               pagina);
                etichetta->setFont(fontEtichette);
                etichetta->setWordWrap(true);
                etichetta->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
                etichetta->setToolTip(c.etichetta);
                altezzaEtichetta =
                    qMax(altezzaEtichetta, etichetta->heightForWidth(px(c.ampiezza)));
                m_etichette << etichetta;
            }
            int altezzaCella = 0;
            for (int i = inizioRiga; i < fineRiga; ++i) {
                const editors::CellaLayout& c = celle[i];
                const int x = kMargine + px(c.colonna);
                m_etichette[primaEtichetta + (i - inizioRiga)]->setGeometry(x, y, px(c.ampiezza),
                                                                            altezzaEtichetta);
                auto* cella = new QLineEdit(pagina);
                // The name ends with the layout index, the same index used in m_celle and in the
                // model.
                cella->setObjectName(QStringLiteral("CT_") + QString::number(i));
                cella->setFont(font);
                cella->setToolTip(c.campo);
                cella->setAccessibleName(c.numero + QLatin1Char(' ') + c.etichetta);
                // Read-only until setModificabile(true). StrongFocus still lets the clerk tab and
                // click through the cells while browsing.
                cella->setReadOnly(true);
                cella->setFocusPolicy(Qt::StrongFocus);
                altezzaCella = cella->sizeHint().height();
                // One character more than the length: the frame and the cursor take the room.
                cella->setGeometry(x, y + altezzaEtichetta + 1, px(qMax(c.larghezza, 2) + 1),
                                   altezzaCella);
                cella->installEventFilter(this);
                // Changes the widget makes itself, such as the deletions tasto leaves to it, are
                // reported to the model as typed text under index i.
                connect(cella, &QLineEdit::textEdited, this, [this, i](const QString& testo) {
                    if (m_modello.digitato)
                        m_modello.digitato(i, testo);
                });
                m_celle << cella;
            }
            // Row height is the shared label height, a one-pixel gap, the cell height and the row
            // spacing.
            y += altezzaEtichetta + 1 + altezzaCella + kSpazioRighe;
            inizioRiga = fineRiga;
        }
        y += kSpazioRighe;
    }
    // The page keeps this fixed size because setWidgetResizable(false); the scroll area scrolls
    // it.
    pagina->resize(larghezzaRiga + 2 * kMargine, y + kMargine);
    setWidget(pagina);
}

void VistaFoglio::collega(const ModelloCelle& modello) {
    // The previous grid stops reporting to this view before the new one is hooked. An empty
    // ModelloCelle leaves no grid hooked.
    if (m_modello.griglia)
        m_modello.griglia->cellaCambiata = nullptr;
    m_modello = modello;
    if (m_modello.griglia)
        m_modello.griglia->cellaCambiata = [this](int indice) { aggiornaCella(indice); };
    aggiornaTutte();
}

bool VistaFoglio::collegata(int indice) const {
    // A cell is bound only if its index is within both the view's cells and the grid's count. If
    // the grid has fewer cells, the rest stay unbound and are skipped.
    return m_modello.griglia && indice >= 0 && indice < m_celle.size() &&
           indice < m_modello.griglia->count();
}

QLineEdit* VistaFoglio::cellaDi(const QString& campo) const {
    const int i = m_layout.indiceDi(campo);
    return i < 0 ? nullptr : m_celle.at(i);
}

int VistaFoglio::indiceDi(const QObject* cella) const {
    // A linear search; any object that is not a cell gives -1.
    for (qsizetype i = 0; i < m_celle.size(); ++i)
        if (m_celle[i] == cella)
            return int(i);
    return -1;
}

void VistaFoglio::setModificabile(bool modificabile) {
    if (modificabile == m_modificabile)
        return;
    m_modificabile = modificabile;
    // Switching mode drops any pending check.
    m_daControllare = -1;
    for (QLineEdit* cella : std::as_const(m_celle))
        cella->setReadOnly(!modificabile);
    // Editing begins in the cell that has the focus: it is entered as an editable cell.
    if (modificabile && m_corrente >= 0 && m_celle[m_corrente]->hasFocus() && m_modello.entra) {
        m_modello.entra(m_corrente);
        m_daControllare = m_corrente;
        m_celle[m_corrente]->selectAll();
    }
}

QColor VistaFoglio::coloreDi(editors::Colore colore) const {
    if (colore == editors::Colore::Finestra)
        return palette().color(QPalette::Base);
    return QColor::fromRgb(QRgb(editors::rgbColore(colore)));
}

void VistaFoglio::aggiornaCella(int indice) {
    if (!collegata(indice))
        return;
    const editors::Cella& dato = m_modello.griglia->cella(indice);
    QLineEdit* cella = m_celle[indice];
    // A model length of zero or less means no limit, expressed as 32767, QLineEdit's own maximum.
    cella->setMaxLength(dato.lunghezzaMax > 0 ? dato.lunghezzaMax : 32767);
    cella->setAlignment(allineamento(dato.allineamento));
    // Text and palette are set only when they differ, so a redraw while the clerk types does not
    // move the cursor or repaint for nothing.
    if (cella->text() != dato.testo)
        cella->setText(dato.testo);
    const QColor colore = coloreDi(dato.colore);
    if (cella->palette().color(QPalette::Base) != colore) {
        QPalette p = cella->palette();
        p.setColor(QPalette::Base, colore);
        cella->setPalette(p);
    }
}

void VistaFoglio::aggiornaTutte() {
    for (int i = 0; i < numeroCelle(); ++i)
        aggiornaCella(i);
}

void VistaFoglio::vaiACella(int indice) {
    if (indice < 0 || indice >= m_celle.size())
        return;
    // A cell that already has the focus gets no FocusIn, so its text is selected here instead.
    if (m_celle[indice]->hasFocus())
        m_celle[indice]->selectAll();
    else
        m_celle[indice]->setFocus(Qt::OtherFocusReason);
    ensureWidgetVisible(m_celle[indice], 50, 60);
}

bool VistaFoglio::eventFilter(QObject* oggetto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::FocusIn && tipo != QEvent::FocusOut)
        return QScrollArea::eventFilter(oggetto, evento);
    const int indice = indiceDi(oggetto);
    if (indice < 0)
        return QScrollArea::eventFilter(oggetto, evento);
    // Returns tasto's verdict; true consumes the key.
    if (tipo == QEvent::KeyPress)
        return tasto(indice, static_cast<QKeyEvent*>(evento));
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // A message box, a menu or another window takes the focus for a while: the cell is
    // neither left nor entered again when it comes back.
    const bool passeggero = motivo == Qt::ActiveWindowFocusReason ||
                            motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason;
    // Focus coming back to the same cell after a passing loss does nothing. Any other focus, or a
    // return to a different cell, enters the cell.
    if (tipo == QEvent::FocusIn) {
        if (!passeggero || indice != m_corrente)
            entrata(indice);
    } else if (!passeggero) {
        // m_corrente is cleared only on a real leave, so during a message box it still names the
        // cell.
        m_corrente = -1;
        uscita(indice);
    }
    // Focus events are never consumed, so the line edit still handles its own focus.
    return false;
}

bool VistaFoglio::tasto(int indice, QKeyEvent* evento) {
    // Tab and Shift+Tab are taken over so the walk follows index order rather than Qt's focus
    // chain, and the model checks the cell before it is left.
    if (evento->key() == Qt::Key_Tab && !(evento->modifiers() & Qt::ShiftModifier)) {
        avanza(indice, indice + 1);
        return true;
    }
    if (evento->key() == Qt::Key_Backtab ||
        (evento->key() == Qt::Key_Tab && (evento->modifiers() & Qt::ShiftModifier))) {
        avanza(indice, indice - 1);
        return true;
    }
    const int codice = codiceTasto(evento);
    if (codice < 0)
        return false;
    // While browsing, or when the cell is unbound, Enter moves on and other keys go to the widget,
    // which is read-only while browsing.
    if (!m_modificabile || !collegata(indice)) {
        if (codice == editors::kTastoInvio) {
            avanza(indice, indice + 1);
            return true;
        }
        return false;
    }
    QLineEdit* cella = m_celle[indice];
    // The model decides on the text that stays: a selected part is replaced by the key.
    QString resta = cella->text();
    // With text "1234" and "23" selected, resta is "14": the model judges the text the key will
    // join.
    if (cella->hasSelectedText())
        resta.remove(cella->selectionStart(), cella->selectedText().size());
    const editors::EsitoTasto esito = m_modello.griglia->decidiTasto(indice, codice, resta);
    using A = editors::EsitoTasto::Azione;
    switch (esito.azione) {
    case A::Scrivi:
        // insert replaces the selection, as resta assumed.
        cella->insert(QString(esito.carattere));
        break;
    case A::Cancella:
    case A::Passa:
        return false; // the cell deletes or ignores it itself
    case A::Scarta:
        return true;
    case A::Avanza:
        avanza(indice, indice + 1);
        return true;
    case A::MenoInTesta: {
        // The cursor moves one place right so it stays after the same character once the minus is
        // prefixed.
        const int cursore = cella->cursorPosition();
        cella->setText(QLatin1Char('-') + cella->text());
        cella->setCursorPosition(cursore + 1);
        break;
    }
    }
    // Reached only after a written or prefixed character; the new text goes to the model.
    if (m_modello.digitato)
        m_modello.digitato(indice, cella->text());
    return true;
}

bool VistaFoglio::lascia(int indice) {
    // Leaving is always allowed while browsing, without an esci callback, or for an unbound cell.
    if (!m_modificabile || !m_modello.esci || !collegata(indice))
        return true;
    // The model is given the final text before esci judges it.
    if (m_modello.digitato)
        m_modello.digitato(indice, m_celle[indice]->text());
    const bool rifiutato = m_modello.esci(indice);
    // A refused cell stays pending, so a later check runs again; an accepted one clears it.
    m_daControllare = rifiutato ? indice : -1;
    return !rifiutato;
}

void VistaFoglio::avanza(int indice, int destinazione) {
    if (!lascia(indice))
        return; // a refused value keeps the focus
    if (destinazione < 0 || destinazione >= m_celle.size()) {
        aggiornaCella(indice);
        return;
    }
    // Marks the cell as already checked during the move, so the focus-out it causes skips the
    // deferred check in uscita.
    m_giaControllata = indice;
    vaiACella(destinazione);
    m_giaControllata = -1;
}

void VistaFoglio::entrata(int indice) {
    // While the focus is being brought back to a refused cell, cells it passes through are not
    // entered.
    if (m_trattenuta >= 0 && indice != m_trattenuta)
        return; // passing through on the way back to a refused cell
    // A return to the refused cell neither calls entra again nor overwrites m_coloreIniziale, so
    // the cell's colour and pending check are kept.
    const bool ritorno = indice == m_trattenuta;
    m_trattenuta = -1;
    m_corrente = indice;
    Q_EMIT cellaEntrata(indice);
    if (!ritorno && collegata(indice)) {
        m_coloreIniziale = m_modello.griglia->cella(indice).colore;
        if (m_modificabile && m_modello.entra) {
            m_modello.entra(indice);
            m_daControllare = indice;
        } else
            m_modello.griglia->setColore(indice, editors::Colore::Focus);
    }
    QLineEdit* cella = m_celle[indice];
    // After a click the cell places its cursor: the whole text is selected afterwards.
    QTimer::singleShot(0, cella, [cella] { cella->selectAll(); });
    ensureWidgetVisible(cella, 50, 60);
}

void VistaFoglio::uscita(int indice) {
    if (!collegata(indice))
        return;
    // While browsing, or for a cell the focus only passed through on its way back, only the stored
    // colour is put back.
    if (!m_modificabile || (m_trattenuta >= 0 && indice != m_trattenuta)) {
        m_modello.griglia->setColore(indice, m_coloreIniziale);
        return;
    }
    // avanza has already checked this cell.
    if (indice == m_giaControllata)
        return;
    // Left with the mouse or by another window's command: the check runs once the focus has
    // settled, and a refused value brings the focus back.
    QTimer::singleShot(0, this, [this, indice] {
        if (m_daControllare != indice)
            return; // already checked (a button that saves checks first)
        // The cell that took the focus, if any. Its entrata already ran and stored its colour in
        // m_coloreIniziale, so that colour is put back when the focus is taken away again.
        const int altra = indiceDi(QApplication::focusWidget());
        if (lascia(indice))
            return;
        if (altra >= 0 && altra != indice && collegata(altra))
            m_modello.griglia->setColore(altra, m_coloreIniziale);
        // Marks the refocus as a return, so entrata ignores cells passed through and does not
        // enter this one again.
        m_trattenuta = indice;
        m_celle[indice]->setFocus(Qt::OtherFocusReason);
    });
}

bool VistaFoglio::controllaCellaCorrente() {
    // No cell is pending, so there is nothing to check.
    if (m_daControllare < 0)
        return true;
    const int indice = m_daControllare;
    if (lascia(indice))
        return true;
    // A cell that still has the focus will get no FocusIn, so nothing is held back. Otherwise the
    // coming focus is marked as a return.
    m_trattenuta = m_celle[indice]->hasFocus() ? -1 : indice;
    m_celle[indice]->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace gui
