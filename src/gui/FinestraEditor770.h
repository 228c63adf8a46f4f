#pragma once

#include "editors/Editor770.h"
#include "editors/LayoutFoglio.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace editors {
class QuadroRighe770;
class QuadroFogli770;
class QuadroSS;
class QuadroBA;
} // namespace editors

namespace gui {

class VistaFoglio;

// One 770 quadro editor as a document of the main window: the sheet list ("Mod n. 001") with
// the box "Mod. x  di y", modify/save, cancel, delete sheet and exit; the periodic-row quadri
// (ST, SV) also delete, insert a row where the cursor is and reorder, as far as the model
// allows them; the whole-sheet quadri add a sheet (SS also computes its values); the
// frontispiece imports the register. Every button calls the editor model.
class FinestraEditor770 : public QWidget {
    Q_OBJECT
public:
    // Takes the model, already opened (Init) with the layout's cells; `titolo` is the menu's
    // ("Quadro ST").
    FinestraEditor770(std::unique_ptr<editors::Editor770> modello,
                      const editors::LayoutFoglio& layout, const QString& titolo,
                      QWidget* parent = nullptr);
    ~FinestraEditor770() override;

    editors::Editor770& modello() { return *m_modello; }
    VistaFoglio* vista() const { return m_vista; }
    QString didascalia() const { return m_titolo; }

    QComboBox* elencoFogli() const { return m_elenco; }
    QLabel* casellaFoglio() const { return m_foglio; }
    QPushButton* pulsanteModifica() const { return m_modifica; }
    QPushButton* pulsanteAnnulla() const { return m_annulla; }
    QPushButton* pulsanteNuovo() const { return m_nuovo; }
    QPushButton* pulsanteEliminaFoglio() const { return m_eliminaFoglio; }
    QPushButton* pulsanteEliminaRiga() const { return m_eliminaRiga; }
    QPushButton* pulsanteRiordina() const { return m_riordina; }
    QPushButton* pulsanteInserisciRiga() const { return m_inserisciRiga; }
    QPushButton* pulsanteCalcola() const { return m_calcola; }
    QPushButton* pulsanteImporta() const { return m_importa; }

    // The row the row commands work on: the row of the last cell entered (2 before any).
    int rigaCorrente() const;

    // Modify, or save when modifying.
    void modificaOSalva();
    // True when there is nothing to lose, or the clerk accepts to lose it.
    bool puoChiudere();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void aggiorna();
    void mostraFoglio();
    // Runs a command of the model that may change the sheets, and shows the result.
    void esegui(const std::function<bool()>& comando);

    std::unique_ptr<editors::Editor770> m_modello;
    editors::QuadroRighe770* m_righe = nullptr; // ST, SV
    editors::QuadroFogli770* m_fogli = nullptr; // whole-sheet quadri
    editors::QuadroSS* m_riepilogo = nullptr;
    editors::QuadroBA* m_frontespizio = nullptr;
    QString m_titolo;
    VistaFoglio* m_vista = nullptr;
    QLabel* m_intestazione = nullptr;
    QComboBox* m_elenco = nullptr;
    QLabel* m_foglio = nullptr;
    QLabel* m_nessuno = nullptr;
    QPushButton* m_modifica = nullptr;
    QPushButton* m_annulla = nullptr;
    QPushButton* m_nuovo = nullptr;
    QPushButton* m_eliminaFoglio = nullptr;
    QPushButton* m_eliminaRiga = nullptr;
    QPushButton* m_riordina = nullptr;
    QPushButton* m_inserisciRiga = nullptr;
    QPushButton* m_calcola = nullptr;
    QPushButton* m_importa = nullptr;
    QPushButton* m_esci = nullptr;
    int m_cellaCorrente = -1;
    bool m_caricamento = false;
};

} // namespace gui
