/*
 * The main MDI window: a splitter holds the side navigation and the document area, the menus are
 * built from the menu table of the session's mode, a toolbar holds the payer picker, and a status
 * bar holds the clock. Menu items, navigation clicks and toolbar buttons all reach esegui as a
 * Comando, which finds its menu entry and dispatches on its action inside one exception handler.
 * After construction carica() must run before the window is shown; it opens the connections, fills
 * the picker and restores the geometry. Document windows keep their caption in a property so that
 * a payer change can retitle them. The window closes only through esci(), which sets the exit flag
 * and emits uscitaConfermata.
 */
#include "gui/z_frmMain.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "controlli/ControlliFile.h"
#include "db/DatabaseNames.h"
#include "gui/CUSelezione.h"
#include "gui/ComandiErogante.h"
#include "gui/ContestoLavoro.h"
#include "gui/EditoriCU.h"
#include "gui/EditoriQuadri770.h"
#include "gui/FinestraControlli.h"
#include "gui/FinestraImportaTelematico.h"
#include "gui/Icone.h"
#include "gui/LavoroLungo.h"
#include "gui/NavigazioneLaterale.h"
#include "gui/SelErog.h"
#include "gui/ZefFrmTabTelematico.h"
#include "gui/frmInformazioni.h"
#include "gui/frmSelezione.h"
#include "shell/CaricaDatiUtente.h"
#include "shell/Connessioni.h"
#include "shell/ElencoEroganti.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/ModuloMain.h"
#include "shell/PrimoAvvio.h"
#include "shell/Sessione.h"
#include "telematico/ProvisionalCU.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace gui {

namespace {
// Keys in the window settings, written by salvaGeometria and read back by ripristinaGeometria.
const QString kLeft = QStringLiteral("MainLeft");
const QString kTop = QStringLiteral("MainTop");
const QString kWidth = QStringLiteral("MainWidth");
const QString kHeight = QStringLiteral("MainHeight");
// Where the documents and the Agency's launch files are: configuration, not code.
const QString kSitoDocumenti = QStringLiteral("SitoDocumenti");
const QString kSitoAgenzia = QStringLiteral("SitoAgenzia");
const QString kSitoDocumentiPredefinito = QStringLiteral("https://www.zefiroplus.it");
const QString kSitoAgenziaPredefinito = QStringLiteral("https://www.agenziaentrate.gov.it");

// The key of m_azioni, built from the menu's enum value and the item index: menu value 3, index 4
// gives "3/4".
QString chiave(const shell::Comando& comando) {
    return QStringLiteral("%1/%2").arg(int(comando.menu)).arg(comando.indice);
}

// Strips every '&' and one trailing "...", so "&Apri..." becomes "Apri". It is used for the action
// object names and for the not-available message.
QString senzaMnemonico(QString testo) {
    testo.remove(QLatin1Char('&'));
    if (testo.endsWith(QLatin1String("...")))
        testo.chop(3);
    return testo;
}

// Stretch 0 keeps a panel at its natural width; larger factors share the spare room in proportion.
QLabel* pannello(QStatusBar* barra, const QString& testo, int allungamento) {
    auto* etichetta = new QLabel(testo, barra);
    etichetta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    barra->addWidget(etichetta, allungamento);
    return etichetta;
}
} // namespace

