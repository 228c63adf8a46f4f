/*
 * Drives the main window's side navigation, menus, toolbar command and Windows menu through the
 * shared main-window fixture, once for each mode where the mode's command line matters. Each test
 * starts the window with avvia, acts through the keyboard or through esegui with a menu and an
 * index, and ends with esci. The table-driven check pairs every navigation item (group row and
 * text) with what it must produce. The fixture records what the window asked for: opened addresses
 * in indirizzi, file filters in filtriChiesti and messages in ui. These are cleared before each
 * item, so every check sees only that item's effect.
 */
#include "FinestraPrincipaleFixture.h"
#include "gui/NavigazioneLaterale.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Base of every expected document address; each mode's table appends its own path to it.
const QString kDocumenti = QStringLiteral("https://www.zefiroplus.it");

// What an item of the navigation does: open an address, open a document window or a modal
// dialog (by object name), or say that its window is not there yet.
struct Atteso {
    // The kind picks the check in the switch below, and valore holds what that check compares: the
    // address, the object name of the window or dialog, or a piece of the file filter.
    enum Tipo { Indirizzo, Finestra, Dialogo, NonAncora, SceltaFile } tipo;
    QString valore;
};
// Short constructors that keep the item tables readable; each one only fixes the kind.
Atteso indirizzo(const QString& url) {
    return {Atteso::Indirizzo, url};
}
Atteso finestra(const QString& nome) {
    return {Atteso::Finestra, nome};
}
Atteso dialogo(const QString& nome) {
    return {Atteso::Dialogo, nome};
}
// The content checks first ask for the electronic file (of the mode's filter).
Atteso sceltaFile(const QString& filtro) {
    return {Atteso::SceltaFile, filtro};
}

// One navigation item: gruppo is the top-level row of its group in the navigation model (0 to 3),
// and testo is the child's shown text, which voce() uses to find it.
struct Voce {
    int gruppo;
    QString testo;
    Atteso atteso;
};

// Items of the 770 mode; order does not matter, since each one is looked up by group and text.
QList<Voce> voci770() {
    const QString doc = kDocumenti + QStringLiteral("/aggiornamenti/documenti/770/2017/");
    QList<Voce> voci{
        {0, QStringLiteral("Istruzioni"), indirizzo(doc + QStringLiteral("770_istr_17.pdf"))},
        {0, QStringLiteral("Informazioni"), dialogo(QStringLiteral("frmInformazioni"))},
        {2, QStringLiteral("Esporta"), finestra(QStringLiteral("frmSelezione"))},
        {2, QStringLiteral("Importa"), finestra(QStringLiteral("frmSelezione"))},
        {2, QStringLiteral("Controlli"), sceltaFile(QStringLiteral("M*.017"))},
        {3, QStringLiteral("Modelli ufficiali"), finestra(QStringLiteral("frmSelezione"))},
        {3, QStringLiteral("Mod. bianco"), indirizzo(doc + QStringLiteral("770_mod_17.pdf"))},
    };
    // The quadro editors of the payer the picker shows.
    voci << Voce{1, QStringLiteral("Quadro base"), finestra(QStringLiteral("Editor770_BA_1"))};
    // Adds one editor per quadro code, naming it from the code: SF gives the text Quadro SF and
    // the object name Editor770_SF_1. These nine plus the eight fixed items make 17 entries.
    for (const char* quadro : {"SF", "SI", "SK", "SS", "DI", "ST", "SV", "SX", "SY"})
        voci << Voce{1, QStringLiteral("Quadro ") + QLatin1String(quadro),
                     finestra(QStringLiteral("Editor770_%1_1").arg(QLatin1String(quadro)))};
    return voci;
}

