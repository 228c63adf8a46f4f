// Not a test: the pictures of the main window and of its selection windows and import dialogs
// for scripts/screenshots.sh, taken only when SOSTITUTO_SCHERMATE names a folder (skipped
// otherwise), on the demo office, at the screen size of a clerk's laptop (1366x768).
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"
#include "gui/EditoriCU.h"
#include "gui/EditoriQuadri770.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/FinestraEditor770.h"
#include "gui/FinestraEditorCU.h"
#include "gui/NavigazioneLaterale.h"
#include "gui/SceltaPercipiente.h"
#include "gui/VistaFoglio.h"
#include "gui/ZefSelDipendenti.h"
#include "gui/ZefSelPercLA1.h"
#include "gui/frmInformazioni.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the picture runs: it skips unless SOSTITUTO_SCHERMATE is set, and saves grabs of
// widgets into that folder.
class SchermateFinestre : public UfficioDemoTest {
protected:
    void SetUp() override {
        // The check comes before UfficioDemoTest::SetUp, so a skipped run never calls the base
        // SetUp.
        if (qEnvironmentVariableIsEmpty("SOSTITUTO_SCHERMATE"))
            GTEST_SKIP() << "SOSTITUTO_SCHERMATE non impostata";
        UfficioDemoTest::SetUp();
    }
    // Shows the widget, lets pending events and the 200 ms wait pass, then saves a grab as
    // nome.png in the folder. A failed save fails the test, but the run goes on to the next
    // pictures.
    static void salva(QWidget& finestra, const QString& nome) {
        finestra.show();
        QApplication::processEvents();
        QTest::qWait(200); // the window manager of the display places the window
        const QString cartella = qEnvironmentVariable("SOSTITUTO_SCHERMATE");
        EXPECT_TRUE(finestra.grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png"))));
    }
    // The main window at the screen's size with the command's window maximised in it.
    void schermata(gui::z_frmMain& principale, const shell::Comando& comando, const QString& nome) {
        // If the command opened a sub-window, it is maximised so the picture shows it filling the
        // document area.
        principale.esegui(comando);
        if (QMdiSubWindow* finestra = principale.areaDocumenti()->activeSubWindow())
            finestra->showMaximized();
        salva(principale, nome);
    }
};

TEST_F(SchermateFinestre, FinestraPrincipaleESelezioni) {
    {
        auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
        principale->resize(1366, 740);
        salva(*principale, QStringLiteral("z_frmMain_CU_navigazione"));
        schermata(*principale, {shell::Menu::EspCU, 0}, QStringLiteral("CUSelezione_esporta"));
        schermata(*principale, {shell::Menu::StCU, 0}, QStringLiteral("CUSelezione_stampa"));
        schermata(*principale, {shell::Menu::ImpCU, 1}, QStringLiteral("CUSelezione_importa"));

        // Each import command may open its dialog. When findChild finds it, the picture is taken
        // and the dialog is rejected, so it does not stay open behind later pictures.
        principale->esegui({shell::Menu::ImportaCU, 1});
        if (auto* dialogo = principale->findChild<gui::ZefSelDipendenti*>()) {
            salva(*dialogo, QStringLiteral("ZefSelDipendenti"));
            dialogo->reject();
        }
        principale->esegui({shell::Menu::ImportaCU, 2});
        if (auto* dialogo = principale->findChild<gui::ZefSelPercLA1*>()) {
            salva(*dialogo, QStringLiteral("ZefSelPercLA1"));
            dialogo->reject();
        }
        // "Controlli" on the office's CU file.
        fileScelto = QDir(backend.config().dataFolder + QStringLiteral("/telematici"))
                         .filePath(QStringLiteral("MCU001.017"));
        // fileScelto is set beforehand, so the Controlli command works on MCU001.017 from the
        // office's telematici folder.
        schermata(*principale, {shell::Menu::EspCU, 2}, QStringLiteral("FinestraControlli"));
        principale->esegui({shell::Menu::InfoCU, 10});
        if (auto* informazioni = principale->findChild<gui::frmInformazioni*>()) {
            salva(*informazioni, QStringLiteral("frmInformazioni"));
            informazioni->reject();
        }
        ui.script({base::Ui::Answer::Yes});
        principale->esci();
    }
    // A fresh session before the 770 window, so nothing from the CU run carries over.
    sessione = shell::Sessione();
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00002"));
    principale->resize(1366, 740);
    salva(*principale, QStringLiteral("z_frmMain_770_navigazione"));
    schermata(*principale, {shell::Menu::Imp, 1}, QStringLiteral("frmSelezione_importa"));
    schermata(*principale, {shell::Menu::Esp, 0}, QStringLiteral("frmSelezione_esporta"));
    schermata(*principale, {shell::Menu::St, 0}, QStringLiteral("frmSelezione_stampa"));
    ui.script({base::Ui::Answer::Yes});
    principale->esci();
}

// The CU editors on a demo payee, each maximised in the main window; the LD sheet also while
// modifying, with a cell far down the sheet in view, and for a payee without sheets.
TEST_F(SchermateFinestre, EditoriCU) {
    auto lavoro = backend.open(db::names::Cud);
    // Returns the smallest CodFisc of payer 1 that has a row whose Campo is testa and no row whose
    // Campo is senza.
    const auto primo = [&](const char* testa, const char* senza) {
        return lavoro
            ->scalar(QStringLiteral("SELECT MIN(CodFisc) FROM MOD_CU WHERE CodErogante = 1 AND "
                                    "Campo = ? AND CodFisc NOT IN (SELECT CodFisc FROM MOD_CU "
                                    "WHERE Campo = ?)"),
                     {QString::fromLatin1(testa), QString::fromLatin1(senza)})
            .toString();
    };
    const QString dipendente = primo("DB000000", "-");
    // autonomo is chosen to lack DB000000, which makes the LD editor opened on it the case without
    // sheets.
    const QString autonomo = primo("AU000000", "DB000000");
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->resize(1366, 740);
    principale->show();
    principale->activateWindow();
    QTest::qWaitForWindowActive(principale.get());
    // Opens the quadro's editor on the payee with an empty third argument, maximises it and saves
    // the picture. It returns the editor, which the LD step checks for null before using.
    const auto editore = [&](const QString& quadro, const QString& codFisc, const QString& nome) {
        gui::FinestraEditorCU* e =
            principale->editoriCU()->apriSuPercipiente(quadro, codFisc, QString());
        if (QMdiSubWindow* finestra = principale->areaDocumenti()->activeSubWindow())
            finestra->showMaximized();
        salva(*principale, nome);
        return e;
    };
    // InsCU 3 shows the payee picker; its picture is saved and the picker rejected before the
    // editors open.
    principale->esegui({shell::Menu::InsCU, 3});
    if (auto* scelta = principale->findChild<gui::SceltaPercipiente*>()) {
        salva(*scelta, QStringLiteral("SelDip"));
        scelta->reject();
    }
    editore(QStringLiteral("B"), {}, QStringLiteral("CUFrontespizio"));
    editore(QStringLiteral("CT"), {}, QStringLiteral("CUQuadroCT"));
    editore(QStringLiteral("DA"), dipendente, QStringLiteral("CUQuadroDA"));
    editore(QStringLiteral("AU"), autonomo, QStringLiteral("CUQuadroLA"));
    editore(QStringLiteral("LD"), autonomo, QStringLiteral("CUQuadroLD_nessuna"));
    if (gui::FinestraEditorCU* ld =
            editore(QStringLiteral("LD"), dipendente, QStringLiteral("CUQuadroLD"))) {
        // modificaOSalva enters editing, vaiACella scrolls to cell DC001047, and Annulla on the
        // model runs after the picture so the editing is undone before exit.
        ld->modificaOSalva();
        gui::VistaFoglio* vista = ld->vista();
        vista->vaiACella(vista->layout().indiceDi(QStringLiteral("DC001047")));
        salva(*principale, QStringLiteral("CUQuadroLD_modifica"));
        ld->modello().Annulla();
    }
    // Six Yes answers are queued, one for each of the six editor windows opened above.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes,
               base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes});
    principale->esci();
}