z_frmMain::z_frmMain(shell::Sessione& sessione, shell::ImpostazioniUtente& impostazioni,
                     shell::ImpostazioniUtente& finestra, base::Ui& ui, QWidget* parent)
    : QMainWindow(parent), m_sessione(sessione), m_impostazioni(impostazioni), m_finestra(finestra),
      m_ui(ui), m_menu(shell::menuPrincipali(sessione.modalita)),
      m_apriIndirizzo([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    // The title bar offers no close button: the program is left through its exit command.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);

    // The navigation sits on the left and the document area on the right. Stretch factor 1 on the
    // area gives it all the extra width on resize, and neither side can be collapsed.
    auto* divisore = new QSplitter(this);
    m_navigazione = new NavigazioneLaterale(divisore);
    m_area = new QMdiArea(divisore);
    m_area->setObjectName(QStringLiteral("areaDocumenti"));
    divisore->addWidget(m_navigazione);
    divisore->addWidget(m_area);
    divisore->setStretchFactor(1, 1);
    divisore->setSizes({200, 800});
    divisore->setChildrenCollapsible(false);
    setCentralWidget(divisore);
    // Navigation clicks go through the same esegui as the menu items.
    connect(m_navigazione, &NavigazioneLaterale::comandoScelto, this,
            [this](const shell::Comando& comando) {
                // The click is painted before the command's window opens.
                QTimer::singleShot(0, this, [this, comando] { esegui(comando); });
            });
    m_navigazione->configura(shell::Configurazione_MenuDinamico(sessione.modalita),
                             shell::kGruppoApertoAllAvvio);

    m_comandi = new ComandiErogante(*this, m_sessione, m_ui);
    m_editoriCU = new EditoriCU(*this, m_sessione, m_ui);
    m_editori770 = new EditoriQuadri770(*this, m_sessione, m_ui);
    creaMenu();
    creaBarraStrumenti();
    creaBarraStato();
}

z_frmMain::~z_frmMain() = default;

void z_frmMain::creaMenu() {
    // Each item becomes an action named "mnu<title without mnemonic>_<index>", so item 4 of
    // "&File" is "mnuFile_4". The action is stored under its Comando so that the toolbar and the
    // handlers reuse the same QAction.
    for (const shell::MenuPrincipale& menu : m_menu) {
        QMenu* tendina = menuBar()->addMenu(menu.titolo);
        for (const shell::VoceMenu& voce : menu.voci) {
            if (voce.separatorePrima)
                tendina->addSeparator();
            QAction* azione = tendina->addAction(voce.testo);
            azione->setObjectName(QStringLiteral("mnu%1_%2")
                                      .arg(senzaMnemonico(menu.titolo))
                                      .arg(voce.comando.indice));
            if (!voce.scorciatoia.isEmpty())
                azione->setShortcut(QKeySequence(voce.scorciatoia));
            const shell::Comando comando = voce.comando;
            connect(azione, &QAction::triggered, this, [this, comando] { esegui(comando); });
            m_azioni.insert(chiave(comando), azione);
        }
        // Only the windows menu is kept; its list of open documents is rebuilt each time it is
        // about to show.
        if (menu.menu == shell::Menu::W) {
            m_menuFinestre = tendina;
            connect(tendina, &QMenu::aboutToShow, this, &z_frmMain::aggiornaMenuFinestre);
        }
    }
    // The menu table must hold the entries F/4 (the toolbar toggle) and F/10 (exit): both are
    // looked up here and dereferenced. The toggle starts checked because the toolbar starts
    // visible.
    QAction* barra = azione({shell::Menu::F, 4});
    barra->setCheckable(true);
    barra->setChecked(true);
    // The payer picker is reached from the keyboard like the menus.
    auto* vaiErogante = new QAction(this);
    // Actions added to the main window make their shortcuts work wherever the focus is inside it.
    vaiErogante->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(vaiErogante, &QAction::triggered, this, [this] { m_selErog->setFocus(); });
    addAction(vaiErogante);
    auto* vaiNavigazione = new QAction(this);
    vaiNavigazione->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    connect(vaiNavigazione, &QAction::triggered, this, [this] { m_navigazione->setFocus(); });
    addAction(vaiNavigazione);
}

void z_frmMain::creaBarraStrumenti() {
    auto* erogante = addToolBar(QStringLiteral("Erogante"));
    erogante->setObjectName(QStringLiteral("barraErogante"));
    erogante->setMovable(false);
    // Ctrl+E reaches the picker: Alt+E belongs to the windows' buttons (Esporta).
    auto* etichetta = new QLabel(QStringLiteral(" Erogante: "), erogante);
    m_selErog = new SelErog(erogante);
    m_selErog->setToolTip(QStringLiteral("Erogante (Ctrl+E)"));
    erogante->addWidget(etichetta);
    erogante->addWidget(m_selErog);
    // A change in the picker updates the session and retitles the open windows through
    // cambiaErogante.
    connect(m_selErog, &SelErog::eroganteCambiato, this, &z_frmMain::cambiaErogante);

    m_barra = addToolBar(QStringLiteral("Barra strumenti"));
    m_barra->setObjectName(QStringLiteral("Toolbar1"));
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The commands of every day: the navigation's own entries, with its pictures.
    for (const shell::GruppoNavigazione& gruppo :
         shell::Configurazione_MenuDinamico(m_sessione.modalita)) {
        // Only the navigation group with this text feeds the toolbar. Its items reuse the menu
        // actions found by Comando, so a button and its menu item share one action, and with it
        // its shortcut and enabled state.
        if (gruppo.testo != QLatin1String("Supp. Telematico"))
            continue;
        for (const shell::VoceNavigazione& voce : gruppo.voci) {
            QAction* a = azione(voce.comando);
            a->setIcon(iconaPer(voce.immagine));
            a->setIconText(voce.testo);
            m_barra->addAction(a);
        }
    }
    m_barra->addSeparator();
    QAction* esciAzione = azioneEsci();
    esciAzione->setIcon(iconaPer(shell::Immagine::Esci));
    m_barra->addAction(esciAzione);
    // However the toolbar gets hidden or shown, the check mark of F/4 follows it.
    connect(m_barra, &QToolBar::visibilityChanged, azione({shell::Menu::F, 4}),
            &QAction::setChecked);
}

void z_frmMain::creaBarraStato() {
    QStatusBar* barra = statusBar();
    m_pannelloStato = pannello(barra, QStringLiteral("Stato"), 1);
    m_pannelloPercorso = pannello(barra, QStringLiteral("Percorso dati corrente"), 1);
    m_pannelloUtente = pannello(barra, QString(), 3);
    m_pannelloData = pannello(barra, QString(), 0);
    m_pannelloOra = pannello(barra, QString(), 0);
    // The clock is filled at once so date and time are not blank for the first second; the timer
    // then refreshes it every second.
    aggiornaOrologio();
    auto* orologio = new QTimer(this);
    connect(orologio, &QTimer::timeout, this, &z_frmMain::aggiornaOrologio);
    orologio->start(1000);
}

void z_frmMain::aggiornaOrologio() {
    const QDateTime adesso = QDateTime::currentDateTime();
    m_pannelloData->setText(adesso.toString(QStringLiteral("dd/MM/yyyy")));
    m_pannelloOra->setText(adesso.toString(QStringLiteral("HH:mm")));
}

void z_frmMain::aggiornaMenuFinestre() {
    // W/0 and W/1 are cascade and tile, the only fixed entries. Every other action is removed,
    // separators included, and deleted later because the menu is about to open.
    const QList<QAction*> fisse = {azione({shell::Menu::W, 0}), azione({shell::Menu::W, 1})};
    for (QAction* a : m_menuFinestre->actions()) {
        if (fisse.contains(a))
            continue;
        m_menuFinestre->removeAction(a);
        a->deleteLater();
    }
    const auto finestre = m_area->subWindowList();
    if (finestre.isEmpty())
        return;
    m_menuFinestre->addSeparator();
    for (qsizetype i = 0; i < finestre.size(); ++i) {
        QMdiSubWindow* finestra = finestre[i];
        // Only the first nine windows get a mnemonic: the third window titled "Quadro ST" appears
        // as "&3 Quadro ST".
        QAction* a = m_menuFinestre->addAction(
            (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString()) + finestra->windowTitle());
        a->setCheckable(true);
        a->setChecked(finestra == m_area->activeSubWindow());
        connect(a, &QAction::triggered, this,
                [this, finestra] { m_area->setActiveSubWindow(finestra); });
    }
}

QString z_frmMain::titoloPer(const shell::Sessione& sessione) {
    return base::programTitle() + QStringLiteral(" - Versione ") +
           QStringLiteral(SOSTITUTO_VERSION) + QStringLiteral(" - Modalità: ") +
           shell::nomeModalita(sessione.modalita);
}

QString z_frmMain::testoUtente(const shell::Sessione& sessione) {
    return QStringLiteral("Utente: ") + sessione.userName + QStringLiteral(" - Server: ") +
           sessione.serverName + QStringLiteral(" - Database: ") + sessione.databaseLavoro;
}

// The order matters: the first-run databases, then the general connections, then the user's data
// by idUtente, then the local connections. A failed creation or open returns false, and the caller
// then runs the exit procedure.
bool z_frmMain::carica() {
    setWindowTitle(titoloPer(m_sessione));
    // On a machine where the program never ran the databases are created, as init does.
    if (shell::primoAvvio(m_sessione.backend)) {
        if (!shell::inizializzaDatabase(m_sessione.backend, m_ui))
            return false;
        m_ui.information(
            QStringLiteral("Primo avvio: i database sono stati creati nella cartella ") +
                QDir::toNativeSeparators(m_sessione.backend.dataFolder) + QLatin1Char('.'),
            base::programTitle());
    }
    if (!shell::ApriConnessioniGEN(m_sessione, m_ui, true))
        return false;
    shell::CaricaDatiUtente(m_sessione, m_ui, m_sessione.idUtente);
    if (!shell::ApriConnessioniLOC(m_sessione, m_ui, true))
        return false;
    // What the document-archive component receives as its connection parameters.
    m_parametriArchivio = m_sessione.stringhe.stringaOleDb(db::names::Archivio);
    m_pannelloUtente->setText(testoUtente(m_sessione));
    m_pannelloUtente->setToolTip(QString());
    // The payers are read from the work connection opened just above; the geometry is restored
    // last, before the caller shows the window.
    caricaEroganti();
    ripristinaGeometria();
    return true;
}

void z_frmMain::caricaEroganti() {
    // With no work connection the picker is left as it is.
    if (!m_sessione.lavoro)
        return;
    try {
        m_selErog->carica(shell::elencoEroganti(*m_sessione.lavoro, m_sessione.idUtente));
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("MDIForm_Load"), base::ModuleKind::Form,
                          QStringLiteral("frmMain"));
    }
    // A payer code from the start-up above zero is preselected after the list is loaded.
    if (m_sessione.codEroganteIniziale > 0)
        m_selErog->seleziona(m_sessione.codEroganteIniziale);
}

