#pragma once

#include "editors/CUFrontespizio.h"
#include "editors/LayoutFoglio.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gui {

class VistaFoglio;

// One CU editor as a document of the main window: the sheet drawn from its layout, the
// buttons of the editor (previous and next sheet with the box "Mod. n di m", modify/save,
// cancel, new, delete, exit) and, for the employee-income sheet, the employee code and the
// note. Every button calls the editor model; the window only shows what the model holds.
class FinestraEditorCU : public QWidget {
    Q_OBJECT
public:
    struct Opzioni {
        QString titolo;               // "Lavoro Dipendente"
        bool fogli = true;            // more sheets to move between, new and delete
        bool dipendenteENote = false; // the employee code and note boxes (LD)
        // The import of the sheet from the agent's register (frontispiece): empty, none.
        editors::EditorQuadroErogante::Importazione importazione;
        // What "Nuovo" does instead of a new sheet (a new payee for the register sheet);
        // what closing asks instead of the window's own question.
        std::function<void()> nuovo;
        std::function<void()> elimina;
        std::function<bool()> puoChiudere;
        // Opens the payee's register sheet from this editor (LD); empty: no such button.
        std::function<void()> datiAnagrafici;
    };

    // Takes the model, already opened on its payee (Init) with the layout's cells.
    FinestraEditorCU(std::unique_ptr<editors::EditorCU> modello,
                     const editors::LayoutFoglio& layout, Opzioni opzioni,
                     QWidget* parent = nullptr);
    ~FinestraEditorCU() override;

    editors::EditorCU& modello() { return *m_modello; }
    VistaFoglio* vista() const { return m_vista; }
    const Opzioni& opzioni() const { return m_opzioni; }
    // The caption of the document: the editor's title and the payee.
    QString didascalia() const;

    QPushButton* pulsanteModifica() const { return m_modifica; }
    QPushButton* pulsanteAnnulla() const { return m_annulla; }
    QPushButton* pulsanteNuovo() const { return m_nuovo; }
    QPushButton* pulsanteElimina() const { return m_elimina; }
    QPushButton* pulsantePrecedente() const { return m_precedente; }
    QPushButton* pulsanteSuccessivo() const { return m_successivo; }
    QPushButton* pulsanteImporta() const { return m_importa; }
    QPushButton* pulsanteAnagrafica() const { return m_anagrafica; }
    QLabel* casellaFoglio() const { return m_foglio; }
    QLabel* nessunaCertificazione() const { return m_nessuna; }
    QLineEdit* codiceDipendente() const { return m_codDipendente; }
    QPlainTextEdit* note() const { return m_note; }

    // Modify, or save when modifying.
    void modificaOSalva();

    // True when there is nothing to lose, or the clerk accepts to lose it.
    bool puoChiudere();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void aggiorna();
    void mostraFoglio();
    void nuovo();
    void elimina();
    void importa();

    std::unique_ptr<editors::EditorCU> m_modello;
    Opzioni m_opzioni;
    VistaFoglio* m_vista = nullptr;
    QLabel* m_percipiente = nullptr;
    QLabel* m_foglio = nullptr;
    QLabel* m_nessuna = nullptr;
    QPushButton* m_precedente = nullptr;
    QPushButton* m_successivo = nullptr;
    QPushButton* m_modifica = nullptr;
    QPushButton* m_annulla = nullptr;
    QPushButton* m_nuovo = nullptr;
    QPushButton* m_elimina = nullptr;
    QPushButton* m_importa = nullptr;
    QPushButton* m_anagrafica = nullptr;
    QPushButton* m_esci = nullptr;
    QLineEdit* m_codDipendente = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_etichettaNote = nullptr;
    bool m_caricamento = false;
};

} // namespace gui
