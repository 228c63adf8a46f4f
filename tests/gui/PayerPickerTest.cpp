/*
 * Checks the main window's payer picker against four payers seeded by the fixture, one of which is
 * left out. The tests act on the picker's line edit, its completion popup or the window's
 * shortcuts. They then read back the picker's code, the session's codErogante, the
 * eroganteCambiato signal and the document window titles, which carry the chosen payer's name.
 */
#include "FinestraPrincipaleFixture.h"
#include "gui/NavigazioneLaterale.h"
#include "gui/SelErog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

class SceltaEroganteTest : public FinestraPrincipaleTest {
protected:
    // Seeds codes 1, 2, 3 and 14; the second list holds code 14, which the tests expect the picker
    // never to offer.
    void SetUp() override {
        eroganti({{1, QStringLiteral("ROSSI COSTRUZIONI SRL")},
                  {2, QStringLiteral("BIANCHI E ROSSI SNC")},
                  {3, QStringLiteral("VERDI SPA")},
                  {14, QStringLiteral("ROSSETTI MARIO")}},
                 {14});
    }
    // Reads the completer's current completion rows, each shown as the code padded to three
    // digits, a dash and the name; code 3 gives 003.
    static QStringList suggeriti(gui::SelErog& scelta) {
        QStringList testi;
        QAbstractItemModel* modello = scelta.suggerimenti()->completionModel();
        for (int i = 0; i < modello->rowCount(); ++i)
            testi << modello->index(i, 0).data().toString();
        return testi;
    }
};

TEST_F(SceltaEroganteTest, CommandLinePayerIsPreselectedAndExcludedPayersAreNotListed) {
    sessione = shell::Sessione();
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00002"));
    gui::SelErog* scelta = principale->selErog();
    // Four payers minus code 14 leave three entries, and findData on code 14 finds none.
    EXPECT_EQ(scelta->count(), 3);
    EXPECT_EQ(scelta->findData(14, gui::SelErog::kCodiceRole), -1);
    EXPECT_EQ(scelta->codice(), 2);
    EXPECT_EQ(sessione.codErogante, 2);
    EXPECT_EQ(principale->testoErogante(), QStringLiteral(" - Erogante: BIANCHI E ROSSI SNC"));
    principale->esci();
}

TEST_F(SceltaEroganteTest, TypingFiltersByCodeOrNameAndChoosingSetsThePayerAndTheTitles) {
    auto principale = avvia();
    principale->show();
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    auto* documento = new QLabel(QStringLiteral("documento"));
    documento->setObjectName(QStringLiteral("prova"));
    QMdiSubWindow* finestra = principale->apriDocumento(documento, QStringLiteral("Prova"));
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Prova - Erogante: ROSSI COSTRUZIONI SRL"));

    gui::SelErog* scelta = principale->selErog();
    // The spy counts eroganteCambiato only from here on, so just the keyboard choice below is
    // counted.
    QSignalSpy cambi(principale.get(), &gui::z_frmMain::eroganteCambiato);
    scelta->setFocus();
    scelta->lineEdit()->selectAll();
    QTest::keyClicks(scelta->lineEdit(), QStringLiteral("rossi"));
    // Any part of the name, in any case; the excluded ROSSETTI is not offered.
    EXPECT_EQ(suggeriti(*scelta), (QStringList{QStringLiteral("001 - ROSSI COSTRUZIONI SRL"),
                                               QStringLiteral("002 - BIANCHI E ROSSI SNC")}));
    scelta->lineEdit()->selectAll();
    QTest::keyClicks(scelta->lineEdit(), QStringLiteral("003"));
    ASSERT_EQ(suggeriti(*scelta), QStringList{QStringLiteral("003 - VERDI SPA")});

    // The suggestion is taken with the keyboard.
    QAbstractItemView* elenco = scelta->suggerimenti()->popup();
    ASSERT_TRUE(elenco->isVisible());
    // Down selects the single suggestion and Return takes it, which sets code 3 in both the picker
    // and the session and emits the signal once.
    QTest::keyClick(elenco, Qt::Key_Down);
    QTest::keyClick(elenco, Qt::Key_Return);
    EXPECT_EQ(scelta->codice(), 3);
    EXPECT_EQ(sessione.codErogante, 3);
    ASSERT_EQ(cambi.count(), 1);
    EXPECT_EQ(cambi.first().first().toInt(), 3);
    EXPECT_EQ(finestra->windowTitle(), QStringLiteral("Prova - Erogante: VERDI SPA"));
    // The general connection was opened again.
    EXPECT_NE(sessione.generale, nullptr);

    // Text that names no payer leaves the chosen one in place.
    scelta->lineEdit()->selectAll();
    QTest::keyClicks(scelta->lineEdit(), QStringLiteral("nessuno"));
    // Moving focus to the navigation ends the edit, and the unmatched text is then replaced by the
    // current payer's label.
    principale->navigazione()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(scelta->codice(), 3);
    EXPECT_EQ(scelta->currentText(), QStringLiteral("003 - VERDI SPA"));
    principale->esci();
}

} // namespace

namespace {

TEST_F(SceltaEroganteTest, KeyboardReachesThePickerAndTheNavigation) {
    auto principale = avvia();
    principale->show();
    principale->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    // Ctrl+E moves focus to the picker; the check accepts the combo or its line edit, since either
    // may hold the focus.
    QTest::keyClick(principale.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(principale->selErog()->hasFocus() || principale->selErog()->lineEdit()->hasFocus());
    // The key goes to whichever widget has focus now, as a user's shortcut would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(principale->navigazione()->hasFocus());
    principale->esci();
}

} // namespace