void z_frmMain::cambiaErogante(int codice, const QString& nome) {
    m_sessione.codErogante = codice;
    // This text is appended to the document titles: for a payer named "Alfa" a window reads
    // "<caption> - Erogante: Alfa".
    m_sessione.testoErogante = QStringLiteral(" - Erogante: ") + nome;
    // The general connection is opened again for the new payer.
    shell::ApriConnessioniGEN(m_sessione, m_ui, false);
    shell::ApriConnessioniGEN(m_sessione, m_ui, true);
    aggiornaTitoli();
    // The signal is emitted after the session and the titles are updated, so listeners read the
    // new codErogante.
    Q_EMIT eroganteCambiato(codice);
}

QString z_frmMain::testoErogante() const {
    return m_sessione.testoErogante;
}

void z_frmMain::aggiornaTitoli() {
    // Each title is rebuilt from the caption stored by aggiungiDocumento; windows without their
    // own payer text take the current one.
    for (QMdiSubWindow* finestra : m_area->subWindowList()) {
        const QString didascalia = finestra->property("didascalia").toString();
        // A document bound to the payer it was opened for keeps that payer's name.
        const QVariant proprio = finestra->property("testoErogante");
        finestra->setWindowTitle(didascalia +
                                 (proprio.isValid() ? proprio.toString() : testoErogante()));
    }
}

