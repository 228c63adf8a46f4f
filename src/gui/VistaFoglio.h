#pragma once

#include "editors/IOCont.h"
#include "editors/LayoutFoglio.h"

#include <QList>
#include <QScrollArea>
#include <functional>

class QLabel;
class QLineEdit;

namespace editors {
class clsGestioneForms;
}

namespace gui {

// What a sheet's cells are bound to: the editor model's cells (text, colour, length,
// alignment, the key decision) and its cell events.
struct ModelloCelle {
    editors::clsGestioneForms* griglia = nullptr;
    std::function<void(int indice)> entra;                          // CT_GotFocus
    std::function<void(int indice, const QString& testo)> digitato; // the text the clerk typed
    std::function<bool(int indice)> esci; // CT_Validate: true keeps the focus in the cell
};

// One sheet of a quadro drawn from its layout, as a scrollable form that reads like the paper
// one: a band for each section, each point with its number and label above its cell, one
// cell per field as wide as its length. Keys, entering and leaving a cell go to the model;
// the cells show its texts and colours. Tab and Enter walk the cells in index order and the
// cell with the focus is scrolled into view. Until editing is allowed the cells only show.
class VistaFoglio : public QScrollArea {
    Q_OBJECT
public:
    explicit VistaFoglio(const editors::LayoutFoglio& layout, QWidget* parent = nullptr);
    ~VistaFoglio() override;

    // Binds the cells to a model whose cells are the layout's, in the same order; an empty
    // model lets go of the one bound before (it is closing).
    void collega(const ModelloCelle& modello);

    const editors::LayoutFoglio& layout() const { return m_layout; }
    int numeroCelle() const { return int(m_celle.size()); }
    QLineEdit* cella(int indice) const { return m_celle.at(indice); }
    // The cell of a field code, or null.
    QLineEdit* cellaDi(const QString& campo) const;
    // The index of a cell widget, or -1.
    int indiceDi(const QObject* cella) const;

    // Editing allowed (the editor is in its modify mode) or the cells only show.
    void setModificabile(bool modificabile);
    bool modificabile() const { return m_modificabile; }

    // Checks the cell being edited before a command uses the sheet (a button clicked while a
    // cell has a value not yet checked): false, with the focus back in the cell, when the
    // model refuses its value.
    bool controllaCellaCorrente();

    // Redraws one cell, or every cell, from the model.
    void aggiornaCella(int indice);
    void aggiornaTutte();

    // Moves the focus to a cell (the first of the sheet by default) and shows it.
    void vaiACella(int indice = 0);

    // The colour a cell shows for a model colour: the window colour is the palette's.
    QColor coloreDi(editors::Colore colore) const;

Q_SIGNALS:
    // The clerk entered a cell, browsing or editing (the row commands work where he is).
    void cellaEntrata(int indice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // True when cell `indice` has a cell of the model behind it.
    bool collegata(int indice) const;
    void costruisci();
    bool tasto(int indice, QKeyEvent* evento);
    void entrata(int indice);
    void uscita(int indice);
    // Leaves cell `indice` for `destinazione` when the model accepts its value.
    void avanza(int indice, int destinazione);
    bool lascia(int indice);

    editors::LayoutFoglio m_layout;
    ModelloCelle m_modello;
    QList<QLineEdit*> m_celle;
    QList<QLabel*> m_etichette;
    bool m_modificabile = false;
    // The cell left by the keyboard and already checked, so that its focus-out does not
    // check it again; the cell the focus is being brought back to after a refused value.
    int m_giaControllata = -1;
    int m_trattenuta = -1;
    // The cell entered while editing whose value has not been checked yet.
    int m_daControllare = -1;
    // The cell entered last and not left since (the focus may be away in a message box).
    int m_corrente = -1;
    // The colour the focused cell had before the focus came: shown again when it goes while
    // browsing, or when the focus is taken back to a refused cell.
    editors::Colore m_coloreIniziale = editors::Colore::Finestra;
};

} // namespace gui
