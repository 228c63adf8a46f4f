/*
 * Tests the window that imports an electronic submission file into the CU working database,
 * driving CUTelematico and ZefTelematico770 through their buttons with a scripted Ui. The fixture
 * opens fresh databases from TestBackend, loads the format table into the general database in
 * SetUp, and points the session at the CUD working database before any window is built. `righe`
 * reads MOD_CU back as sorted text lines, so a whole agent's state can be compared as one list
 * before and after an import. UiFinestra lets a test act while a Yes/No question is open; the
 * cancel test uses this to press the progress window's Cancel at the second question. User
 * settings live in a temporary folder, so no remembered path carries over between tests.
 */
#include "gui/FinestraImportaTelematico.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "gui/ZefFrmAvanzamento.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/Sessione.h"
#include "support/TestBackend.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The build-defined directory string and "/" are joined at compile time, e.g.
// fileDati("cu_completo.017") gives that directory followed by "/cu_completo.017".
QString fileDati(const QString& nome) {
    return QStringLiteral(SOSTITUTO_TELEMATICO_DATA_DIR "/") + nome;
}

// An '&' in a button text marks its keyboard accelerator; removing it lets tests compare against
// the visible words.
QString senzaMnemonico(QString testo) {
    return testo.remove(QLatin1Char('&'));
}

// The window's Ui: answers from its script; `allaDomanda` runs on the window thread when a
// question is asked, as the user looking at the screen.
class UiFinestra : public base::ScriptedUi {
public:
    using base::ScriptedUi::ScriptedUi;
    // Only Yes/No questions call the hook, and it runs before the scripted answer is taken, so
    // whatever it does happens while the question is still open.
    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override {
        if (buttons == Buttons::YesNo && allaDomanda)
            allaDomanda(text);
        return base::ScriptedUi::message(text, icon, buttons, title);
    }
    std::function<void(const QString&)> allaDomanda;
};

class FinestraImportaTelematicoTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    QTemporaryDir cartella;
    // The settings file sits in the temporary folder, so each test starts with no remembered
    // folders.
    shell::ImpostazioniUtente impostazioni{cartella.filePath(QStringLiteral("settings"))};
    // Built with Yes, which the cancel test relies on for the first agent's question.
    UiFinestra ui{base::Ui::Answer::Yes};
    shell::Sessione sessione;

    void SetUp() override {
        sessione.backend = backend.config();
        sessione.databaseLavoro = db::names::Cud;
        auto generale = backend.open(db::names::Generale);
        db::loadFormatTable(*generale, base::programDataFolder());
    }
    // The rows of an agent in the field store, one text a row.
    QStringList righe(int erogante) {
        auto lavoro = backend.open(db::names::Cud);
        // Sorting on all four columns gives a fixed order, so two reads of the same data compare
        // equal as lists.
        QSqlQuery q = lavoro->query(
            QStringLiteral("SELECT CodFisc, Modulo, Campo, Valore FROM MOD_CU WHERE CodErogante "
                           "= ? ORDER BY CodFisc, Modulo, Campo, Valore"),
            {erogante});
        QStringList testi;
        // Each row becomes one text with '|' between columns, e.g. values A, 1, BA001012, X give
        // "A|1|BA001012|X".
        while (q.next())
            testi << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
        return testi;
    }
};