QMdiSubWindow* z_frmMain::apriDocumento(QWidget* documento, const QString& titolo) {
    for (QMdiSubWindow* finestra : m_area->subWindowList()) {
        // Widgets are matched by object name, and a repeated request deletes the new widget and
        // brings the existing window forward. The caller must not use documento after this call:
        // only the returned frame is valid.
        if (finestra->widget() && finestra->widget()->objectName() == documento->objectName()) {
            delete documento;
            m_area->setActiveSubWindow(finestra);
            return finestra;
        }
    }
    return aggiungiDocumento(documento, titolo);
}

QMdiSubWindow* z_frmMain::apriEditore(QWidget* editore, const QString& titolo) {
    QMdiSubWindow* cornice = apriDocumento(editore, titolo);
    // An editor works on the payer it was opened for, whatever the picker shows later.
    cornice->setProperty("testoErogante", testoErogante());
    // The first time only, a frame that is not maximized is sized to 95% of the area, so an area
    // of 1000×800 gives 950×760; later reopenings keep the size the user chose.
    if (!cornice->isMaximized() && !cornice->property("dimensionata").toBool()) {
        cornice->setProperty("dimensionata", true);
        cornice->resize(m_area->size() * 19 / 20);
    }
    return cornice;
}

QMdiSubWindow* z_frmMain::aggiungiDocumento(QWidget* documento, const QString& titolo) {
    QMdiSubWindow* finestra = m_area->addSubWindow(documento);
    // Closing the frame deletes it together with its widget. The caption is kept apart from the
    // title so aggiornaTitoli can rebuild it.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setProperty("didascalia", titolo);
    finestra->setWindowTitle(titolo + testoErogante());
    finestra->show();
    documento->setFocus();
    return finestra;
}

