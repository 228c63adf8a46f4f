#pragma once

#include "editors/EditorCU.h"
#include "editors/ElencoFogli.h"
#include "editors/GestioneForms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace store {
class clsDati;
}

namespace editors {

// What makes one 770 editor different from another.
struct DefinizioneEditor770 {
    QString quadro;        // the store's quadro: "ST", "SX", "BA"
    QString chiaveFormato; // format table key: the quadro, "BAO" for the frontispiece
    QString tipo;          // the rows' Tipo: empty for the quadri, "O" for the frontispiece
    bool righeMobili;      // ST, SV: rows stored at Bis = their row, flowing across sheets
    QString form;          // the form named in the error texts ("QuadroSTS")
};

// The sheet editing the 770 editors share, on the rows of MOD_770 of one agent: the sheet
// list, loading a sheet into the cells, the modify/save cycle in one transaction, deleting a
// sheet with the renumbering of the later ones, and the editor's rules on leaving a cell.
// The model API follows EditorCU, so that the same views fit both.
class Editor770 {
public:
    Editor770(const ContestoEditor& contesto, DefinizioneEditor770 definizione);
    virtual ~Editor770();
    Editor770(const Editor770&) = delete;
    Editor770& operator=(const Editor770&) = delete;

    // Opens the editor with the cells of `tags` (index order); empty tags: every field of
    // the quadro in code order (the period fields typed in two cells left out).
    bool Init(const QStringList& tags = {});
    void Chiusura();

    clsGestioneForms& griglia() { return *m_griglia; }
    const clsGestioneForms& griglia() const { return *m_griglia; }
    const DefinizioneEditor770& definizione() const { return m_def; }
    int erogante() const { return m_ctx.erogante; }
    // "Erogante 001 - Quadro ST".
    QString didascalia() const;

    // The sheet list of the agent; the current sheet stays when it still exists.
    void CaricaListaFogli();
    const QList<int>& fogli() const { return m_elenco.fogli(); }
    // The entries of the sheet box: "Mod n. 001" per sheet.
    QStringList ListF() const;
    int foglioCorrente() const; // the sheet number, 0 when there is none
    int posizione() const { return m_elenco.posizione(); }
    bool nessunFoglio() const { return m_elenco.fogli().isEmpty(); }
    // "Mod. " + current + "  di " + count.
    QString descrizioneFoglio() const;
    bool Successivo();
    bool Precedente();
    bool VaiAlFoglio(int modulo);

    // Prepares the cells and fills them with the sheet's rows.
    void CaricaDati();

    // Cell events, as in EditorCU. CT_Validate answers true (cancel) for a refused value; a
    // warning colours the cell and lets it be left.
    void CT_GotFocus(int indice) { m_griglia->CT_GotFocus(indice); }
    EsitoTasto CT_KeyPress(int indice, int tasto);
    void testoDigitato(int indice, const QString& testo);
    bool CT_Validate(int indice);
    // Types `valore` into the cell of `campo` key by key and leaves it: false (with the
    // editor's message) when a key or the value is refused.
    bool digita(const QString& campo, const QString& valore);
    // Types each value and saves the sheet; at the first refusal nothing is written and
    // `rifiutato` names the field.
    bool Imposta(const QList<std::pair<QString, QString>>& valori, QString* rifiutato = nullptr);

    void Modifica();
    bool inModifica() const { return m_inModifica; }
    bool modificato() const { return m_modificato; }
    // Saves the shown sheet in one transaction; false (with the message) when it failed.
    bool SalvaDati();
    void Annulla();

    // Asks, then deletes the shown sheet and renumbers the later ones in one transaction.
    bool EliminaFoglio();

    std::function<void()> statoCambiato;

protected:
    // The rule of a field beyond the format: Finestra when it passes, NonValido to refuse,
    // Avviso for a warning the clerk may leave.
    virtual Colore regolaCampo(int indice);
    // What must hold before the sheet is written; false (after saying why) stops the save.
    virtual bool controllaPrimaDiSalvare() { return true; }
    // The stored fields of the shown cells (field code -> value) to write; false (after
    // saying why) stops the save.
    virtual bool valoriDaScrivere(QHash<QString, QString>& valori);
    // The cells a stored row fills (the period cells split the stored period).
    virtual void mostraValore(const QString& campo, const QString& valore);
    // Called when the sheet list was read: the buttons' state follows the data.
    virtual void aggiornaPulsanti() {}
    // The cells a value of `campo` is typed into: the field's own cell, or the cells that
    // make it up (a stored period: its month and year).
    virtual QList<std::pair<QString, QString>> celleDelValore(const QString& campo,
                                                              const QString& valore) const {
        return {{campo, valore}};
    }
    // The cells of a sheet when no layout gives them.
    virtual QStringList celleDelFoglio() const;

    // The row of a field code: positions 3 to 5 for the rows that move, 0 otherwise.
    int bisDi(const QString& campo) const;
    // The CFSI the agent's rows of this quadro carry.
    QString cfsi();
    bool inTransazione(const std::function<bool(store::clsDati&)>& lavoro);
    void ricarica();
    void notificaStato();
    // The standard error report under the editor's form.
    void segnalaErrore(const std::exception& errore, const QString& procedura);

    ContestoEditor m_ctx;
    DefinizioneEditor770 m_def;
    std::unique_ptr<clsGestioneForms> m_griglia;
    ElencoFogli m_elenco;
    struct Caricato {
        QString valore;
        bool importa = false;
    };
    QHash<QString, Caricato> m_caricati; // the sheet's stored fields as loaded
    QString m_cfsi;                      // the CFSI of the loaded rows
    bool m_inModifica = false;
    bool m_modificato = false;
};

inline const QString kInserimentoNonRiuscito = QStringLiteral("Inserimento non riuscito!");
inline const QString kNonAnnullabile = QStringLiteral("L'operazione non potrà essere annullata.");

} // namespace editors
