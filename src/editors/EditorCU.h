#pragma once

#include "editors/ElencoFogli.h"
#include "editors/GestioneForms.h"
#include "editors/RegoleCampiCU.h"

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
class clsDatiCU;
}

namespace editors {

// Where a CU editor works: the working connection (MOD_CU, transactions, event register),
// the general one (format table), the Ui for questions and messages, the user (for the event
// register) and the agent chosen in the main window.
struct ContestoEditor {
    db::Connection& working;
    db::Connection& general;
    base::Ui& ui;
    int idUtente = 0;
    int erogante = 0;
};

// What makes one CU editor different from another.
struct DefinizioneEditorCU {
    QString chiaveFormato; // format table key: "LDC", "AUC", "BAC", "CTC"
    QString quadroDati;    // the store's quadro: "LD" (DB, DC, DF, DN), "AU", "DA", "BA", "CT"
    QStringList quadri;    // the quadri of a sheet, in the order they are deleted
    QString testa;         // the head row of a sheet ("DB000000"); empty: none
    QString sigla;         // in the captions: "Modifica " + sigla + " - "
    bool perPercipiente;   // false: one sheet of the agent (frontispiece, CT)
    QString quadroRegole;  // the field rules (RegoleCampiCU), empty: none
    QString campoNote;     // the row holding the sheet's note ("DN001100"); empty: none
};

// The sheet editing the CU editors share: the sheets of one payee (or the agent's one
// sheet), moving between them, loading a sheet into the cells, the modify/save cycle in one
// transaction, new and deleted sheets with their renumbering, the field rules and linked
// cells on leaving a cell, and the event register.
class EditorCU {
public:
    EditorCU(const ContestoEditor& contesto, DefinizioneEditorCU definizione);
    virtual ~EditorCU();
    EditorCU(const EditorCU&) = delete;
    EditorCU& operator=(const EditorCU&) = delete;

    // Opens the editor on a payee (fiscal code and name; none for the agent's editors) with
    // the cells of `tags` (index order); empty tags: every field of the quadro in code order.
    bool Init(const QString& codFisc = {}, const QString& coNo = {}, const QStringList& tags = {});
    void Chiusura();

    clsGestioneForms& griglia() { return *m_griglia; }
    const DefinizioneEditorCU& definizione() const { return m_def; }
    int erogante() const { return m_ctx.erogante; }
    const QString& codFisc() const { return m_codFisc; }
    const QString& nome() const { return m_coNo; }
    // "Percipiente: " + name (or the fiscal code when there is no name).
    QString didascalia() const;

    // The sheet list of the payee; the current sheet stays when it still exists.
    void CaricaListaFogli();
    const QList<int>& fogli() const { return m_elenco.fogli(); }
    int foglioCorrente() const; // the sheet number, 0 when there is none
    int posizione() const { return m_elenco.posizione(); }
    bool nessunaCertificazione() const { return m_elenco.fogli().isEmpty(); }
    // "Mod. " + current + " di " + count.
    QString descrizioneFoglio() const;
    bool Successivo();
    bool Precedente();
    bool VaiAlFoglio(int modulo);

    // Prepares the cells and fills them with the sheet's rows.
    void CaricaDati();

    // Cell events: the framework's, and on leaving the editor's own rules. True: cancel.
    // CT_KeyPress types at the end of the text; a view with a cursor asks
    // griglia().decidiTasto, edits its own text and hands it back with testoDigitato before
    // the cell is left.
    void CT_GotFocus(int indice) { m_griglia->CT_GotFocus(indice); }
    EsitoTasto CT_KeyPress(int indice, int tasto);
    void testoDigitato(int indice, const QString& testo);
    bool CT_Validate(int indice);
    // Types `valore` into the cell of `campo` key by key and leaves it, as a clerk would:
    // false (with the editor's message already given) when a key or the value is refused.
    bool digita(const QString& campo, const QString& valore);