QAction* z_frmMain::azione(const shell::Comando& comando) const {
    // Returns null for a command with no menu item.
    return m_azioni.value(chiave(comando));
}

QAction* z_frmMain::azioneEsci() const {
    return azione({shell::Menu::F, 10});
}

void z_frmMain::esegui(const shell::Comando& comando) {
    // A command missing from the menu table is ignored. Any std::exception from the action is
    // reported under "mnu_Click" instead of escaping into the event loop.
    const shell::VoceMenu* voce = shell::voceMenu(m_menu, comando);
    if (!voce)
        return;
    try {
        eseguiVoce(*voce);
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("mnu_Click"), base::ModuleKind::Form,
                          QStringLiteral("frmMain"));
    }
}

void z_frmMain::eseguiVoce(const shell::VoceMenu& voce) {
    using A = shell::Azione;
    // Every handled action returns from its case; an action not listed falls through to the
    // not-available message.
    switch (voce.azione) {
    case A::Esci:
        esci();
        return;
    case A::BarraStrumenti:
        // The check mark is set from the toolbar's actual visibility after the toggle.
        m_barra->setVisible(!m_barra->isVisible());
        azione(voce.comando)->setChecked(m_barra->isVisible());
        return;
    case A::Selezione:
        apriSelezione(voce.modo, voce);
        return;
    case A::Documento:
        apriIndirizzo(kSitoDocumenti, kSitoDocumentiPredefinito, voce.argomento);
        return;
    case A::Controlli:
        controllaTelematico(voce.argomento);
        return;
    case A::Finestre:
        // Index 0 of the windows menu cascades; any other index tiles.
        if (voce.comando.indice == 0)
            m_area->cascadeSubWindows();
        else
            m_area->tileSubWindows();
        return;
    case A::EliminaLA:
    case A::EliminaLD:
    case A::EliminaAnagrafica:
        m_comandi->eliminazioneMassiva(voce.azione);
        return;
    case A::Informazioni: {
        auto* informazioni = new frmInformazioni(m_sessione, this);
        informazioni->setAttribute(Qt::WA_DeleteOnClose);
        informazioni->open();
        return;
    }
    case A::Calcoli770:
        m_comandi->calcoliAutomatici();
        return;
    case A::ImportaLD:
        m_comandi->importaLavoroDipendente();
        return;
    case A::ImportaLA:
        m_comandi->importaLavoroAutonomo();
        return;
    case A::ImportaTelematico:
        importaTelematico();
        return;
    case A::VisualizzaTelematico:
        visualizzaTelematico();
        return;
    case A::ElencoErogatori:
        // The flag passed is true only when the item's argument is "nome".
        m_comandi->elencoErogatori(voce.argomento == QLatin1String("nome"));
        return;
    case A::SXAnnoPrecedente:
        m_comandi->sxAnnoPrecedente();
        return;
    case A::Editor:
        // The same argument opens a CU editor in CU mode and a 770 editor in the other mode.
        if (m_sessione.modalita == shell::Modalita::CU)
            m_editoriCU->apri(voce.argomento);
        else
            m_editori770->apri(voce.argomento);
        return;
    }
    nonDisponibile(senzaMnemonico(voce.testo));
}