TEST_F(FinestraImportaTelematicoTest, MessagesOfTheStartButtonAndTheSelectAllToggle) {
    gui::CUTelematico finestra(sessione, ui, impostazioni);
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Importazione da supporto telematico"));
    // The CU window shows 4 quadro boxes and the 770 window 10.
    ASSERT_EQ(finestra.caselle().size(), 4);
    EXPECT_EQ(gui::ZefTelematico770(sessione, ui, impostazioni).caselle().size(), 10);

    // With no file set, Import stops at a message.
    QTest::mouseClick(finestra.pulsanteImporta(), Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Nessun file origine specificato!")});

    // The button starts as "Annulla selezione" because every box starts ticked; one click clears
    // them all and flips the text.
    EXPECT_EQ(senzaMnemonico(finestra.pulsanteTutti()->text()),
              QStringLiteral("Annulla selezione"));
    QTest::mouseClick(finestra.pulsanteTutti(), Qt::LeftButton);
    // quadri reads as bits, one per box: box 1 alone gives 2, all four give 15.
    EXPECT_EQ(finestra.quadri(), 0u);
    EXPECT_EQ(senzaMnemonico(finestra.pulsanteTutti()->text()),
              QStringLiteral("Seleziona tutti i quadri"));
    ui.clear();
    // With a file now set but no box ticked, the check that fails is the quadri one.
    finestra.file()->setText(fileDati(QStringLiteral("cu_completo.017")));
    QTest::mouseClick(finestra.pulsanteImporta(), Qt::LeftButton);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Nessun quadro selezionato!")});

    // One box ticked by hand: the button offers to tick the others; then it clears them all.
    QTest::mouseClick(finestra.caselle().at(1), Qt::LeftButton);
    EXPECT_EQ(finestra.quadri(), 2u);
    // With only some boxes ticked, the button ticks all of them rather than clearing.
    QTest::mouseClick(finestra.pulsanteTutti(), Qt::LeftButton);
    EXPECT_EQ(finestra.quadri(), 15u);
    EXPECT_EQ(senzaMnemonico(finestra.pulsanteTutti()->text()),
              QStringLiteral("Annulla selezione"));
    // None of the refused clicks wrote anything to MOD_CU.
    EXPECT_EQ(
        backend.open(db::names::Cud)->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_CU")).toInt(),
        0);
}

TEST_F(FinestraImportaTelematicoTest, FileChooserStartsWhereTheLastChoiceWas) {
    struct Chiamata {
        QString titolo, cartella, filtro;
    };
    QList<Chiamata> chiamate;
    const QString scelto = cartella.filePath(QStringLiteral("invii/M770000.017"));
    gui::ZefTelematico770 finestra(sessione, ui, impostazioni);
    // The injected chooser records each call and returns the chosen path only on its first call;
    // the second call returns an empty string, as a cancelled dialog would.
    finestra.setDialogo(
        [&](QWidget*, const QString& titolo, const QString& inizio, const QString& filtro) {
            chiamate << Chiamata{titolo, inizio, filtro};
            return chiamate.size() == 1 ? scelto : QString();
        });
    // The first call starts with an empty folder because the settings are new; choosing a file
    // stores its folder under kPercorsi/"Telematico770", which becomes the starting folder of the
    // next call.
    finestra.cmdPercorso_Click();
    finestra.cmdPercorso_Click(); // cancelled: the file stays
    EXPECT_EQ(finestra.file()->text(), scelto);
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].titolo, QStringLiteral("Selezionare un file"));
    EXPECT_EQ(chiamate[0].cartella, QString());
    EXPECT_EQ(chiamate[0].filtro,
              QStringLiteral("File telematici (M*.017);;File di testo (*.txt)"));
    EXPECT_EQ(chiamate[1].cartella, cartella.filePath(QStringLiteral("invii")));
    EXPECT_EQ(
        impostazioni.leggi(shell::ImpostazioniUtente::kPercorsi, QStringLiteral("Telematico770")),
        cartella.filePath(QStringLiteral("invii")));
    // The filter depends on the kind: CU files match MCU*.017, while the 770 window asks for
    // M*.017.
    EXPECT_EQ(gui::SceltaFileTelematico::filtro(gui::SceltaFileTelematico::CU),
              QStringLiteral("File telematici (MCU*.017);;File di testo (*.txt)"));
}

// The setup imports both agents, then changes one value of agent 2 by hand and deletes agent 1's
// DB fields, so a second import visibly restores agent 1 while a cancelled agent 2 must keep the
// hand-made change.
TEST_F(FinestraImportaTelematicoTest, CancelDuringAnImportLeavesTheAgentInHandAsBefore) {
    // Both agents of the file imported once; then a value of the second one changed by hand.
    gui::CUTelematico finestra(sessione, ui, impostazioni);
    finestra.file()->setText(fileDati(QStringLiteral("cu_completo.017")));
    QTest::mouseClick(finestra.pulsanteImporta(), Qt::LeftButton);
    ASSERT_EQ(finestra.esito().agents, 2);
    backend.open(db::names::Cud)
        ->execute(QStringLiteral("UPDATE MOD_CU SET Valore = 'CAMBIATO' WHERE CodErogante = 2 "
                                 "AND Campo = 'BA001012'"));
    const QStringList primo = righe(1);
    const QStringList secondo = righe(2);
    ASSERT_TRUE(secondo.join(QLatin1Char('\n')).contains(QLatin1String("CAMBIATO")));
    backend.open(db::names::Cud)
        ->execute(QStringLiteral("DELETE FROM MOD_CU WHERE CodErogante = 1 AND Campo LIKE 'DB%'"));
    // This confirms the deletion changed agent 1, so the later equality really shows a re-import.
    ASSERT_NE(righe(1), primo);

    // Again: Yes to the first agent; at the second agent's question the user presses Cancel.
    ui.clear();
    int domande = 0;
    // The hook counts questions and, only at the second one, clicks Cancel on the progress window
    // found among the window's children; the ASSERTs return from the lambda only.
    ui.allaDomanda = [&](const QString&) {
        if (++domande != 2)
            return;
        auto* avanzamento = finestra.findChild<gui::ZefFrmAvanzamento*>();
        ASSERT_NE(avanzamento, nullptr);
        ASSERT_TRUE(avanzamento->isVisible());
        QTest::mouseClick(avanzamento->pulsanteAnnulla(), Qt::LeftButton);
    };
    QTest::mouseClick(finestra.pulsanteImporta(), Qt::LeftButton);
    EXPECT_EQ(domande, 2);
    // Agent 1 is back to the rows read before its DB fields were deleted.
    EXPECT_EQ(righe(1), primo);   // the first agent imported again
    EXPECT_EQ(righe(2), secondo); // the cancelled one as before
    // The cancelled agent is the single entry in notImported, and the final message says both that
    // reading stopped and that 1 agent was imported.
    ASSERT_EQ(finestra.esito().notImported.size(), 1);
    EXPECT_EQ(finestra.esito().notImported.first().reason,
              QStringLiteral("importazione annullata"));
    EXPECT_TRUE(ui.texts().last().contains(QStringLiteral(
        "Importazione annullata dall'utente: il resto del file non è stato letto.")));
    EXPECT_TRUE(ui.texts().last().contains(QStringLiteral("Sono stati importati n. 1 eroganti")));
}

} // namespace
