/*
 * Tests gui::LavoroLungo, which runs a job function on another thread with a ContestoLavoro giving
 * it database connections and a Ui. The job's questions come back to the window thread, where
 * UiFinestra records the thread of each message and lets the test look at the progress window as a
 * user would. The tests check that answers reach the job in order, that the job's connection is
 * removed when it ends, that an exception or a failed connection reaches the user as one message,
 * and that Cancel on the progress window is seen by the job through annullato().
 */
#include "gui/LavoroLungo.h"
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "gui/ContestoLavoro.h"
#include "gui/ZefFrmAvanzamento.h"
#include "support/TestBackend.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The window's Ui of the tests: answers from its script and notes on which thread each
// message was shown; `alMessaggio` runs there too, as a user would look at the screen.
class UiFinestra : public base::ScriptedUi {
public:
    using base::ScriptedUi::ScriptedUi;
    // The thread is recorded before answering, so a test can show each message ran on the window
    // thread and not on the worker.
    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override {
        threads << QThread::currentThread();
        if (alMessaggio)
            alMessaggio(text);
        return base::ScriptedUi::message(text, icon, buttons, title);
    }
    QList<QThread*> threads;
    std::function<void(const QString&)> alMessaggio;
};

class LavoroLungoTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    UiFinestra ui;
};

TEST_F(LavoroLungoTest, QuestionsOfTheWorkerAreAnsweredOnTheWindowThread) {
    gui::LavoroLungo lavoro(backend.config(), ui);
    // Comparing connection names after the job shows the job's own connection was removed.
    const QStringList connessioniPrima = QSqlDatabase::connectionNames();
    QThread* worker = nullptr;
    QList<bool> risposte;
    int utenti = -1;
    QString rigaMostrata;
    bool avanzamentoVisibile = false;
    // The two confirms get Yes then No, so risposte must be {true, false}.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::No});
    ui.alMessaggio = [&](const QString&) {
        // Inside the question, the progress window is forced visible and its two lines are read,
        // as the user would see them while answering.
        lavoro.mostraAvanzamento();
        avanzamentoVisibile = lavoro.avanzamento() && lavoro.avanzamento()->isVisible();
        rigaMostrata =
            lavoro.avanzamento()->riga1() + QLatin1Char('|') + lavoro.avanzamento()->riga2();
    };
    lavoro.esegui(QStringLiteral("Prova"), [&](gui::ContestoLavoro& c) {
        worker = QThread::currentThread();
        utenti = c.connessione(db::names::Generale)
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM A_Utenti"))
                     .toInt();
        c.ui().progressBegin(QStringLiteral("Importazione"), 2);
        // The two texts of this step are what riga1 and riga2 must show.
        c.ui().progressStep(1, QStringLiteral("Erogante: 001"), QStringLiteral("Percipiente: 7"));
        risposte << c.ui().confirm(QStringLiteral("Si desidera continuare?"), QString());
        risposte << c.ui().confirm(QStringLiteral("Si desidera continuare ancora?"), QString());
        c.ui().progressEnd();
    });
    EXPECT_EQ(risposte, (QList<bool>{true, false}));
    EXPECT_GE(utenti, 0);
    ASSERT_NE(worker, nullptr);
    EXPECT_NE(worker, QThread::currentThread());
    // Exactly two entries: only the two confirms pass through message, and both ran on the test
    // thread.
    EXPECT_EQ(ui.threads, (QList<QThread*>{QThread::currentThread(), QThread::currentThread()}));
    EXPECT_TRUE(avanzamentoVisibile);
    EXPECT_EQ(rigaMostrata, QStringLiteral("Erogante: 001|Percipiente: 7"));
    // The job's connection was closed and removed by the worker thread.
    EXPECT_EQ(QSqlDatabase::connectionNames(), connessioniPrima);
    EXPECT_FALSE(lavoro.inCorso());
    // After esegui returns, the job is over and its progress window is gone.
    EXPECT_EQ(lavoro.avanzamento(), nullptr);
}

TEST_F(LavoroLungoTest, FailuresOfTheJobReachTheUser) {
    gui::LavoroLungo lavoro(backend.config(), ui);
    // The exception's text and the job's title must both appear in a single message.
    lavoro.esegui(QStringLiteral("Esportazione"),
                  [](gui::ContestoLavoro&) { throw std::runtime_error("disco pieno"); });
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().first().contains(QStringLiteral("disco pieno")));
    EXPECT_TRUE(ui.texts().first().contains(QStringLiteral("Esportazione")));

    ui.clear();
    QTemporaryDir vuota;
    // The backend points at a folder that does not exist inside an empty temporary directory, so
    // asking for a connection fails and the job stops at that call, leaving proseguito false.
    gui::LavoroLungo senzaDati(db::BackendConfig::embedded(vuota.filePath(QStringLiteral("no"))),
                               ui);
    bool proseguito = false;
    senzaDati.esegui(QStringLiteral("Importazione"), [&](gui::ContestoLavoro& c) {
        c.connessione(db::names::Generale);
        proseguito = true;
    });
    EXPECT_FALSE(proseguito);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts().first().startsWith(QStringLiteral("Impossibile connettersi al "
                                                             "Database!!!")));
}

TEST_F(LavoroLungoTest, CancelReachesTheJobAndTheWindowSaysSo) {
    gui::LavoroLungo lavoro(backend.config(), ui);
    ui.script({base::Ui::Answer::Yes});
    QString pulsante;
    // The hook clicks Cancel while the question is open and reads the button's text straight
    // after.
    ui.alMessaggio = [&](const QString&) {
        QTest::mouseClick(lavoro.avanzamento()->pulsanteAnnulla(), Qt::LeftButton);
        pulsante = lavoro.avanzamento()->pulsanteAnnulla()->text();
    };
    QList<int> agenti;
    lavoro.esegui(QStringLiteral("Prova"), [&](gui::ContestoLavoro& c) {
        // The loop checks annullato() before each agent; the cancel at agent 2's question stops it
        // before agent 3, giving {1, 2}.
        for (int agente = 1; agente <= 5 && !c.annullato(); ++agente) {
            agenti << agente;
            if (agente == 2)
                c.ui().confirm(QStringLiteral("Erogante 2?"), QString());
        }
    });
    EXPECT_EQ(agenti, (QList<int>{1, 2}));
    EXPECT_TRUE(lavoro.annullato());
    EXPECT_EQ(pulsante, QStringLiteral("Annullamento in corso..."));
}

} // namespace
