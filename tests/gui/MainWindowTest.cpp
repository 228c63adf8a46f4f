/*
 * Tests the main window z_frmMain through FinestraPrincipaleTest: its title and status bar in each
 * mode, database creation on first start, refusal of a damaged database file, and leaving. Closing
 * from the title bar is refused; leaving goes through the toolbar Exit button, which asks kDomanda
 * once for each open document window, saves the geometry and clears the session's connections. The
 * "CUD" settings key reads "1" while a CU-mode window is running and "0" after a confirmed exit,
 * so `marca` tells whether the window really left. Each loop case resets sessione before avvia so
 * cases do not share state.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"

#include <QDir>
#include <QFile>

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// The two sentences are separated by "\r", as the window sends them.
const QString kDomanda = QStringLiteral(
    "Si desidera veramente uscire dall'applicazione?\rI dati non salvati verranno persi.");

void clickEsci(gui::z_frmMain& finestra) {
    // The click goes to the toolbar button built for the Exit action, as a user's click would,
    // rather than triggering the action directly.
    QWidget* pulsante = finestra.barraStrumenti()->widgetForAction(finestra.azioneEsci());
    ASSERT_NE(pulsante, nullptr);
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

TEST_F(FinestraPrincipaleTest, TitleNamesTheMode) {
    struct Caso {
        QString riga;
        QString modalita;
    };
    // The command line picks the mode shown at the end of the title: "ZEFIROPLUSCUD" gives CU,
    // "ZEFIROPLUS770" gives 770.
    for (const Caso& caso : {Caso{QStringLiteral("ZEFIROPLUSCUD 00001"), QStringLiteral("CU")},
                             Caso{QStringLiteral("ZEFIROPLUS770 00001"), QStringLiteral("770")}}) {
        sessione = Sessione();
        auto finestra = avvia(caso.riga);
        EXPECT_EQ(finestra->windowTitle(), base::programTitle() + QStringLiteral(" - Versione ") +
                                               QStringLiteral(SOSTITUTO_VERSION) +
                                               QStringLiteral(" - Modalità: ") + caso.modalita);
        // The version must be three dot-separated numbers, e.g. "1.2.3".
        EXPECT_TRUE(QStringLiteral(SOSTITUTO_VERSION)
                        .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
    }
}

TEST_F(FinestraPrincipaleTest, StatusBarShowsUserServerAndDatabase) {
    auto generale = backend.open(db::names::Generale);
    // User 12 works on ZFWTMP; the 770 case's command line with "12001" is expected to show this
    // user and database.
    generale->execute(QStringLiteral("INSERT INTO A_Utenti (IDUtente, UserName, DBLavoro, "
                                     "Livello, Inibito) VALUES (12, 'Rossi', 'ZFWTMP', 5, 0)"));
    struct Caso {
        QString riga;
        QString utente;
        QString database;
    };
    const Caso casi[] = {
        {QStringLiteral("ZEFIROPLUSCUD 00001"), QStringLiteral("administrator"),
         QStringLiteral("ZFWCUD")},
        {QStringLiteral("ZEFIROPLUS770 12001"), QStringLiteral("Rossi"), QStringLiteral("ZFWTMP")},
    };
    for (const Caso& caso : casi) {
        sessione = Sessione();
        auto finestra = avvia(caso.riga);
        EXPECT_EQ(finestra->pannelloUtente()->text(),
                  QStringLiteral("Utente: ") + caso.utente + QStringLiteral(" - Server: ") +
                      backend.config().displayName() + QStringLiteral(" - Database: ") +
                      caso.database);
        EXPECT_TRUE(finestra->pannelloUtente()->toolTip().isEmpty());
        // The archive parameters must name the catalog ZFWARCH1.
        EXPECT_TRUE(finestra->parametriArchivio().contains(
            QStringLiteral(";Initial Catalog=ZFWARCH1;User ID=")));
        auto pannelli = [&] {
            QStringList testi;
            for (QLabel* etichetta : finestra->statusBar()->findChildren<QLabel*>())
                testi << etichetta->text();
            return testi;
        };
        // The status bar has five labels; stBarMsg replaces the "Stato" text with its message.
        EXPECT_EQ(pannelli().size(), 5);
        EXPECT_TRUE(pannelli().contains(QStringLiteral("Stato")));
        EXPECT_TRUE(pannelli().contains(QStringLiteral("Percorso dati corrente")));
        finestra->stBarMsg(QStringLiteral("Pronto"));
        EXPECT_TRUE(pannelli().contains(QStringLiteral("Pronto")));
        EXPECT_FALSE(pannelli().contains(QStringLiteral("Stato")));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FinestraPrincipaleTest, FirstStartCreatesTheDatabasesAndSaysSoOnce) {
    const QString nuova = cartella.filePath(QStringLiteral("nuova"));
    // Two starts on the same new folder: the first creates the databases and says so once, the
    // second finds them and shows nothing.
    for (int avvio = 0; avvio < 2; ++avvio) {
        sessione = Sessione();
        sessione.modalita = Modalita::CU;
        sessione.backend = db::BackendConfig::embedded(nuova);
        ui.clear();
        gui::z_frmMain finestra(sessione, impostazioni, geometria, ui);
        ASSERT_TRUE(finestra.carica()) << ui.texts().join('\n').toStdString();
        EXPECT_NE(sessione.lavoro, nullptr);
        const QStringList atteso =
            avvio == 0 ? QStringList{QStringLiteral("Primo avvio: i database sono stati creati "
                                                    "nella cartella ") +
                                     QDir::toNativeSeparators(nuova) + QLatin1Char('.')}
                       : QStringList{};
        EXPECT_EQ(ui.texts(), atteso) << "start " << avvio;
        finestra.esci();
    }
}

TEST_F(FinestraPrincipaleTest, DamagedDatabaseIsRefusedNamingTheFile) {
    const QString dati = cartella.filePath(QStringLiteral("dati"));
    sessione.modalita = Modalita::CU;
    sessione.backend = db::BackendConfig::embedded(dati);
    {
        gui::z_frmMain prima(sessione, impostazioni, geometria, ui);
        ASSERT_TRUE(prima.carica());
        prima.esci();
    }
    const QString danneggiato = QDir(dati).filePath(QStringLiteral("ZFWCUD.sqlite"));
    // SQLite side files next to the database are removed so they cannot be read together with the
    // damaged file.
    for (const QString& resto : QDir(dati).entryList({QStringLiteral("ZFWCUD.sqlite-*")}))
        QFile::remove(QDir(dati).filePath(resto));
    QFile file(danneggiato);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 'x' bytes replace the file's content, so it no longer opens as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    ui.clear();
    sessione = Sessione();
    sessione.modalita = Modalita::CU;
    sessione.backend = db::BackendConfig::embedded(dati);
    gui::z_frmMain finestra(sessione, impostazioni, geometria, ui);
    EXPECT_FALSE(finestra.carica());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.startsWith(
        QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le impostazioni di "
                       "inizializzazione.\r")));
    // The refusal must name the damaged file's full path.
    EXPECT_TRUE(ui.messages().first().text.contains(danneggiato))
        << ui.messages().first().text.toStdString();
}

TEST_F(FinestraPrincipaleTest, TitleBarCannotCloseTheWindow) {
    auto finestra = avvia();
    // The close button hint is removed, close() returns false and a directly sent close event is
    // ignored; the window stays and the marker stays "1".
    EXPECT_FALSE(finestra->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    finestra->show();
    EXPECT_FALSE(finestra->close());
    EXPECT_TRUE(finestra->isVisible());
    QCloseEvent evento;
    QCoreApplication::sendEvent(finestra.get(), &evento);
    EXPECT_FALSE(evento.isAccepted());
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("1"));
}

TEST_F(FinestraPrincipaleTest, ExitWithoutOpenWindowsAsksNothing) {
    auto finestra = avvia();
    finestra->show();
    QSignalSpy uscita(finestra.get(), &gui::z_frmMain::uscitaConfermata);
    clickEsci(*finestra);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(uscita.count(), 1);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("0"));
    // A confirmed exit leaves the session with no general or working connection.
    EXPECT_EQ(sessione.generale, nullptr);
    EXPECT_EQ(sessione.lavoro, nullptr);
}

TEST_F(FinestraPrincipaleTest, ExitWithOpenWindowsAsksForEachAndTheLastAnswerDecides) {
    auto finestra = avvia();
    finestra->show();
    // Two plain sub-windows are enough to count as open documents.
    for (int i = 0; i < 2; ++i)
        finestra->areaDocumenti()->addSubWindow(new QWidget)->show();
    QSignalSpy uscita(finestra.get(), &gui::z_frmMain::uscitaConfermata);

    // One question per open window; with Yes then No, the last answer (No) keeps the window, and
    // the second round, No then Yes, shows the last answer wins even after a No.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::No});
    clickEsci(*finestra);
    EXPECT_EQ(uscita.count(), 0);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("1"));
    ASSERT_EQ(ui.messages().size(), 2);
    for (const auto& messaggio : ui.messages()) {
        EXPECT_EQ(messaggio.text, kDomanda);
        EXPECT_EQ(messaggio.icon, base::Ui::Icon::Exclamation);
        EXPECT_EQ(messaggio.buttons, base::Ui::Buttons::YesNo);
    }

    ui.script({base::Ui::Answer::No, base::Ui::Answer::Yes});
    clickEsci(*finestra);
    EXPECT_EQ(uscita.count(), 1);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("0"));
}

TEST_F(FinestraPrincipaleTest, GeometryIsSavedAtExitAndRestoredAtLoad) {
    const QString sezione = ImpostazioniUtente::kSettings;
    {
        auto finestra = avvia();
        finestra->show();
        finestra->move(40, 50);
        finestra->resize(820, 610);
        clickEsci(*finestra);
        // Left and top are compared with the window's actual x and y rather than the moved-to 40
        // and 50.
        EXPECT_EQ(geometria.leggi(sezione, QStringLiteral("MainLeft")),
                  QString::number(finestra->x()));
        EXPECT_EQ(geometria.leggi(sezione, QStringLiteral("MainTop")),
                  QString::number(finestra->y()));
        EXPECT_EQ(geometria.leggi(sezione, QStringLiteral("MainWidth")), QStringLiteral("820"));
        EXPECT_EQ(geometria.leggi(sezione, QStringLiteral("MainHeight")), QStringLiteral("610"));
    }
    sessione = Sessione();
    // A new session opens a window at the saved size and left position.
    auto riaperta = avvia();
    EXPECT_EQ(riaperta->size(), QSize(820, 610));
    EXPECT_EQ(riaperta->pos().x(), geometria.leggi(sezione, QStringLiteral("MainLeft")).toInt());
}

TEST_F(FinestraPrincipaleTest, MinimisedWindowKeepsTheSavedGeometry) {
    const QString sezione = ImpostazioniUtente::kSettings;
    // A minimised window does not save its size: the pre-written 700 survives the exit, which
    // still completes.
    geometria.scrivi(sezione, QStringLiteral("MainWidth"), QStringLiteral("700"));
    auto finestra = avvia();
    finestra->resize(900, 650);
    finestra->showMinimized();
    ASSERT_TRUE(finestra->isMinimized());
    clickEsci(*finestra);
    EXPECT_EQ(geometria.leggi(sezione, QStringLiteral("MainWidth")), QStringLiteral("700"));
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("0"));
}

} // namespace
