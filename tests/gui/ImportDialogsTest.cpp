/*
 * Tests the two import dialogs opened from the CU mode's import menu: ZefSelDipendenti (entry 1)
 * for employees and ZefSelPercLA1 (entry 2) for self-employed payees, on the demo office that
 * UfficioDemoTest builds. Each test starts the main window, runs the menu entry, finds the dialog
 * among the main window's children, works its checkable list and presses OK. Effects are measured
 * by counting MOD_CU rows of agent 1 before and after with `conta`. Employee and payee codes are
 * compared as five-digit zero-padded text, the form the dialogs return.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/ZefSelDipendenti.h"
#include "gui/ZefSelPercLA1.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class ImportDialogsTest : public UfficioDemoTest {
protected:
    // The condition is appended after "CodErogante = 1 AND", and valori bind to its ?
    // placeholders; e.g. conta("Campo LIKE 'DB%'") counts agent 1's DB rows.
    qint64 conta(const QString& condizione, const QVariantList& valori = {}) {
        auto working = backend.open(db::names::Cud);
        return db::nzInt(working->scalar(
            QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND ") + condizione,
            valori));
    }
    // Presses the dialog's button; a dialog that closed is gone afterwards.
    static void conferma(QDialog& dialogo) {
        QTest::mouseClick(dialogo.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        // Running the deferred deletions here is why a test must find the dialog again after
        // reopening it instead of reusing the old pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ImportDialogsTest, EmployeeDialogDeletesAndImportsTheChosenEmployeesOnly) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::ImportaCU, 1});
    auto* dialogo = principale->findChild<gui::ZefSelDipendenti*>();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->windowTitle(),
              QStringLiteral("Selezione Dipendenti") + principale->testoErogante());
    gui::ElencoSpuntabile* elenco = dialogo->elenco();
    // The list holds one row per employee of agent 1 in z_AnaDP.
    ASSERT_EQ(elenco->righe(),
              db::nzInt(backend.open(db::names::Cud)
                            ->scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM z_AnaDP WHERE CodErogante = 1"))));
    ASSERT_GE(elenco->righe(), 2);
    EXPECT_TRUE(elenco->tutteSpuntate());
    // The second ticked code is chosen; unticking every visible row and then ticking it leaves
    // that employee alone.
    const int scelto = elenco->spuntate().at(1).toInt();
    elenco->spuntaVisibili(false);
    elenco->spunta(scelto);
    // e.g. code 7 is returned as "00007".
    EXPECT_EQ(dialogo->dipendenti(), QStringLiteral("%1").arg(scelto, 5, 10, QLatin1Char('0')));

    const qint64 primaScelto =
        conta(QStringLiteral("CodDipendente = ? AND Campo LIKE 'DB%'"), {scelto});
    const qint64 primaTutti = conta(QStringLiteral("Campo LIKE 'DB%'"));
    // The chosen employee must have DB rows, or the deletion could not be seen.
    ASSERT_GT(primaScelto, 0);

    // Delete the chosen employee's certifications: asked, Yes.
    dialogo->scelta(gui::ZefSelDipendenti::Operazione::Cancella)->setChecked(true);
    ui.script({base::Ui::Answer::Yes});
    conferma(*dialogo);
    EXPECT_TRUE(ui.saw(QStringLiteral("Verranno cancellati tutti i modelli legati al codice "
                                      "fiscale dei percipienti selezionati.\r\nSi conferma "
                                      "l'operazione?")))
        << ui.texts().join('\n').toStdString();
    EXPECT_EQ(conta(QStringLiteral("CodDipendente = ? AND Campo LIKE 'DB%'"), {scelto}), 0);
    // Only the chosen employee's DB rows went; every other employee keeps theirs.
    EXPECT_EQ(conta(QStringLiteral("Campo LIKE 'DB%'")), primaTutti - primaScelto);

    // Import it again; the question of the end offers the quadro's window.
    ui.clear();
    principale->esegui({shell::Menu::ImportaCU, 1});
    dialogo = principale->findChild<gui::ZefSelDipendenti*>();
    ASSERT_NE(dialogo, nullptr);
    dialogo->elenco()->spuntaVisibili(false);
    dialogo->elenco()->spunta(scelto);
    ui.script({base::Ui::Answer::Yes});
    conferma(*dialogo);
    // Re-importing the one employee brings the total back to the count before the deletion.
    EXPECT_EQ(conta(QStringLiteral("Campo LIKE 'DB%'")), primaTutti)
        << ui.texts().join('\n').toStdString();
    ASSERT_GE(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().text.contains(
        QStringLiteral("Si desidera aprire il quadro Lavoro Dipendente?")));
    // Yes opens the employee-income editor, through its payee picker.
    EXPECT_NE(principale->findChild<QDialog*>(QStringLiteral("SelDip")), nullptr);
    principale->esci();
}

TEST_F(ImportDialogsTest, EmployeeDialogFiltersAndRestrictsToTheRegistersChoice) {
    auto working = backend.open(db::names::Cud);
    // The lowest employee code of agent 1 gets flst = 1 and all others 0, so restricting the list
    // leaves exactly that row.
    const int ristretto = int(db::nzInt(working->scalar(
        QStringLiteral("SELECT MIN(CodDipendente) FROM z_AnaDP WHERE CodErogante = 1"))));
    working->execute(QStringLiteral("UPDATE z_AnaDP SET flst = CASE WHEN CodDipendente = ? THEN 1 "
                                    "ELSE 0 END WHERE CodErogante = 1"),
                     {ristretto});
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::ImportaCU, 1});
    auto* dialogo = principale->findChild<gui::ZefSelDipendenti*>();
    ASSERT_NE(dialogo, nullptr);
    // Typing the padded code narrows the visible rows to one; the search is cleared again before
    // restricting, so only the restriction decides the row count.
    QTest::keyClicks(dialogo->elenco()->ricerca(),
                     QStringLiteral("%1").arg(ristretto, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(dialogo->elenco()->righeVisibili(), 1);
    dialogo->elenco()->ricerca()->clear();
    dialogo->soloRistretti()->setChecked(true);
    EXPECT_EQ(dialogo->elenco()->righe(), 1);
    EXPECT_EQ(dialogo->restrizione(), 1);
    // Nothing chosen: told, the dialog stays.
    dialogo->elenco()->spuntaVisibili(false);
    // OK is clicked directly instead of through conferma, because the dialog must stay open; it is
    // closed with reject afterwards.
    QTest::mouseClick(dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    EXPECT_TRUE(ui.saw(QStringLiteral("Nessun percipiente selezionato!")));
    EXPECT_TRUE(dialogo->isVisible());
    dialogo->reject();
    principale->esci();
}

TEST_F(ImportDialogsTest, SelfEmployedDialogImportsTheChosenPayees) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::ImportaCU, 2});
    auto* dialogo = principale->findChild<gui::ZefSelPercLA1*>();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_TRUE(
        dialogo->windowTitle().startsWith(QStringLiteral("Selezione Percipienti Lavoro Autonomo")));
    gui::ElencoSpuntabile* elenco = dialogo->elenco();
    ASSERT_GE(elenco->righe(), 2);
    // The ticked codes are read while the list is ordered by code; switching to order by name must
    // keep the same rows, all still ticked.
    const QList<QVariant> perCodice = elenco->spuntate();
    dialogo->perNome()->setChecked(true);
    EXPECT_EQ(elenco->righe(), perCodice.size());
    EXPECT_TRUE(elenco->tutteSpuntate());

    elenco->spuntaVisibili(false);
    elenco->spunta(perCodice.first());
    dialogo->soloNomi()->setChecked(true);
    const cu::cls_CUD_2::OpzioniLA opzioni = dialogo->opzioni();
    // The agent is given as three digits and the payee as five, e.g. payee 12 as "00012".
    EXPECT_EQ(opzioni.eroganti, QStringLiteral("001"));
    EXPECT_EQ(opzioni.percipienti,
              QStringLiteral("%1").arg(perCodice.first().toInt(), 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(opzioni.soloNomi && opzioni.ordinePerNome);

    const qint64 nomi = conta(QStringLiteral("Campo = 'AU000000'"));
    conferma(*dialogo);
    // A names-only run adds one sheet with the payee's name.
    EXPECT_EQ(conta(QStringLiteral("Campo = 'AU000000'")), nomi + 1)
        << ui.texts().join('\n').toStdString();
    // For the chosen payee, AU000000 rows end up exactly one more than AU001001 rows.
    EXPECT_EQ(conta(QStringLiteral("CodDipendente = ? AND Campo = 'AU000000'"),
                    {perCodice.first().toInt()}),
              conta(QStringLiteral("CodDipendente = ? AND Campo = 'AU001001'"),
                    {perCodice.first().toInt()}) +
                  1);
    principale->esci();
}

} // namespace
