/*
 * An editable combo box of payers with type-ahead. A QCompleter over a case-insensitive proxy of
 * the same model suggests the rows whose text contains what was typed. m_codiceCorrente holds the
 * payer chosen last, and eroganteCambiato fires only when a choice changes it. After editing ends,
 * the box goes back to showing that payer, or to empty text when there is none.
 */
#include "gui/SelErog.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

namespace gui {

SelErog::SelErog(QWidget* parent)
    : QComboBox(parent), m_modello(new QStandardItemModel(this)),
      m_filtro(new QSortFilterProxyModel(this)), m_suggerimenti(new QCompleter(this)) {
    setObjectName(QStringLiteral("SelErog"));
    setEditable(true);
    // NoInsert keeps typed text from ever becoming a row, so every row is a loaded payer.
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_modello);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(40);
    lineEdit()->setPlaceholderText(QStringLiteral("Codice o ragione sociale"));

    m_filtro->setSourceModel(m_modello);
    m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_suggerimenti->setModel(m_filtro);
    m_suggerimenti->setFilterMode(Qt::MatchContains);
    m_suggerimenti->setCaseSensitivity(Qt::CaseInsensitive);
    m_suggerimenti->setCompletionMode(QCompleter::PopupCompletion);
    m_suggerimenti->setMaxVisibleItems(15);
    setCompleter(m_suggerimenti);

    connect(m_suggerimenti, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &SelErog::sceltoDaSuggerimento);
    // activated fires on user choices only; code that sets the index itself calls cambiato
    // directly where the signal is wanted.
    connect(this, &QComboBox::activated, this, &SelErog::cambiato);
    // Leaving the box (or Enter on text that names no payer) gives the current payer back,
    // once the box has taken a choice made by that same key.
    connect(lineEdit(), &QLineEdit::editingFinished, this,
            [this] { QTimer::singleShot(0, this, &SelErog::ripristinaTesto); });
}

void SelErog::carica(const QList<shell::Erogante>& eroganti) {
    // Signals are blocked while the model is refilled, so clearing it and setting index -1 emit
    // nothing. The current code goes back to 0 without eroganteCambiato.
    QSignalBlocker blocco(this);
    m_modello->clear();
    for (const shell::Erogante& erogante : eroganti) {
        auto* voce = new QStandardItem(shell::descrizioneErogante(erogante));
        voce->setData(erogante.codice, kCodiceRole);
        voce->setData(erogante.nome, kNomeRole);
        voce->setEditable(false);
        m_modello->appendRow(voce);
    }
    m_codiceCorrente = 0;
    setCurrentIndex(-1);
}

bool SelErog::seleziona(int codice) {
    // Takes the first row whose code role equals `codice` exactly. An unknown code leaves the
    // current payer as it was and returns false.
    const QModelIndexList trovati =
        m_modello->match(m_modello->index(0, 0), kCodiceRole, codice, 1, Qt::MatchExactly);
    if (trovati.isEmpty())
        return false;
    setCurrentIndex(trovati.first().row());
    // cambiato emits only when the code differs, so selecting the current payer again stays
    // silent.
    cambiato(trovati.first().row());
    return true;
}

int SelErog::codice() const {
    return m_codiceCorrente;
}

QString SelErog::nome() const {
    // The name is read from the row that holds the current code; when no row has that code, the
    // name is empty.
    const int riga = findData(m_codiceCorrente, kCodiceRole);
    return riga < 0 ? QString() : itemData(riga, kNomeRole).toString();
}

void SelErog::sceltoDaSuggerimento(const QModelIndex& indice) {
    // The completer's index belongs to its own filtered copy: the code identifies the payer.
    const int riga = findData(indice.data(kCodiceRole), kCodiceRole);
    if (riga < 0)
        return;
    setCurrentIndex(riga);
    cambiato(riga);
}

void SelErog::cambiato(int riga) {
    // -1 arrives when the box has no current row, and it is ignored.
    if (riga < 0)
        return;
    const int codice = itemData(riga, kCodiceRole).toInt();
    if (codice == m_codiceCorrente)
        return;
    m_codiceCorrente = codice;
    Q_EMIT eroganteCambiato(codice, itemData(riga, kNomeRole).toString());
}

void SelErog::ripristinaTesto() {
    // Runs one event-loop turn after editing ends, through the constructor's timer. When no row
    // holds the current code, the index becomes -1 and the typed text is cleared as well.
    const int riga = findData(m_codiceCorrente, kCodiceRole);
    setCurrentIndex(riga);
    if (riga < 0)
        lineEdit()->clear();
}

} // namespace gui
