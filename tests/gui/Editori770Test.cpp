/*
 * Exercises the 770 quadro editor windows through the main window of the demo office, with each
 * test opening the office itself so that one can change the store first. apri runs an Inserimento
 * menu entry and returns the editor of the current MDI subwindow. righeST and valore read the rows
 * of erogante 1 for 2017 straight from MOD_770, so button clicks and keystrokes can be checked
 * against what was stored. Questions are answered by scripting the ui before each click.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"
#include "editors/Editor770.h"
#include "gui/EditoriQuadri770.h"
#include "gui/FinestraEditor770.h"
#include "gui/VistaFoglio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The demo office's first agent in 770 mode (opened by each test: one changes the store
// first).
class Editori770Test : public UfficioDemoApertoTest {
protected:
    void avviaPrincipale() { apriUfficio(QStringLiteral("ZEFIROPLUS770 00001")); }
    // Runs the entry of the Inserimento menu ("Quadro base" 0 ... "Quadro SY" 9).
    gui::FinestraEditor770* apri(int voce) {
        principale->esegui({shell::Menu::Ins, voce});
        // Null when no subwindow is current or its widget is not a FinestraEditor770.
        QMdiSubWindow* cornice = principale->areaDocumenti()->currentSubWindow();
        return cornice ? qobject_cast<gui::FinestraEditor770*>(cornice->widget()) : nullptr;
    }
    // The stored ST fields of agent 1, by sheet, row and code.
    QMap<std::tuple<int, int, QString>, QString> righeST() {
        QMap<std::tuple<int, int, QString>, QString> righe;
        // Bis >= 2 leaves out row 1, the sheet header. Tuple keys sort by sheet first, so lastKey
        // gives the highest sheet.
        QSqlQuery q = lavoro->query(
            QStringLiteral("SELECT Modulo, Bis, Campo, Valore FROM MOD_770 WHERE CodErogante = 1 "
                           "AND Anno = 2017 AND Campo LIKE 'ST%' AND Bis >= 2"));
        while (q.next())
            righe.insert({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()},
                         q.value(3).toString());
        return righe;
    }
    QString valore(int modulo, const QString& campo) {
        return lavoro
            ->scalar(QStringLiteral("SELECT Valore FROM MOD_770 WHERE CodErogante = 1 AND "
                                    "Anno = 2017 AND Modulo = ? AND Campo = ?"),
                     {modulo, campo})
            .toString();
    }
    // Enters a cell the way the clerk does, so that the row commands know the row.
    void entra(gui::FinestraEditor770& editore, const QString& campo) {
        // processEvents lets the focus change reach the editor, so rigaCorrente reflects the
        // entered cell before a row command runs.
        const int indice = editore.vista()->indiceDi(editore.vista()->cellaDi(campo));
        ASSERT_GE(indice, 0) << campo.toStdString();
        editore.vista()->vaiACella(indice);
        QCoreApplication::processEvents();
    }
};

TEST_F(Editori770Test, EachEntryOfTheMenuOpensItsQuadroForTheCurrentPayer) {
    avviaPrincipale();
    // Listed in the order of menu entries 0 to 9.
    const QStringList quadri = {"BA", "SF", "SI", "SK", "SS", "DI", "ST", "SV", "SX", "SY"};
    for (int voce = 0; voce < quadri.size(); ++voce) {
        SCOPED_TRACE(quadri[voce].toStdString());
        gui::FinestraEditor770* editore = apri(voce);
        ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
        EXPECT_EQ(editore->modello().definizione().quadro, quadri[voce]);
        EXPECT_EQ(editore->modello().erogante(), 1);
        EXPECT_EQ(editore->vista()->layout().foglio(), quadri[voce]);
        // The same entry again brings the open editor forward.
        EXPECT_EQ(apri(voce), editore);
    }
    // Opening the same entry a second time added no window, so there is exactly one per quadro.
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), quadri.size());
}

TEST_F(Editori770Test, StShowsTheImportedRowsInTheirCellsWithThePeriodAsMonthAndYear) {
    avviaPrincipale();
    gui::FinestraEditor770* editore = apri(6);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    const auto righe = righeST();
    const int fogli = std::get<0>(righe.lastKey());
    ASSERT_GE(fogli, 2) << "the demo agent's ST fills more than one sheet";
    EXPECT_EQ(editore->elencoFogli()->count(), fogli);
    EXPECT_EQ(editore->elencoFogli()->itemText(0), QStringLiteral("Mod n. 001"));
    EXPECT_EQ(editore->casellaFoglio()->text(), QStringLiteral("Mod. 1  di %1").arg(fogli));
    int controllati = 0;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
        const auto& [modulo, bis, campo] = it.key();
        // Only sheet 1 is compared. Fields ending in 001 are skipped because the joined period has
        // no cell, while its month and year halves are compared.
        if (modulo != 1 || campo.endsWith(QLatin1String("001")))
            continue; // the joined period has no cell: its halves are checked
        QLineEdit* cella = editore->vista()->cellaDi(campo);
        ASSERT_NE(cella, nullptr) << campo.toStdString();
        EXPECT_EQ(cella->text().trimmed(), it.value()) << campo.toStdString();
        ++controllati;
    }
    // More than 30 compared cells make sure the loop did not pass vacuously.
    EXPECT_GT(controllati, 30);
    // The second sheet from the list.
    editore->elencoFogli()->activated(1);
    EXPECT_EQ(editore->casellaFoglio()->text(), QStringLiteral("Mod. 2  di %1").arg(fogli));
    const QString codice = righe.value({2, 2, QStringLiteral("ST002011")});
    EXPECT_EQ(editore->vista()->cellaDi(QStringLiteral("ST002011"))->text().trimmed(), codice);
}

TEST_F(Editori770Test, APeriodTypedAsMonthAndYearIsSavedAsOneField) {
    avviaPrincipale();
    gui::FinestraEditor770* editore = apri(6);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    // The first click on Modifica enters edit mode; the second click, after the typing, saves and
    // leaves it.
    QTest::mouseClick(editore->pulsanteModifica(), Qt::LeftButton);
    ASSERT_TRUE(editore->modello().inModifica());
    QLineEdit* mese = editore->vista()->cellaDi(QStringLiteral("ST002001A"));
    QLineEdit* anno = editore->vista()->cellaDi(QStringLiteral("ST002001B"));
    editore->vista()->vaiACella(editore->vista()->indiceDi(mese));
    mese->selectAll();
    QTest::keyClicks(mese, QStringLiteral("11"));
    QTest::keyClick(mese, Qt::Key_Tab);
    // Tab from the month must land on the year, so the two halves of a period are adjacent in the
    // tab order.
    ASSERT_TRUE(anno->hasFocus()) << ui.texts().join('\n').toStdString();
    anno->selectAll();
    QTest::keyClicks(anno, QStringLiteral("2016"));
    QTest::keyClick(anno, Qt::Key_Tab);
    QTest::mouseClick(editore->pulsanteModifica(), Qt::LeftButton);
    EXPECT_FALSE(editore->modello().inModifica()) << ui.texts().join('\n').toStdString();
    EXPECT_EQ(valore(1, QStringLiteral("ST002001")), QStringLiteral("112016"));
}

TEST_F(Editori770Test, RowInsertAndReorderThroughTheButtonsReachTheStore) {
    avviaPrincipale();
    gui::FinestraEditor770* editore = apri(6);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    const auto prima = righeST();
    const QString terza = valore(1, QStringLiteral("ST003002"));
    ASSERT_FALSE(terza.isEmpty());

    // A row opened where the cursor is: the third row moves down to the fourth.
    entra(*editore, QStringLiteral("ST003002"));
    // The row command acts on the row of the entered cell, here row 3.
    EXPECT_EQ(editore->rigaCorrente(), 3);
    ASSERT_TRUE(editore->pulsanteInserisciRiga()->isEnabled());
    ui.script({base::Ui::Answer::Yes});
    QTest::mouseClick(editore->pulsanteInserisciRiga(), Qt::LeftButton);
    EXPECT_EQ(valore(1, QStringLiteral("ST003002")), QString());
    EXPECT_EQ(valore(1, QStringLiteral("ST004002")), terza);
    EXPECT_TRUE(editore->vista()->cellaDi(QStringLiteral("ST003002"))->text().isEmpty());
    EXPECT_EQ(editore->vista()->cellaDi(QStringLiteral("ST004002"))->text().trimmed(), terza);

    // The reordering closes the gap: the same values, in period and code order.
    ui.script({base::Ui::Answer::Yes});
    // The reordering packs the rows again, so row 3 is filled and the count and the sorted values
    // match the state before the insertion.
    QTest::mouseClick(editore->pulsanteRiordina(), Qt::LeftButton);
    const auto dopo = righeST();
    EXPECT_EQ(dopo.size(), prima.size());
    QStringList valoriPrima = prima.values();
    QStringList valoriDopo = dopo.values();
    valoriPrima.sort();
    valoriDopo.sort();
    EXPECT_EQ(valoriDopo, valoriPrima);
    EXPECT_FALSE(valore(1, QStringLiteral("ST003002")).isEmpty());
}

TEST_F(Editori770Test, RowsOfTwoAgentCodesLeaveOnlyTheSheetDeletion) {
    // Writing a second CFSI into sheet 2's ST rows before the editor opens makes it load rows with
    // two codes.
    lavoro->execute(QStringLiteral("UPDATE MOD_770 SET CFSI = 'ALTROCFSI' WHERE CodErogante = 1 "
                                   "AND Campo LIKE 'ST%' AND Modulo = 2"));
    avviaPrincipale();
    gui::FinestraEditor770* editore = apri(6);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    EXPECT_FALSE(editore->pulsanteEliminaRiga()->isEnabled());
    EXPECT_FALSE(editore->pulsanteRiordina()->isEnabled());
    EXPECT_FALSE(editore->pulsanteInserisciRiga()->isEnabled());
    EXPECT_TRUE(editore->pulsanteEliminaFoglio()->isEnabled());

    // With one code again the row commands come back.
    gui::FinestraEditor770* sv = apri(7);
    ASSERT_NE(sv, nullptr);
    EXPECT_TRUE(sv->pulsanteEliminaRiga()->isEnabled());
    EXPECT_TRUE(sv->pulsanteRiordina()->isEnabled());
    EXPECT_TRUE(sv->pulsanteInserisciRiga()->isEnabled());
}

TEST_F(Editori770Test, ANewSheetOfAWholeSheetQuadroIsShownAndListed) {
    avviaPrincipale();
    gui::FinestraEditor770* sy = apri(9);
    ASSERT_NE(sy, nullptr) << ui.texts().join('\n').toStdString();
    // Without a sheet there is nothing to edit or delete, so both buttons start disabled.
    ASSERT_TRUE(sy->modello().nessunFoglio()) << "the demo agent has no SY";
    EXPECT_FALSE(sy->pulsanteModifica()->isEnabled());
    EXPECT_FALSE(sy->pulsanteEliminaFoglio()->isEnabled());
    // Cancel adds nothing; No adds the sheet after the last, Yes at the current one.
    const QList<std::pair<base::Ui::Answer, QStringList>> casi = {
        {base::Ui::Answer::Cancel, {}},
        {base::Ui::Answer::No, {"Mod n. 001"}},
        {base::Ui::Answer::No, {"Mod n. 001", "Mod n. 002"}},
        {base::Ui::Answer::Yes, {"Mod n. 001", "Mod n. 002", "Mod n. 003"}},
    };
    for (const auto& [risposta, attese] : casi) {
        ui.script({risposta});
        QTest::mouseClick(sy->pulsanteNuovo(), Qt::LeftButton);
        QStringList voci;
        for (int i = 0; i < sy->elencoFogli()->count(); ++i)
            voci << sy->elencoFogli()->itemText(i);
        EXPECT_EQ(voci, attese);
    }
    // Once sheets exist, editing is enabled and the list, the sheet caption and the current index
    // all follow the model.
    EXPECT_TRUE(sy->pulsanteModifica()->isEnabled());
    EXPECT_TRUE(sy->vista()->isVisible());
    EXPECT_EQ(sy->casellaFoglio()->text(), sy->modello().descrizioneFoglio());
    EXPECT_EQ(sy->elencoFogli()->currentIndex(), sy->modello().posizione());
}

TEST_F(Editori770Test, ClosingWithUnsavedChangesAsksAndKeepsTheEditorOnNo) {
    avviaPrincipale();
    // Entry 8 opens SX. A sheet is added first if there is none, so that a cell exists to type
    // into.
    gui::FinestraEditor770* editore = apri(8);
    ASSERT_NE(editore, nullptr) << ui.texts().join('\n').toStdString();
    if (editore->modello().nessunFoglio()) {
        ui.script({base::Ui::Answer::Yes});
        QTest::mouseClick(editore->pulsanteNuovo(), Qt::LeftButton);
    }
    ASSERT_FALSE(editore->modello().nessunFoglio()) << ui.texts().join('\n').toStdString();
    QTest::mouseClick(editore->pulsanteModifica(), Qt::LeftButton);
    QLineEdit* cella = editore->vista()->cella(0);
    editore->vista()->vaiACella(0);
    QTest::keyClicks(cella, QStringLiteral("12"));
    ASSERT_TRUE(editore->modello().modificato());
    ui.script({base::Ui::Answer::No});
    principale->areaDocumenti()->currentSubWindow()->close();
    // Answering No to the unsaved-data question keeps the editor open as the only subwindow.
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 1);
    EXPECT_TRUE(ui.texts().last().startsWith(QLatin1String("DATI NON SALVATI!")));
}

} // namespace
