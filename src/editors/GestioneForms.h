#pragma once

#include "editors/IOCont.h"
#include "editors/RegolaFormato.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace base {
class Ui;
}
namespace db {
class Connection;
}
namespace store {
class clsFormato;
struct FormatoCampo;
} // namespace store

namespace editors {

enum class Allineamento { Sinistra, Destra, Centro };

// One cell of a sheet: the field code it edits (its tag; empty for a cell without field),
// what the format table allows and what it shows.
struct Cella {
    QString campo;
    int lunghezzaMax = 0; // 0: no limit
    Allineamento allineamento = Allineamento::Sinistra;
    QString testo;
    Colore colore = Colore::Finestra;
    const store::FormatoCampo* formato = nullptr; // null: a field without format
};

// The text a cell shows for a stored value: amounts ("NP") with thousands dots and two
// decimals, every other value as stored.
QString testoMostrato(const Cella& cella, const QString& valore);

// The sheet editing every quadro editor shares: the cells bound to field codes, prepared from
// the format table, with the key filter while typing and the check when a cell is left. A
// view shows the cells and forwards its events here; the command line types values through
// the same calls.
class clsGestioneForms {
public:
    clsGestioneForms(db::Connection& general, base::Ui& ui);
    ~clsGestioneForms();

    // Opens the format set of a quadro key ("LDC", "AUC", "BAC", "CTC") and takes the cells,
    // one per tag in index order.
    bool Init(const QString& quadro, const QStringList& tags);
    // Replaces the cells, one per tag in index order, prepared and empty.
    void setCelle(const QStringList& tags);
    // The field codes of the open format set that begin with one of `prefissi`, in code
    // order: the cells of a sheet when no layout gives them.
    QStringList campiInOrdine(const QStringList& prefissi) const;
    // Closes the format set; the cells go with it.
    void Chiusura();

    // Prepares and empties the cells from `inizio` to the last: length and alignment from
    // the format table, empty text, window colour.
    void PulisciFoglio(int inizio = 0);

    int count() const { return int(m_celle.size()); }
    const Cella& cella(int indice) const { return m_celle.at(indice); }
    // The index of the cell of a field code, or -1.
    int indiceDi(const QString& campo) const;
    // Puts a value into a cell as it is (loading a sheet); no check.
    void setTesto(int indice, const QString& testo);
    void setColore(int indice, Colore colore);
    const RegolaFormato& regola(int indice) const { return m_regole.at(indice); }

    // Entering a cell: light cyan.
    void CT_GotFocus(int indice);
    // What a key typed into a cell holding `testo` (without its selected part) does.
    EsitoTasto decidiTasto(int indice, int tasto, const QString& testo) const;
    // A key typed at the end of the cell's text: decided and applied.
    EsitoTasto CT_KeyPress(int indice, int tasto);
    // Leaving a cell: the check of its format and its bounds, the text rewritten and the
    // colour set; true (cancel) when the value is invalid and the cell keeps the focus.
    bool CT_Validate(int indice);

    IOCont& io() { return m_io; }
    store::clsFormato& formato() { return *m_formato; }

    // Called after the text or the colour of a cell changed here, for the view to redraw it.
    std::function<void(int indice)> cellaCambiata;

private:
    void notifica(int indice);

    db::Connection& m_general;
    IOCont m_io;
    std::unique_ptr<store::clsFormato> m_formato;
    QList<Cella> m_celle;
    QList<RegolaFormato> m_regole;
    QHash<QString, int> m_indici;
};

// What typing a value into a cell needs from an editor: its own handling of a text handed
// back, of a key and of leaving the cell (where it marks the sheet changed and adds its rules;
// `lascia` answers true when the value is refused).
struct Digitazione {
    std::function<void(int indice, const QString& testo)> testo;
    std::function<EsitoTasto(int indice, int tasto)> tasto;
    std::function<bool(int indice)> lascia;
};

// Types `valore` into the cell of `campo` key by key and leaves it, as a clerk would: false
// (with the message already given) when the sheet has no such cell or a key or the value is
// refused.
bool digitaValore(clsGestioneForms& griglia, const QString& campo, const QString& valore,
                  const Digitazione& editor);

} // namespace editors