void z_frmMain::apriSelezione(shell::ModoSelezione modo, const shell::VoceMenu& voce) {
    const bool cu = m_sessione.modalita == shell::Modalita::CU;
    // A CU export asks for confirmation first; declining stops before any open selection window is
    // touched.
    if (cu && modo == shell::ModoSelezione::Esportazione &&
        !telematico::confirmCUExport(m_ui, m_sessione.databaseLavoro))
        return;
    // One selection window at a time: an open one goes, the new one opens in this mode.
    const QString nome = cu ? QStringLiteral("CUSelezione") : QStringLiteral("frmSelezione");
    // The old window must go first: otherwise apriDocumento would match it by object name and keep
    // it in its old mode.
    for (QMdiSubWindow* finestra : m_area->subWindowList())
        if (finestra->widget() && finestra->widget()->objectName() == nome)
            delete finestra;
    if (cu) {
        // The synthetic variant is chosen only for item 11 of the StCU menu.
        const bool sintetico = voce.comando == shell::Comando{shell::Menu::StCU, 11};
        auto* selezione = new CUSelezione(m_sessione, m_ui, m_impostazioni, modo, sintetico);
        // A finished print's PDF is opened through mostraFile.
        connect(selezione, &CUSelezione::documentoPronto, this, &z_frmMain::mostraFile);
        apriDocumento(selezione, CUSelezione::titolo(modo, sintetico));
    } else {
        auto* selezione = new frmSelezione(m_sessione, m_ui, m_impostazioni, modo);
        connect(selezione, &frmSelezione::documentoPronto, this, &z_frmMain::mostraFile);
        apriDocumento(selezione, frmSelezione::titolo(modo));
    }
}

void z_frmMain::apriIndirizzo(const QString& chiaveHost, const QString& hostPredefinito,
                              const QString& percorso) {
    // The host comes from the settings, falling back to the default, and trailing slashes are
    // dropped before the path is appended, so "x//" with "/a" gives "x/a".
    QString host =
        m_impostazioni.leggi(shell::ImpostazioniUtente::kSettings, chiaveHost, hostPredefinito);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QUrl indirizzo(host + percorso);
    // m_apriIndirizzo opens the URL and reports success; on failure a warning shows the URL.
    if (!m_apriIndirizzo(indirizzo))
        m_ui.warning(QStringLiteral("Impossibile aprire ") + indirizzo.toString(),
                     base::programTitle());
}

void z_frmMain::mostraFile(const QString& percorso) {
    // The result of the open is not checked here.
    m_apriIndirizzo(QUrl::fromLocalFile(percorso));
}

bool z_frmMain::richiedeErogante() {
    // A payer code above zero counts as selected; otherwise the user is warned and the focus moves
    // to the picker.
    if (m_sessione.codErogante > 0)
        return true;
    m_ui.warning(QStringLiteral("Nessun erogante selezionato!"), base::programTitle());
    m_selErog->setFocus();
    return false;
}

void z_frmMain::importaTelematico() {
    FinestraImportaTelematico* importazione = nullptr;
    if (m_sessione.modalita == shell::Modalita::CU)
        importazione = new CUTelematico(m_sessione, m_ui, m_impostazioni, this);
    else
        importazione = new ZefTelematico770(m_sessione, m_ui, m_impostazioni, this);
    importazione->setAttribute(Qt::WA_DeleteOnClose);
    // The stored file dialog, when there is one, is handed to the import window.
    if (m_sceltaFile)
        importazione->setDialogo(m_sceltaFile);
    // What was imported is seen in the payer picker at once.
    connect(importazione, &QDialog::finished, this, [this] {
        // The choice is saved before the reload because caricaEroganti refills the picker; it is
        // reselected only when it was a real payer.
        const int scelto = m_sessione.codErogante;
        caricaEroganti();
        if (scelto > 0)
            m_selErog->seleziona(scelto);
    });
    importazione->open();
}

void z_frmMain::visualizzaTelematico() {
    // An empty name means no file was chosen.
    const QString file = SceltaFileTelematico::scegli(m_impostazioni, SceltaFileTelematico::Tutti,
                                                      this, m_sceltaFile);
    if (file.isEmpty())
        return;
    auto* visualizzatore = new ZefFrmTabTelematico(m_ui, m_impostazioni);
    visualizzatore->setApriIndirizzo(m_apriIndirizzo);
    // If Init fails, the viewer is deleted and no window opens. Otherwise the title is the
    // viewer's trimmed title, " - " and the file name.
    if (!visualizzatore->Init(file)) {
        delete visualizzatore;
        return;
    }
    aggiungiDocumento(visualizzatore, visualizzatore->windowTitle().trimmed() +
                                          QStringLiteral(" - ") + QFileInfo(file).fileName());
}

