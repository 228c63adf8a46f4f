// A command killed at any point leaves each agent of the store as it was before the command or
// as a complete run leaves it, and the same command run again completes the work. Imports
// commit one agent at a time, so the promise holds agent by agent.
#include "RoadSupport.h"

#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int kTrials = 4;

class Interruption : public road::OfficeTest {
protected:
    // Runs `command` to the end on a copy of `before` to learn its outcome and duration, then
    // kills it on fresh copies after random delays and checks every agent of what is left,
    // and that the repeated command reaches the complete outcome.
    void killAndRestart(const QString& before, const QStringList& command) {
        const road::Snapshot initial = road::snapshot(before);
        const QString reference = folder(QStringLiteral("reference"));
        road::copyFolder(before, reference);
        QElapsedTimer timer;
        timer.start();
        const testsupport::CliOutcome full =
            road::sostituto(QStringList{"--yes", "--data", reference} + command);
        const qint64 duration = timer.elapsed();
        ASSERT_EQ(full.status, 0) << full.err.toStdString();
        const road::Snapshot complete = road::snapshot(reference);
        ASSERT_NE(complete, initial) << "the command changes nothing: nothing to interrupt";

        std::mt19937 random(20170316u);
        std::uniform_int_distribution<qint64> delay(0, duration);
        for (int trial = 0; trial < kTrials; ++trial) {
            const QString data = folder(QStringLiteral("trial%1").arg(trial));
            road::copyFolder(before, data);
            const qint64 killAfter = delay(random);
            QProcess process;
            process.start(QStringLiteral(SOSTITUTO_CLI),
                          QStringList{"--yes", "--data", data} + command);
            ASSERT_TRUE(process.waitForStarted());
            process.closeWriteChannel();
            QThread::msleep(static_cast<unsigned long>(killAfter));
            process.kill(); // SIGKILL: no handler, no cleanup
            process.waitForFinished();

            const road::Snapshot left = road::snapshot(data);
            for (auto agent = complete.keyBegin(); agent != complete.keyEnd(); ++agent)
                EXPECT_TRUE(left.value(*agent) == initial.value(*agent) ||
                            left.value(*agent) == complete.value(*agent))
                    << "agent " << *agent << " half written, killed after " << killAfter
                    << " ms of " << duration;

            const testsupport::CliOutcome again =
                road::sostituto(QStringList{"--yes", "--data", data} + command);
            EXPECT_EQ(again.status, 0) << again.err.toStdString();
            EXPECT_EQ(road::snapshot(data), complete) << "killed after " << killAfter << " ms";
        }
    }
};

TEST_F(Interruption, EmployeeIncomeImport) {
    const QString before = folder(QStringLiteral("before"));
    road::copyFolder(office(), before);
    ASSERT_EQ(
        road::sostituto({"--yes", "--data", before, "cu", "delete", "--agent", "1", "--ld"}).status,
        0);
    killAndRestart(before, {"cu", "import", "--agent", "1", "--employees", "all"});
}

TEST_F(Interruption, Import770) {
    // The office without its imported 770 rows: frontispiece, ST, SV and SX are imported again
    // agent by agent.
    const QString before = folder(QStringLiteral("before"));
    road::copyFolder(office(), before);
    {
        std::unique_ptr<db::Connection> working =
            db::Connection::open(db::BackendConfig::embedded(before), db::names::Cud);
        working->execute(QStringLiteral("DELETE FROM MOD_770 WHERE Importa = 1"));
    }
    killAndRestart(before, {"770", "import", "--agents", "1,2"});
}

TEST_F(Interruption, ElectronicFileImport) {
    const QString before = folder(QStringLiteral("before"));
    ASSERT_EQ(road::sostituto({"--data", before, "init"}).status, 0);
    killAndRestart(before, {"file", "import", exportedFile(QStringLiteral("MCU001.017"))});
}

} // namespace
