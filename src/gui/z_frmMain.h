#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QVBoxLayout;

namespace base {
class Ui;
}
namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell

namespace gui {

// The program's only top-level window: a frame of document windows (the quadro editors and
// the selection windows) with the navigation on its left. It is left only through its exit
// command, which asks before losing open windows, saves the geometry, closes the connections
// and clears the running mark of the mode.
class z_frmMain : public QMainWindow {
    Q_OBJECT
public:
    // `impostazioni` is the suite's store ("ZEFIROPLUS"), `finestra` the store under the
    // program title that keeps the window's position and size.
    z_frmMain(shell::Sessione& sessione, shell::ImpostazioniUtente& impostazioni,
              shell::ImpostazioniUtente& finestra, base::Ui& ui, QWidget* parent = nullptr);
    ~z_frmMain() override;

    // The load step: title, connections, user, status bar, saved geometry. False when a
    // database could not be opened (the message has been shown); the program then ends.
    bool carica();

    // The exit command. True when the program is ending (uscitaConfermata() was emitted).
    bool esci();

    // Shows a text in the status panel.
    void stBarMsg(const QString& testo);

    // The title the load step gives the window for the session's mode.
    static QString titoloPer(const shell::Sessione& sessione);
    // "Utente: ... - Server: ... - Database: ..."
    static QString testoUtente(const shell::Sessione& sessione);

    QMdiArea* areaDocumenti() const { return m_area; }
    // Where the navigation of the mode goes: a column left of the document area.
    QVBoxLayout* navigazione() const { return m_navigazione; }
    QMenu* menuFile() const { return m_menuFile; }
    QToolBar* barraStrumenti() const { return m_barra; }
    QAction* azioneEsci() const { return m_esci; }
    QLabel* pannelloUtente() const { return m_pannelloUtente; }
    // The archive's OLE DB-style connection string, for the document-archive component.
    const QString& parametriArchivio() const { return m_parametriArchivio; }

Q_SIGNALS:
    void uscitaConfermata();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void creaMenu();
    void creaBarraStato();
    void aggiornaOrologio();
    void salvaGeometria();
    void ripristinaGeometria();

    shell::Sessione& m_sessione;
    shell::ImpostazioniUtente& m_impostazioni;
    shell::ImpostazioniUtente& m_finestra;
    base::Ui& m_ui;
    bool m_inUscita = false;
    QString m_parametriArchivio;

    QMdiArea* m_area = nullptr;
    QVBoxLayout* m_navigazione = nullptr;
    QMenu* m_menuFile = nullptr;
    QToolBar* m_barra = nullptr;
    QAction* m_esci = nullptr;
    QLabel* m_pannelloStato = nullptr;
    QLabel* m_pannelloPercorso = nullptr;
    QLabel* m_pannelloUtente = nullptr;
    QLabel* m_pannelloData = nullptr;
    QLabel* m_pannelloOra = nullptr;
};

} // namespace gui