// Items of the CU mode: nine listed, two payer sheets and three payee sheets, 14 in all.
QList<Voce> vociCU() {
    const QString doc = kDocumenti + QStringLiteral("/aggiornamenti/documenti/cud/2017/cu_2017");
    QList<Voce> voci{
        {0, QStringLiteral("Schema DP"), indirizzo(doc + QStringLiteral("_DP.pdf"))},
        {0, QStringLiteral("Istruzioni"), indirizzo(doc + QStringLiteral("_istruzioni.pdf"))},
        {0, QStringLiteral("Informazioni"), dialogo(QStringLiteral("frmInformazioni"))},
        {2, QStringLiteral("Esporta"), finestra(QStringLiteral("CUSelezione"))},
        {2, QStringLiteral("Importa"), dialogo(QStringLiteral("CUTelematico"))},
        {2, QStringLiteral("Controlli"), sceltaFile(QStringLiteral("MCU*.017"))},
        {3, QStringLiteral("Modelli ufficiali"), finestra(QStringLiteral("CUSelezione"))},
        {3, QStringLiteral("Ordinario in bianco"), indirizzo(doc + QStringLiteral("_modello.pdf"))},
        {3, QStringLiteral("Sintetico in bianco"),
         indirizzo(doc + QStringLiteral("_modello_sintetico.pdf"))},
    };
    // The payer's own sheets open at once, the payees' editors after the payee picker.
    voci << Voce{1, QStringLiteral("Frontespizio"), finestra(QStringLiteral("EditorBA_"))}
         << Voce{1, QStringLiteral("Quadro CT"), finestra(QStringLiteral("EditorCT_"))};
    // All three entries expect the same SelDip dialog, so the check cannot tell them apart by what
    // opens.
    for (const char* quadro : {"Dati Anagrafici", "Lavoro Dipendente", "Lavoro autonomo"})
        voci << Voce{1, QString::fromLatin1(quadro), dialogo(QStringLiteral("SelDip"))};
    return voci;
}

// Collects the shown text of each top-level row, which gives the group titles in model order.
QStringList gruppi(const gui::NavigazioneLaterale& navigazione) {
    QStringList testi;
    for (int i = 0; i < navigazione.modello()->rowCount(); ++i)
        testi << navigazione.modello()->index(i, 0).data().toString();
    return testi;
}