    // Types each value into the cell of its field code (the note row's code sets the
    // note) and saves the sheet, as a clerk would with the modify and save buttons. At the
    // first value refused (with the editor's message) the sheet is read again and nothing is
    // written; `rifiutato` then names the field refused.
    bool Imposta(const QList<std::pair<QString, QString>>& valori, QString* rifiutato = nullptr);

    // The employee code box and the note box.
    const QString& codDipendente() const { return m_codDipendente; }
    void setCodDipendente(const QString& codice);
    const QString& note() const { return m_note; }
    void setNote(const QString& note);

    // The modify button: editing begins ("Modifica " + sigla + " - " + payee).
    void Modifica();
    bool inModifica() const { return m_inModifica; }
    QString titoloModifica() const;
    // Something was typed since the sheet was loaded or saved.
    bool modificato() const { return m_modificato; }
    // Saves the shown sheet in one transaction; false (with the message) when it failed.
    bool SalvaDati();
    // Leaves editing without saving: the sheet is read again.
    void Annulla();

    // Asks, then opens a new sheet after the last one for the payee (or `codFisc` chosen in
    // the payee picker, with its employee code) and shows it.
    bool NuovoFoglio(const QString& codFisc = {}, int codDipendente = 0);
    // Asks, then deletes the shown sheet and renumbers the later ones.
    bool EliminaFoglio();

    // Called after the sheet list, the shown sheet or the mode changed.
    std::function<void()> statoCambiato;

protected:
    // The rows of the shown sheet: its quadro, sheet and payee.
    virtual void leggiFoglio(store::clsDatiCU& dati, int modulo);
    virtual QList<int> leggiFogli(store::clsDatiCU& dati);
    // The rules of one field beyond the framework's: false when the value is refused.
    virtual bool regolaCampo(int indice);
    // The writes of a sheet, inside the save transaction; false on a failure.
    virtual bool scriviFoglio(store::clsDatiCU& dati, int modulo);
    // The last sheet of a payee, before a new one.
    virtual int ultimoFoglio(store::clsDatiCU& dati, const QString& codFisc);
    // What must hold before a sheet is saved; false (after saying why) stops the save.
    virtual bool controllaPrimaDiSalvare() { return true; }
    // The shown value of a stored one (amounts with thousands dots).
    QString valoreMostrato(int indice, const QString& valore) const;
    // Runs `lavoro` in one transaction of the working connection: committed when it
    // answers true and no store operation failed, rolled back otherwise (a database error
    // included).
    bool inTransazione(const std::function<bool(store::clsDatiCU&)>& lavoro);
    // Deletes the payee's rows of the quadri ("LD": the whole D family), of one sheet or, with
    // modulo 0, of all.
    void eliminaQuadri(store::clsDatiCU& dati, const QStringList& quadri, int modulo);
    // After a deletion in its transaction: recorded in the event register under `titolo`
    // and the sheets read again; false when the deletion did not happen.
    bool concludiEliminazione(bool riuscita, const QString& titolo);
    // After sheets were added or deleted: the sheet list and the shown sheet read again.
    void ricarica();
    // Writes one event of the register (402, 403, 404) for the payee.
    void registra(int evento, const QString& testo, const QString& dettaglio);
    QString identificazione() const;
    void notificaStato();

    ContestoEditor m_ctx;
    DefinizioneEditorCU m_def;
    std::unique_ptr<clsGestioneForms> m_griglia;
    QString m_codFisc;
    QString m_coNo;
    ElencoFogli m_elenco;
    QString m_codDipendente;
    QString m_note;
    // What each field held when the sheet was loaded: a value saved unchanged keeps the
    // import mark it had, a value the clerk changed is written as typed (Importa 0), so that
    // a later import does not remove it.
    struct Caricato {
        QString valore;
        bool importa = false;
    };
    QHash<QString, Caricato> m_caricati;
    QHash<QString, Caricato> m_salvati; // what a save in progress wrote
    bool m_inModifica = false;
    bool m_modificato = false;
};

inline const QString kConfermaNonEseguita = QStringLiteral("Conferma non eseguita correttamente!");
inline const QString kNuovaComunicazione =
    QStringLiteral("Si desidera inserire una nuova comunicazione?");

} // namespace editors
