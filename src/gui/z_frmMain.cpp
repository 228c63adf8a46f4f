#include "gui/z_frmMain.h"

#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "shell/CaricaDatiUtente.h"
#include "shell/Connessioni.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/ModuloMain.h"
#include "shell/Sessione.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace gui {

namespace {
const QString kLeft = QStringLiteral("MainLeft");
const QString kTop = QStringLiteral("MainTop");
const QString kWidth = QStringLiteral("MainWidth");
const QString kHeight = QStringLiteral("MainHeight");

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
      m_ui(ui) {
    // The title bar offers no close button: the program is left through its exit command.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);

    auto* centro = new QWidget(this);
    auto* layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigazione = new QVBoxLayout();
    layout->addLayout(m_navigazione);
    m_area = new QMdiArea(centro);
    layout->addWidget(m_area, 1);
    setCentralWidget(centro);

    creaMenu();
    creaBarraStato();
}

z_frmMain::~z_frmMain() = default;

void z_frmMain::creaMenu() {
    m_esci = new QAction(QStringLiteral("Esci"), this);
    connect(m_esci, &QAction::triggered, this, [this] { esci(); });
    m_menuFile = menuBar()->addMenu(QStringLiteral("&File"));
    m_menuFile->addAction(m_esci);
    m_barra = addToolBar(QStringLiteral("Barra strumenti"));
    m_barra->setObjectName(QStringLiteral("Toolbar1"));
    m_barra->addAction(m_esci);
}

void z_frmMain::creaBarraStato() {
    QStatusBar* barra = statusBar();
    m_pannelloStato = pannello(barra, QStringLiteral("Stato"), 1);
    m_pannelloPercorso = pannello(barra, QStringLiteral("Percorso dati corrente"), 1);
    m_pannelloUtente = pannello(barra, QString(), 3);
    m_pannelloData = pannello(barra, QString(), 0);
    m_pannelloOra = pannello(barra, QString(), 0);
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

QString z_frmMain::titoloPer(const shell::Sessione& sessione) {
    return base::programTitle() + QStringLiteral(" - Versione ") +
           QStringLiteral(SOSTITUTO_VERSION) + QStringLiteral(" - Modalità: ") +
           shell::nomeModalita(sessione.modalita);
}

QString z_frmMain::testoUtente(const shell::Sessione& sessione) {
    return QStringLiteral("Utente: ") + sessione.userName + QStringLiteral(" - Server: ") +
           sessione.serverName + QStringLiteral(" - Database: ") + sessione.databaseLavoro;
}

bool z_frmMain::carica() {
    setWindowTitle(titoloPer(m_sessione));
    if (!shell::ApriConnessioniGEN(m_sessione, m_ui, true))
        return false;
    shell::CaricaDatiUtente(m_sessione, m_ui, m_sessione.idUtente);
    if (!shell::ApriConnessioniLOC(m_sessione, m_ui, true))
        return false;
    // What the document-archive component receives as its connection parameters.
    m_parametriArchivio = m_sessione.stringhe.stringaOleDb(db::names::Archivio);
    m_pannelloUtente->setText(testoUtente(m_sessione));
    m_pannelloUtente->setToolTip(QString());
    ripristinaGeometria();
    return true;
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
    if (!isMinimized())
        salvaGeometria();
    shell::ApriConnessioniLOC(m_sessione, m_ui, false);
    shell::ApriConnessioniGEN(m_sessione, m_ui, false);
    shell::proceduraUscita(m_sessione, m_impostazioni);
    m_inUscita = true;
    close();
    Q_EMIT uscitaConfermata();
    return true;
}

void z_frmMain::closeEvent(QCloseEvent* event) {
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
    bool ok[4] = {};
    const int left = m_finestra.leggi(sezione, kLeft).toInt(&ok[0]);
    const int top = m_finestra.leggi(sezione, kTop).toInt(&ok[1]);
    const int larghezza = m_finestra.leggi(sezione, kWidth).toInt(&ok[2]);
    const int altezza = m_finestra.leggi(sezione, kHeight).toInt(&ok[3]);
    if (ok[0] && ok[1])
        move(left, top);
    if (ok[2] && ok[3] && larghezza > 0 && altezza > 0)
        resize(larghezza, altezza);
}

} // namespace gui
