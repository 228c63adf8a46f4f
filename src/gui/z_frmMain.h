#pragma once

#include "gui/SceltaFileTelematico.h"
#include "shell/MenuPrincipale.h"

#include <QHash>
#include <QMainWindow>
#include <QUrl>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace base {
class Ui;
}
namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell

namespace gui {

class ComandiErogante;
class EditoriCU;
class EditoriQuadri770;
class NavigazioneLaterale;
class SelErog;

// The program's only top-level window: a frame of document windows (the quadro editors and
// the selection windows) with the navigation of the mode on its left and the payer picker on
// top. Every command is a menu entry; the navigation and the toolbar run the same entries. It
// is left only through its exit command, which asks before losing open windows, saves the
// geometry, closes the connections and clears the running mark of the mode.
class z_frmMain : public QMainWindow {
    Q_OBJECT
public:
    // `impostazioni` is the suite's store ("ZEFIROPLUS"), `finestra` the store under the
    // program title that keeps the window's position and size.
    z_frmMain(shell::Sessione& sessione, shell::ImpostazioniUtente& impostazioni,
              shell::ImpostazioniUtente& finestra, base::Ui& ui, QWidget* parent = nullptr);
    ~z_frmMain() override;

    // The load step: title, connections, user, status bar, payer picker with the payer of the
    // command line, saved geometry. False when a database could not be opened (the message
    // has been shown); the program then ends.
    bool carica();

    // Runs a command of the menu bar (the navigation and the toolbar call this too).
    void esegui(const shell::Comando& comando);

    // The exit command. True when the program is ending (uscitaConfermata() was emitted).
    bool esci();

    // Shows a text in the status panel.
    void stBarMsg(const QString& testo);

    // The title the load step gives the window for the session's mode.
    static QString titoloPer(const shell::Sessione& sessione);
    // "Utente: ... - Server: ... - Database: ..."
    static QString testoUtente(const shell::Sessione& sessione);

    // " - Erogante: " + the name of the current payer, for the titles of the document windows.
    QString testoErogante() const;
    // Opens a document window in the frame (one per kind: an open one of the same object name
    // is brought forward instead), titled with its caption and the current payer.
    QMdiSubWindow* apriDocumento(QWidget* documento, const QString& titolo);
    // The same for documents that may be open more than once (a file in each viewer).
    QMdiSubWindow* aggiungiDocumento(QWidget* documento, const QString& titolo);
    // Opens a quadro editor as a document that keeps the payer it was opened for, sized to
    // the frame the first time.
    QMdiSubWindow* apriEditore(QWidget* editore, const QString& titolo);

    // True when a payer is chosen; otherwise says so and puts the focus on the picker.
    bool richiedeErogante();
    // Shows a written file (a print) with the platform's handler.
    void mostraFile(const QString& percorso);
    // Says that the command's window comes with later work.
    void nonDisponibile(const QString& voce);

    // How documents and launch files are opened: the platform's handler; tests replace it.
    void setApriIndirizzo(std::function<bool(const QUrl&)> apri) {
        m_apriIndirizzo = std::move(apri);
    }

    // How electronic files are chosen: the platform's file dialog; tests replace it.
    void setSceltaFile(SceltaFileTelematico::Dialogo scelta) { m_sceltaFile = std::move(scelta); }

    QMdiArea* areaDocumenti() const { return m_area; }
    NavigazioneLaterale* navigazione() const { return m_navigazione; }
    EditoriCU* editoriCU() const { return m_editoriCU; }
    EditoriQuadri770* editori770() const { return m_editori770; }
    SelErog* selErog() const { return m_selErog; }
    QAction* azione(const shell::Comando& comando) const;
    QToolBar* barraStrumenti() const { return m_barra; }
    QAction* azioneEsci() const;
    QLabel* pannelloUtente() const { return m_pannelloUtente; }
    // The archive's OLE DB-style connection string, for the document-archive component.
    const QString& parametriArchivio() const { return m_parametriArchivio; }

Q_SIGNALS:
    void uscitaConfermata();
    void eroganteCambiato(int codice);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void creaMenu();
    void creaBarraStrumenti();
    void creaBarraStato();
    void aggiornaMenuFinestre();
    void aggiornaOrologio();
    void salvaGeometria();
    void ripristinaGeometria();
    void caricaEroganti();
    void cambiaErogante(int codice, const QString& nome);
    void aggiornaTitoli();

    void eseguiVoce(const shell::VoceMenu& voce);
    void apriSelezione(shell::ModoSelezione modo, const shell::VoceMenu& voce);
    void apriIndirizzo(const QString& chiaveHost, const QString& hostPredefinito,
                       const QString& percorso);
    void importaTelematico();
    void visualizzaTelematico();
    // "Controlli": the content checks of a chosen file, and from there the Agency's software.
    void controllaTelematico(const QString& softwareAgenzia);

    shell::Sessione& m_sessione;
    shell::ImpostazioniUtente& m_impostazioni;
    shell::ImpostazioniUtente& m_finestra;
    base::Ui& m_ui;
    bool m_inUscita = false;
    QString m_parametriArchivio;
    const QList<shell::MenuPrincipale> m_menu;
    std::function<bool(const QUrl&)> m_apriIndirizzo;
    SceltaFileTelematico::Dialogo m_sceltaFile;

    QMdiArea* m_area = nullptr;
    ComandiErogante* m_comandi = nullptr;
    EditoriCU* m_editoriCU = nullptr;
    EditoriQuadri770* m_editori770 = nullptr;
    NavigazioneLaterale* m_navigazione = nullptr;
    SelErog* m_selErog = nullptr;
    QHash<QString, QAction*> m_azioni;
    QMenu* m_menuFinestre = nullptr;
    QToolBar* m_barra = nullptr;
    QLabel* m_pannelloStato = nullptr;
    QLabel* m_pannelloPercorso = nullptr;
    QLabel* m_pannelloUtente = nullptr;
    QLabel* m_pannelloData = nullptr;
    QLabel* m_pannelloOra = nullptr;
};

} // namespace gui
