/*
 * Drives the certification editors of the main window through their widgets, as a user would. Each
 * test opens an editor from the InsCU menu, usually by typing a tax code into the payee picker,
 * then clicks, types and answers scripted questions. Results are checked in the editor's widgets,
 * in the MOD_CU rows of the working database and, for actions that log, in the event register of
 * the general database. The helpers apri, attivo, percipienteLD and valore all work on the
 * fixture's principale, lavoro and ui, so they can only be used once SetUp has opened the office.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"
#include "gui/DatiNuovoPercipiente.h"
#include "gui/FinestraEditorCU.h"
#include "gui/SceltaPercipiente.h"
#include "gui/VistaFoglio.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The demo office's first agent, with the main window shown and active so that cells take
// the focus.
class EditoriCUTest : public UfficioDemoApertoTest {
protected:
    void SetUp() override {
        UfficioDemoApertoTest::SetUp();
        // Each test starts with this office open; the string is passed to the fixture as it
        // stands.
        apriUfficio(QStringLiteral("ZEFIROPLUSCUD 00001"));
    }

    // The first payee of agent 1 with an employee-income certification.
    QString percipienteLD() {
        // MIN picks the same payee on every run, so tests see stable data; callers assert the
        // result is not empty before using it.
        return lavoro
            ->scalar(QStringLiteral("SELECT MIN(CodFisc) FROM MOD_CU WHERE CodErogante = 1 AND "
                                    "Campo = 'DB000000'"))
            .toString();
    }
    // Reads one stored field as text, so that it can be compared directly with what a cell shows.
    QString valore(const QString& codFisc, int modulo, const QString& campo) {
        return lavoro
            ->scalar(QStringLiteral("SELECT Valore FROM MOD_CU WHERE CodErogante = 1 AND "
                                    "CodFisc = ? AND Modulo = ? AND Campo = ?"),
                     {codFisc, modulo, campo})
            .toString();
    }

    // Runs an entry of the Certificazione menu and picks `codFisc` in the payee picker.
    gui::FinestraEditorCU* apri(int voce, const QString& codFisc) {
        // The menu entry opens the picker, not the editor; the tests use entry 3 for the LD editor
        // and 2 for the register sheet.
        principale->esegui({shell::Menu::InsCU, voce});
        auto* scelta = principale->findChild<gui::SceltaPercipiente*>();
        if (!scelta) {
            // ADD_FAILURE rather than ASSERT, because an ASSERT cannot return a value; callers
            // then stop on the nullptr, and the dialog texts shown so far say why.
            ADD_FAILURE() << "no picker; " << ui.texts().join('\n').toStdString();
            return nullptr;
        }
        scelta->ricerca()->setText(codFisc);
        // Return confirms the typed code; processEvents lets the picker close and the editor open
        // before it is looked up.
        QTest::keyClick(scelta->ricerca(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The picker is gone: the main window takes the keyboard again.
        principale->activateWindow();
        // Without an active main window the cells would not take the focus, which the editing
        // tests rely on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(principale.get()));
        // The editor is read from the MDI area's current frame, so the result is whichever editor
        // the pick brought forward, whether new or already open.
        return attivo();
    }
    gui::FinestraEditorCU* attivo() {
        // The frame in front (the main window may not be active again yet after the picker).
        QMdiSubWindow* cornice = principale->areaDocumenti()->currentSubWindow();
        // Gives nullptr both when no frame is current and when the current frame holds another
        // kind of widget.
        return cornice ? qobject_cast<gui::FinestraEditorCU*>(cornice->widget()) : nullptr;
    }
};

// A demo payee with an LD sheet opens on sheet 1, with the grid shown and the no-certification
// notice hidden.
TEST_F(EditoriCUTest, LdEditorOfADemoPayeeShowsTheImportedValuesInTheirCells) {
    const QString codFisc = percipienteLD();
    ASSERT_FALSE(codFisc.isEmpty());
    gui::FinestraEditorCU* editore = apri(3, codFisc);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(editore->casellaFoglio()->text().startsWith(QLatin1String("Mod. 1 di ")));
    EXPECT_FALSE(editore->nessunaCertificazione()->isVisible());

    // Every stored field of sheet 1 is in its cell, and only those cells hold something.
    QStringList attesi;
    // The expected list is every stored field of sheet 1 in sections DB, DC, DF and DN except
    // DB000000 and DN001100; dialect().left builds the two-letter prefix test for the backend in
    // use.
    QSqlQuery q = lavoro->query(
        QStringLiteral("SELECT Campo, Valore FROM MOD_CU WHERE CodErogante = 1 AND CodFisc = ? "
                       "AND Modulo = 1 AND Campo <> 'DB000000' AND Campo <> 'DN001100' AND ") +
            lavoro->dialect().left(QStringLiteral("Campo"), 2) +
            QStringLiteral(" IN ('DB', 'DC', 'DF', 'DN')"),
        {codFisc});
    while (q.next())
        attesi << q.value(0).toString();
    ASSERT_FALSE(attesi.isEmpty());
    gui::VistaFoglio* vista = editore->vista();
    QStringList pieni;
    // Each cell's index is mapped to its field name through the layout, so both lists hold field
    // codes and can be compared once sorted.
    for (int i = 0; i < vista->numeroCelle(); ++i)
        if (!vista->cella(i)->text().isEmpty())
            pieni << vista->layout().celle()[i].campo;
    attesi.sort();
    pieni.sort();
    EXPECT_EQ(pieni, attesi);
    EXPECT_EQ(vista->cellaDi("DB001001")->text(), valore(codFisc, 1, "DB001001"));
    // Cells open read-only; editing starts only after Modifica is clicked.
    EXPECT_TRUE(vista->cellaDi("DB001001")->isReadOnly()) << "browsing until Modifica";
}

TEST_F(EditoriCUTest, ModifyTypeAndSaveReachesTheStoreAndTheRegister) {
    const QString codFisc = percipienteLD();
    gui::FinestraEditorCU* editore = apri(3, codFisc);
    ASSERT_NE(editore, nullptr);
    // The first click turns Modifica into Salva and disables moving to the next sheet; the second
    // click saves.
    QTest::mouseClick(editore->pulsanteModifica(), Qt::LeftButton);
    EXPECT_EQ(editore->pulsanteModifica()->text(), "Sa&lva");
    EXPECT_FALSE(editore->pulsanteSuccessivo()->isEnabled());
    gui::VistaFoglio* vista = editore->vista();
    QLineEdit* reddito = vista->cellaDi("DB001001");
    vista->vaiACella(vista->layout().indiceDi("DB001001"));
    // Moving to the cell selects its whole text, so the typed 1234.5 replaces the old value
    // instead of being appended to it.
    QCoreApplication::processEvents(); // the whole text is selected once the focus is in
    QTest::keyClicks(reddito, QStringLiteral("1234.5"));
    // Saved straight from the cell: the value is checked and rewritten first.
    QTest::mouseClick(editore->pulsanteModifica(), Qt::LeftButton);
    // The typed 1234.5 is stored and shown as 1.234,50: a dot between thousands, a comma before
    // two decimals.
    EXPECT_EQ(valore(codFisc, 1, "DB001001"), "1.234,50");
    EXPECT_EQ(reddito->text(), "1.234,50");
    EXPECT_EQ(editore->pulsanteModifica()->text(), "&Modifica");
    EXPECT_TRUE(reddito->isReadOnly());
    // The save logs exactly one event 404 in the general database's register.
    auto generale = backend.open(db::names::Generale);
    EXPECT_EQ(db::nzInt(generale->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM A_RegistroEventi WHERE Evento = 404"))),
              1);
}

TEST_F(EditoriCUTest, EditorsOpenSideBySideAndClosingUnsavedWorkAsksFirst) {
    const QString codFisc = percipienteLD();
    gui::FinestraEditorCU* ld = apri(3, codFisc);
    ASSERT_NE(ld, nullptr);
    // Entry 0 opens its editor directly, so the editor is taken from attivo instead of apri.
    principale->esegui({shell::Menu::InsCU, 0}); // the frontispiece needs no payee
    gui::FinestraEditorCU* frontespizio = attivo();
    ASSERT_NE(frontespizio, nullptr);
    EXPECT_NE(frontespizio, ld);
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 2);
    // The same payee's LD editor again is the open one, brought forward.
    EXPECT_EQ(apri(3, codFisc), ld);
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 2);

    QTest::mouseClick(ld->pulsanteModifica(), Qt::LeftButton);
    ld->vista()->vaiACella(0);
    QCoreApplication::processEvents();
    // Typing a 7 in cell 0 during Modifica leaves unsaved data, which is what makes closing ask.
    QTest::keyClicks(ld->vista()->cella(0), QStringLiteral("7"));
    QMdiSubWindow* cornice = principale->areaDocumenti()->subWindowList().first();
    // The first frame in the list must be the LD editor, which was opened before the frontispiece;
    // the ASSERT guards that order.
    ASSERT_EQ(cornice->widget(), ld);
    ui.script({base::Ui::Answer::No});
    // No keeps the frame open. The next close, answered Yes, removes it, and processEvents lets
    // the frame go before the frames are counted.
    cornice->close();
    EXPECT_TRUE(ui.saw(QStringLiteral("DATI NON SALVATI!\rSi desidera chiudere senza salvare?")));
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 2);
    ui.script({base::Ui::Answer::Yes});
    cornice->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 1);
}

TEST_F(EditoriCUTest, APayeeWithoutSheetsShowsNoGridAndNewCreatesSheetOne) {
    // A self-employed payee of the demo has no employee-income sheet.
    const QString codFisc =
        lavoro
            ->scalar(QStringLiteral(
                "SELECT MIN(CodFisc) FROM MOD_CU WHERE CodErogante = 1 AND Campo = 'AU000000' "
                "AND CodFisc NOT IN (SELECT CodFisc FROM MOD_CU WHERE Campo = 'DB000000')"))
            .toString();
    ASSERT_FALSE(codFisc.isEmpty());
    gui::FinestraEditorCU* editore = apri(3, codFisc);
    ASSERT_NE(editore, nullptr);
    // With no sheet, the notice takes the grid's place and Modifica is disabled, since there is
    // nothing to edit.
    EXPECT_TRUE(editore->nessunaCertificazione()->isVisible());
    EXPECT_FALSE(editore->vista()->isVisible());
    EXPECT_FALSE(editore->pulsanteModifica()->isEnabled());
    ui.script({base::Ui::Answer::Yes});
    // Answering Yes creates sheet 1, shown as 1 di 1, and stores its DB000000 row, which is
    // counted below.
    QTest::mouseClick(editore->pulsanteNuovo(), Qt::LeftButton);
    EXPECT_TRUE(ui.saw(QStringLiteral("Si desidera inserire una nuova comunicazione?")));
    EXPECT_EQ(editore->casellaFoglio()->text(), "Mod. 1 di 1");
    EXPECT_TRUE(editore->vista()->isVisible());
    EXPECT_EQ(db::nzInt(lavoro->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND "
                                 "CodFisc = ? AND Modulo = 1 AND Campo = 'DB000000'"),
                  {codFisc})),
              1);
}

TEST_F(EditoriCUTest, ANewPayeeOfTheRegisterOpensItsSheetAndTheCertificationToFill) {
    // Entry 2 with the picker's Nuovo button goes through DatiNuovoPercipiente to register a payee
    // that the demo does not have.
    principale->esegui({shell::Menu::InsCU, 2});
    auto* scelta = principale->findChild<gui::SceltaPercipiente*>();
    ASSERT_NE(scelta, nullptr);
    ASSERT_NE(scelta->pulsanteNuovo(), nullptr);
    QTest::mouseClick(scelta->pulsanteNuovo(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* dati = principale->findChild<gui::DatiNuovoPercipiente*>();
    ASSERT_NE(dati, nullptr);
    QTest::keyClicks(dati->campoCodice(), QStringLiteral("rssmra80a01h501u"));
    // The tax code typed in lower case is read back in upper case.
    EXPECT_EQ(dati->codiceFiscale(), "RSSMRA80A01H501U");
    // New certification, of employee income, and fill it in.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes,
               base::Ui::Answer::Yes});
    // After accept, the Yes answers scripted above lead to two frames: the register sheet and the
    // LD editor, named EditorDA_ and EditorLD_ followed by the code.
    dati->accept();
    QCoreApplication::processEvents();
    QStringList aperti;
    for (QMdiSubWindow* f : principale->areaDocumenti()->subWindowList())
        aperti << f->widget()->objectName();
    EXPECT_EQ(aperti, (QStringList{"EditorDA_RSSMRA80A01H501U", "EditorLD_RSSMRA80A01H501U"}))
        << ui.texts().join('\n').toStdString();
    auto* ld = qobject_cast<gui::FinestraEditorCU*>(
        principale->areaDocumenti()->subWindowList().last()->widget());
    ASSERT_NE(ld, nullptr);
    EXPECT_EQ(ld->casellaFoglio()->text(), "Mod. 1 di 1");

    // Leaving the program with editors open asks, once for each open window; No stays.
    ui.clear();
    // Each No keeps its window, so esci returns false, both frames remain, and two messages show
    // one question per window.
    ui.script({base::Ui::Answer::No, base::Ui::Answer::No});
    EXPECT_FALSE(principale->esci());
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 2);
}

TEST_F(EditoriCUTest, SheetsAreWalkedAndTheShownOneIsDeletedAfterTheQuestion) {
    const QString codFisc =
        lavoro
            ->scalar(QStringLiteral("SELECT MIN(CodFisc) FROM MOD_CU WHERE CodErogante = 1 AND "
                                    "Campo = 'DB000000' AND Modulo = 2"))
            .toString();
    ASSERT_FALSE(codFisc.isEmpty()) << "the demo has a payee with two employee-income sheets";
    gui::FinestraEditorCU* editore = apri(3, codFisc);
    ASSERT_NE(editore, nullptr);
    EXPECT_EQ(editore->casellaFoglio()->text(), "Mod. 1 di 2");
    // On the first of two sheets Precedente is disabled; on the last, Successivo is disabled.
    EXPECT_FALSE(editore->pulsantePrecedente()->isEnabled());
    QTest::mouseClick(editore->pulsanteSuccessivo(), Qt::LeftButton);
    EXPECT_EQ(editore->casellaFoglio()->text(), "Mod. 2 di 2");
    EXPECT_FALSE(editore->pulsanteSuccessivo()->isEnabled());
    EXPECT_EQ(editore->vista()->cellaDi("DB001001")->text(), valore(codFisc, 2, "DB001001"));

    // No keeps the sheet; Yes deletes it and shows what is left.
    ui.script({base::Ui::Answer::No});
    // With No, the shown sheet 2 stays. With Yes, it is deleted, the counter drops to 1 di 1, and
    // event 403 is logged once.
    QTest::mouseClick(editore->pulsanteElimina(), Qt::LeftButton);
    EXPECT_EQ(editore->casellaFoglio()->text(), "Mod. 2 di 2");
    ui.script({base::Ui::Answer::Yes});
    QTest::mouseClick(editore->pulsanteElimina(), Qt::LeftButton);
    EXPECT_EQ(editore->casellaFoglio()->text(), "Mod. 1 di 1");
    EXPECT_EQ(db::nzInt(lavoro->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND "
                                 "CodFisc = ? AND Modulo = 2"),
                  {codFisc})),
              0);
    auto generale = backend.open(db::names::Generale);
    EXPECT_EQ(db::nzInt(generale->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM A_RegistroEventi WHERE Evento = 403"))),
              1);
}

// Deleting from the register sheet removes all of the payee's MOD_CU rows for agent 1. It also
// closes that sheet's frame and leaves the LD editor open but empty.
TEST_F(EditoriCUTest, DeletingAPayeeClosesItsRegisterSheetAndEmptiesItsOtherEditors) {
    const QString codFisc = percipienteLD();
    gui::FinestraEditorCU* ld = apri(3, codFisc);
    ASSERT_NE(ld, nullptr);
    gui::FinestraEditorCU* anagrafica = apri(2, codFisc);
    ASSERT_NE(anagrafica, nullptr);
    ASSERT_NE(anagrafica, ld);
    EXPECT_EQ(anagrafica->vista()->cellaDi("DA002001")->text(), codFisc);
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes});
    QTest::mouseClick(anagrafica->pulsanteElimina(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(db::nzInt(lavoro->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND "
                                 "CodFisc = ?"),
                  {codFisc})),
              0)
        << ui.texts().join('\n').toStdString();
    const auto finestre = principale->areaDocumenti()->subWindowList();
    ASSERT_EQ(finestre.size(), 1);
    EXPECT_EQ(finestre.first()->widget(), ld);
    // isVisibleTo(ld) checks the notice relative to the editor itself, so the check holds even if
    // the frame is not on screen.
    EXPECT_TRUE(ld->nessunaCertificazione()->isVisibleTo(ld));
}

// The register button of the LD editor opens the same payee's register sheet, named EditorDA_
// followed by the tax code, and logs event 402 once.
TEST_F(EditoriCUTest, TheLdEditorOpensThePayeesRegisterSheetAndRecordsIt) {
    const QString codFisc = percipienteLD();
    gui::FinestraEditorCU* ld = apri(3, codFisc);
    ASSERT_NE(ld, nullptr);
    QTest::mouseClick(ld->pulsanteAnagrafica(), Qt::LeftButton);
    gui::FinestraEditorCU* anagrafica = attivo();
    ASSERT_NE(anagrafica, nullptr);
    EXPECT_EQ(anagrafica->objectName(), QStringLiteral("EditorDA_") + codFisc);
    auto generale = backend.open(db::names::Generale);
    EXPECT_EQ(db::nzInt(generale->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM A_RegistroEventi WHERE Evento = 402"))),
              1);
}

} // namespace