// Chooses an item with the keyboard: the navigation has the focus, the item is current and
// Enter runs it.
void scegli(gui::z_frmMain& finestra, const QModelIndex& voce) {
    gui::NavigazioneLaterale* navigazione = finestra.navigazione();
    // Focus is set first so the key event sent by QTest reaches the navigation. processEvents then
    // lets any events posted by the activation be handled before the caller inspects the window.
    navigazione->setFocus();
    navigazione->setCurrentIndex(voce);
    QTest::keyClick(navigazione, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(FinestraPrincipaleTest, NavigationGroupsOfEachModeWithTheSecondOpen) {
    struct Caso {
        QString riga;
        QStringList gruppi;
    };
    const Caso casi[] = {
        {QStringLiteral("ZEFIROPLUS770 00001"),
         {QStringLiteral("Varie"), QStringLiteral("Inserimento"),
          QStringLiteral("Supp. Telematico"), QStringLiteral("Stampa 770")}},
        {QStringLiteral("ZEFIROPLUSCUD 00001"),
         {QStringLiteral("Varie"), QStringLiteral("Certif. Unica"),
          QStringLiteral("Supp. Telematico"), QStringLiteral("Stampa C.U.")}},
    };
    // Each mode starts from a fresh Sessione, so state from the previous mode does not reach
    // avvia.
    for (const Caso& caso : casi) {
        sessione = shell::Sessione();
        auto principale = avvia(caso.riga);
        principale->show();
        gui::NavigazioneLaterale* navigazione = principale->navigazione();
        EXPECT_EQ(gruppi(*navigazione), caso.gruppi);
        // Only group 1 is open at start; on failure, the message names the mode's line and the
        // group.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(navigazione->isExpanded(navigazione->modello()->index(i, 0)), i == 1)
                << caso.riga.toStdString() << " group " << i;
        // Opening a group with the keyboard closes the one open before.
        navigazione->setFocus();
        navigazione->setCurrentIndex(navigazione->modello()->index(2, 0));
        QTest::keyClick(navigazione, Qt::Key_Return);
        EXPECT_TRUE(navigazione->isExpanded(navigazione->modello()->index(2, 0)));
        EXPECT_FALSE(navigazione->isExpanded(navigazione->modello()->index(1, 0)));
        // Messages are cleared before esci, so nothing left over from this mode is counted in the
        // next one.
        ui.clear();
        principale->esci();
    }
}

TEST_F(FinestraPrincipaleTest, EveryNavigationItemOpensWhatItNames) {
    struct Modo {
        QString riga;
        QList<Voce> voci;
    };
    eroganti({{1, QStringLiteral("ALFA S.R.L.")}}); // the payer the editors work on
    for (const Modo& modo : {Modo{QStringLiteral("ZEFIROPLUS770 00001"), voci770()},
                             Modo{QStringLiteral("ZEFIROPLUSCUD 00001"), vociCU()}}) {
        sessione = shell::Sessione();
        auto principale = avvia(modo.riga);
        principale->show();
        // Counts the children of the four groups. 17 plus Exit gives 18 for 770, and 14 plus Exit
        // gives 15 for CU.
        int contate = 0;
        for (int g = 0; g < 4; ++g)
            contate += principale->navigazione()->modello()->rowCount(
                principale->navigazione()->modello()->index(g, 0));
        // Exit is tried last, with its own test below; every other item is in the table.
        EXPECT_EQ(contate, modo.voci.size() + 1) << modo.riga.toStdString();
        for (const Voce& voce : modo.voci) {
            // Prefixes every failure for this item with the mode's line and the item text.
            SCOPED_TRACE(QString(modo.riga + QLatin1Char(' ') + voce.testo).toStdString());
            const QModelIndex indice = principale->navigazione()->voce(voce.gruppo, voce.testo);
            ASSERT_TRUE(indice.isValid());
            // The three records are emptied, so each check counts only what this item produced;
            // that is why the address and filter checks can demand exactly one entry.
            ui.clear();
            indirizzi.clear();
            filtriChiesti.clear();
            scegli(*principale, indice);
            switch (voce.atteso.tipo) {
            case Atteso::Indirizzo:
                ASSERT_EQ(indirizzi.size(), 1);
                EXPECT_EQ(indirizzi.first().toString(), voce.atteso.valore);
                EXPECT_TRUE(ui.messages().isEmpty());
                break;
            case Atteso::Finestra: {
                QMdiSubWindow* attiva = principale->areaDocumenti()->activeSubWindow();
                ASSERT_NE(attiva, nullptr);
                EXPECT_EQ(attiva->widget()->objectName(), voce.atteso.valore);
                // Closing the window and processing events means the next Finestra item's
                // activeSubWindow is the window that item opened, and the SceltaFile and NonAncora
                // checks find an empty area.
                attiva->close();
                QCoreApplication::processEvents();
                break;
            }
            case Atteso::NonAncora:
                ASSERT_EQ(ui.messages().size(), 1);
                EXPECT_TRUE(
                    ui.messages().first().text.contains(QStringLiteral("non ancora disponibile")));
                EXPECT_TRUE(principale->areaDocumenti()->subWindowList().isEmpty());
                break;
            case Atteso::SceltaFile:
                ASSERT_EQ(filtriChiesti.size(), 1);
                // The filter only has to contain the expected pattern, for example M*.017, not
                // equal it.
                EXPECT_TRUE(filtriChiesti.first().contains(voce.atteso.valore))
                    << filtriChiesti.first().toStdString();
                EXPECT_TRUE(principale->areaDocumenti()->subWindowList().isEmpty());
                break;
            case Atteso::Dialogo: {
                // findChild searches the main window's descendants by object name, so the dialog
                // has to be parented to that window to be found.
                auto* aperto = principale->findChild<QDialog*>(voce.atteso.valore);
                ASSERT_NE(aperto, nullptr);
                EXPECT_TRUE(aperto->isVisible());
                EXPECT_TRUE(aperto->isModal());
                // Deleting the dialog removes it from the window's children, so a later findChild
                // for the same name cannot return this one.
                delete aperto;
                break;
            }
            }
        }
        ui.clear();
        // The spy exists before Exit is chosen, so it sees the emission. A count of one, with an
        // empty message list, means the exit went through at once with no message shown.
        QSignalSpy uscita(principale.get(), &gui::z_frmMain::uscitaConfermata);
        scegli(*principale, principale->navigazione()->voce(0, QStringLiteral("Esci")));
        EXPECT_EQ(uscita.count(), 1);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

TEST_F(FinestraPrincipaleTest, EveryMenuEntryHasItsOwnMnemonic) {
    for (const QString& riga :
         {QStringLiteral("ZEFIROPLUS770 00001"), QStringLiteral("ZEFIROPLUSCUD 00001")}) {
        sessione = shell::Sessione();
        auto principale = avvia(riga);
        // Returns the lowercased character after the first '&', or a null QChar when there is no
        // '&' or it ends the text; Fi&nestre gives 'n'.
        auto mnemonico = [](const QString& testo) {
            const qsizetype i = testo.indexOf(QLatin1Char('&'));
            return i < 0 || i + 1 >= testo.size() ? QChar() : testo.at(i + 1).toLower();
        };
        // Titles must differ across the menu bar, while items only have to differ within their own
        // menu, since voci starts empty for each menu.
        QList<QChar> titoli;
        for (QAction* menu : principale->menuBar()->actions()) {
            SCOPED_TRACE(QString(riga + QLatin1Char(' ') + menu->text()).toStdString());
            ASSERT_FALSE(mnemonico(menu->text()).isNull());
            EXPECT_FALSE(titoli.contains(mnemonico(menu->text())));
            titoli << mnemonico(menu->text());
            QList<QChar> voci;
            for (QAction* voce : menu->menu()->actions()) {
                // Separators carry no mnemonic, so they are skipped rather than failing the check.
                if (voce->isSeparator())
                    continue;
                SCOPED_TRACE(voce->text().toStdString());
                ASSERT_FALSE(mnemonico(voce->text()).isNull());
                EXPECT_FALSE(voci.contains(mnemonico(voce->text())));
                voci << mnemonico(voce->text());
            }
        }
        // Every navigation item runs an entry of the menus.
        const auto* modello = principale->navigazione()->modello();
        for (int g = 0; g < modello->rowCount(); ++g)
            for (int i = 0; i < modello->rowCount(modello->index(g, 0)); ++i) {
                const QModelIndex voce = modello->index(i, 0, modello->index(g, 0));
                // Each navigation item stores a menu and an index in its data roles. azione must
                // map that pair to an action, so no item can point at a command the menus lack.
                EXPECT_NE(principale->azione(shell::Comando{
                              shell::Menu(voce.data(gui::NavigazioneLaterale::kMenuRole).toInt()),
                              voce.data(gui::NavigazioneLaterale::kIndiceRole).toInt()}),
                          nullptr)
                    << voce.data().toString().toStdString();
            }
        principale->esci();
    }
}

TEST_F(FinestraPrincipaleTest, ToolbarCommandTogglesTheToolbarAndItsCheckMark) {
    auto principale = avvia();
    principale->show();
    QAction* comando = principale->azione({shell::Menu::F, 4});
    ASSERT_NE(comando, nullptr);
    // The toolbar starts visible with its command checked, and each trigger flips both together.
    EXPECT_TRUE(comando->isChecked());
    comando->trigger();
    EXPECT_FALSE(principale->barraStrumenti()->isVisible());
    EXPECT_FALSE(comando->isChecked());
    comando->trigger();
    EXPECT_TRUE(principale->barraStrumenti()->isVisible());
    EXPECT_TRUE(comando->isChecked());
    principale->esci();
}

TEST_F(FinestraPrincipaleTest, DocumentHostsComeFromTheSettings) {
    // The SitoDocumenti setting is written before the window is created; the expected address then
    // starts with the configured host.
    impostazioni.scrivi(shell::ImpostazioniUtente::kSettings, QStringLiteral("SitoDocumenti"),
                        QStringLiteral("http://documenti.studio.lan/"));
    auto principale = avvia();
    principale->esegui({shell::Menu::InfoCU, 4});
    ASSERT_EQ(indirizzi.size(), 1);
    EXPECT_EQ(indirizzi.first().toString(),
              QStringLiteral("http://documenti.studio.lan/aggiornamenti/aggiornamenti/cu/2017/"
                             "index.htm"));
    principale->esci();
}

} // namespace

namespace {

TEST_F(FinestraPrincipaleTest, ElectronicFileWindowsOpenFromTheMenus) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00001"));
    // In the 770 mode, Imp 0 opens the import dialog as a child of the main window; the test finds
    // it by object name and deletes it at once.
    principale->esegui({shell::Menu::Imp, 0});
    auto* importazione = principale->findChild<QDialog*>(QStringLiteral("ZefTelematico770"));
    ASSERT_NE(importazione, nullptr);
    EXPECT_TRUE(importazione->isVisible());
    delete importazione;

    // The viewer shows the file the user chose, in a document window of its own.
    QStringList scelti{QStringLiteral(SOSTITUTO_TELEMATICO_DATA_DIR "/cu_completo.017")};
    // Replaces the file chooser. Each call takes the next path from scelti and returns an empty
    // string once the list is used up, so the first Esp 5 gets the file and the second gets none.
    principale->setSceltaFile([&](QWidget*, const QString&, const QString&, const QString&) {
        return scelti.isEmpty() ? QString() : scelti.takeFirst();
    });
    principale->esegui({shell::Menu::Esp, 5});
    const auto finestre = principale->areaDocumenti()->subWindowList();
    ASSERT_EQ(finestre.size(), 1) << ui.texts().join('\n').toStdString();
    EXPECT_EQ(finestre.first()->widget()->objectName(), QStringLiteral("ZefFrmTabTelematico"));
    // No file chosen: nothing opens.
    principale->esegui({shell::Menu::Esp, 5});
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 1);
    // Queues one Yes answer in the fixture's UI before exiting with the viewer window still open.
    ui.script({base::Ui::Answer::Yes});
    principale->esci();
}

} // namespace

namespace {

TEST_F(FinestraPrincipaleTest, WindowsMenuListsTheOpenWindowsAndActivatesTheChosenOne) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00001"));
    principale->show();
    principale->esegui({shell::Menu::Esp, 0});
    auto* altro = new QWidget;
    altro->setObjectName(QStringLiteral("altro"));
    // apriDocumento hosts a plain widget as a second document window, so the list holds two
    // windows numbered &1 and &2 in the order they were opened.
    principale->apriDocumento(altro, QStringLiteral("Altro"));
    QMenu* finestre = nullptr;
    for (QAction* menu : principale->menuBar()->actions())
        if (menu->text() == QStringLiteral("Fi&nestre"))
            finestre = menu->menu();
    ASSERT_NE(finestre, nullptr);
    // Emitting aboutToShow fills the menu's entries without opening the menu on screen.
    Q_EMIT finestre->aboutToShow();
    QStringList voci;
    for (QAction* voce : finestre->actions())
        if (!voce->isSeparator())
            voci << voce->text();
    // Four entries that are not separators: two before the window list, then one for each open
    // window.
    ASSERT_EQ(voci.size(), 4);
    EXPECT_EQ(voci[2], QStringLiteral("&1 Esportazione telematica 770"));
    EXPECT_EQ(voci[3], QStringLiteral("&2 Altro"));
    // Unlike voci, actions() still includes separators, so index 3 is not voci[3]. Afterwards the
    // active window must be frmSelezione, the window opened by Esp 0 and listed as &1.
    finestre->actions().at(3)->trigger();
    EXPECT_EQ(principale->areaDocumenti()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("frmSelezione"));
    // Opened again, the menu lists them once.
    Q_EMIT finestre->aboutToShow();
    int contate = 0;
    for (QAction* voce : finestre->actions())
        contate += voce->isSeparator() ? 0 : 1;
    EXPECT_EQ(contate, 4);
    // Two Yes answers are queued, with two document windows open.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes});
    principale->esci();
}

} // namespace