void z_frmMain::controllaTelematico(const QString& softwareAgenzia) {
    const QString file = SceltaFileTelematico::scegli(m_impostazioni,
                                                      m_sessione.modalita == shell::Modalita::CU
                                                          ? SceltaFileTelematico::CU
                                                          : SceltaFileTelematico::M770,
                                                      this, m_sceltaFile);
    if (file.isEmpty())
        return;
    controlli::Risultato risultato;
    // The check runs with the Generale connection of the work context. The closure fills risultato
    // by reference, and the result window reads it right after.
    LavoroLungo(m_sessione.backend, m_ui, this)
        .esegui(QStringLiteral("Controlli"), [&](ContestoLavoro& c) {
            risultato = controlli::controllaFile(file, c.connessione(db::names::Generale));
        });
    // The results window gets a callback that opens the Agency's site at the path given by the
    // menu item.
    auto* finestra = new FinestraControlli(file, risultato, [this, softwareAgenzia] {
        apriIndirizzo(kSitoAgenzia, kSitoAgenziaPredefinito, softwareAgenzia);
    });
    aggiungiDocumento(finestra, finestra->windowTitle());
}

void z_frmMain::nonDisponibile(const QString& voce) {
    m_ui.information(voce + QStringLiteral(": funzione non ancora disponibile in questa versione."),
                     base::programTitle());
}

void z_frmMain::stBarMsg(const QString& testo) {
    m_pannelloStato->setText(testo);
}

bool z_frmMain::esci() {
    // Every open document window may hold unsaved data; with none open nothing is asked.
    bool conferma = true;
    const auto documenti = m_area->subWindowList();
    for (qsizetype i = 0; i < documenti.size(); ++i) {
        conferma = m_ui.message(QStringLiteral("Si desidera veramente uscire "
                                               "dall'applicazione?\rI dati non salvati "
                                               "verranno persi."),
                                base::Ui::Icon::Exclamation, base::Ui::Buttons::YesNo,
                                base::programTitle()) == base::Ui::Answer::Yes;
    }
    if (!conferma)
        return false;
    // A minimized window's position and size are not stored.
    if (!isMinimized())
        salvaGeometria();
    // The local connections close before the general ones, the reverse of carica. The flag is set
    // before close() so that closeEvent lets this close through.
    shell::ApriConnessioniLOC(m_sessione, m_ui, false);
    shell::ApriConnessioniGEN(m_sessione, m_ui, false);
    shell::proceduraUscita(m_sessione, m_impostazioni);
    m_inUscita = true;
    close();
    Q_EMIT uscitaConfermata();
    return true;
}

void z_frmMain::closeEvent(QCloseEvent* event) {
    // Any close not started by esci(), such as a system close request, is refused.
    if (m_inUscita)
        event->accept();
    else
        event->ignore();
}

void z_frmMain::salvaGeometria() {
    const QString sezione = shell::ImpostazioniUtente::kSettings;
    m_finestra.scrivi(sezione, kLeft, QString::number(x()));
    m_finestra.scrivi(sezione, kTop, QString::number(y()));
    m_finestra.scrivi(sezione, kWidth, QString::number(width()));
    m_finestra.scrivi(sezione, kHeight, QString::number(height()));
}

void z_frmMain::ripristinaGeometria() {
    const QString sezione = shell::ImpostazioniUtente::kSettings;
    // The position is applied only when both coordinates parse, and the size only when both values
    // parse and are positive. Otherwise the window takes 90% of the available screen, centred;
    // this overrides a restored position.
    bool ok[4] = {};
    const int left = m_finestra.leggi(sezione, kLeft).toInt(&ok[0]);
    const int top = m_finestra.leggi(sezione, kTop).toInt(&ok[1]);
    const int larghezza = m_finestra.leggi(sezione, kWidth).toInt(&ok[2]);
    const int altezza = m_finestra.leggi(sezione, kHeight).toInt(&ok[3]);
    if (ok[0] && ok[1])
        move(left, top);
    if (ok[2] && ok[3] && larghezza > 0 && altezza > 0) {
        resize(larghezza, altezza);
    } else if (QScreen* schermo = screen()) {
        // The first time, most of the screen: the grids of a clerk's day need the room.
        const QRect disponibile = schermo->availableGeometry();
        resize(disponibile.size() * 9 / 10);
        // On an available area of 1920×1040 at the origin the window is 1728×936, and the centres
        // (959,519) and (863,467) place it at (96,52).
        move(disponibile.center() - rect().center());
    }
}

} // namespace gui