TEST_F(SchermateFinestre, Editori770) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00001"));
    principale->resize(1366, 740);
    principale->show();
    principale->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    const auto editore = [&](const QString& quadro, const QString& nome) {
        // apri opens the 770 editor for the quadro. The result may be null, which is why the if
        // statements test it before use.
        gui::FinestraEditor770* e = principale->editori770()->apri(quadro);
        if (QMdiSubWindow* finestra = principale->areaDocumenti()->activeSubWindow())
            finestra->showMaximized();
        salva(*principale, nome);
        return e;
    };
    if (gui::FinestraEditor770* st = editore(QStringLiteral("ST"), QStringLiteral("Quadro770ST"))) {
        st->modificaOSalva();
        gui::VistaFoglio* vista = st->vista();
        vista->vaiACella(vista->layout().indiceDi(QStringLiteral("ST014011")));
        salva(*principale, QStringLiteral("Quadro770ST_modifica"));
        st->modello().Annulla();
    }
    editore(QStringLiteral("SV"), QStringLiteral("Quadro770SV"));
    // The new-sheet picture is taken only when SX opened and has no sheet; a Yes is queued before
    // the Nuovo button is clicked.
    if (gui::FinestraEditor770* sx = editore(QStringLiteral("SX"), QStringLiteral("Quadro770SX"));
        sx && sx->modello().nessunFoglio()) {
        ui.script({base::Ui::Answer::Yes});
        sx->pulsanteNuovo()->click();
        salva(*principale, QStringLiteral("Quadro770SX_nuovo"));
    }
    editore(QStringLiteral("SY"), QStringLiteral("Quadro770SY"));
    editore(QStringLiteral("BA"), QStringLiteral("Quadro770BA"));
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes,
               base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes});
    principale->esci();
}

} // namespace
