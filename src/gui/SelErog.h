#pragma once

#include "shell/ElencoEroganti.h"

#include <QComboBox>

class QCompleter;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace gui {

// The payer picker: an editable box over the payer register. Typing part of the code or of
// the name offers the matching payers; a payer is chosen by its code (the id role), never by
// the row or the text, and text that names no payer gives the current payer back.
class SelErog : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kCodiceRole = Qt::UserRole + 1;
    static constexpr int kNomeRole = Qt::UserRole + 2;

    explicit SelErog(QWidget* parent = nullptr);

    void carica(const QList<shell::Erogante>& eroganti);
    // Selects the payer with `codice`; false (and nothing selected) when it is not listed.
    bool seleziona(int codice);

    int codice() const; // 0 when none is selected
    QString nome() const;
    QCompleter* suggerimenti() const { return m_suggerimenti; }

Q_SIGNALS:
    // The user (or seleziona) chose another payer.
    void eroganteCambiato(int codice, const QString& nome);

private:
    void sceltoDaSuggerimento(const QModelIndex& indice);
    void cambiato(int riga);
    void ripristinaTesto();

    QStandardItemModel* m_modello;
    QSortFilterProxyModel* m_filtro;
    QCompleter* m_suggerimenti;
    int m_codiceCorrente = 0;
};

} // namespace gui
