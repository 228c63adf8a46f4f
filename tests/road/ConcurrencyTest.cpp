// A CU-mode program and a 770-mode program at work on the same embedded data folder at once:
// every command of both succeeds and the store ends as if they had run one after the other.
#include "RoadSupport.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

class Concurrency : public road::OfficeTest {};

const QStringList kCuImport{"cu", "import", "--agent", "1", "--employees", "all"};
const QStringList k770Import{"770", "import", "--agents", "1,2", "--st", "--sv", "--sx"};
const QStringList kCuMerge{"cu", "merge", "--agent", "2", "--all"};

QStringList on(const QString& data, const QStringList& command) {
    return QStringList{"--yes", "--data", data} + command;
}

TEST_F(Concurrency, CuAnd770CommandsOnOneDataFolderKeepEachOthersWork) {
    const QString before = folder(QStringLiteral("before"));
    road::copyFolder(office(), before);
    ASSERT_EQ(road::sostituto(on(before, {"cu", "delete", "--agent", "1", "--ld"})).status, 0);

    const QString sequential = folder(QStringLiteral("sequential"));
    road::copyFolder(before, sequential);
    for (const QStringList& command : {kCuImport, kCuMerge, k770Import})
        ASSERT_EQ(road::sostituto(on(sequential, command)).status, 0)
            << command.join(' ').toStdString();
    const road::Snapshot expected = road::snapshot(sequential);

    // The CU program imports and merges while the 770 program imports again and again, each
    // run one committed transaction per agent against the other's.
    const QString shared = folder(QStringLiteral("shared"));
    road::copyFolder(before, shared);
    QProcess cu;
    cu.start(QStringLiteral(SOSTITUTO_CLI), on(shared, kCuImport));
    ASSERT_TRUE(cu.waitForStarted());
    cu.closeWriteChannel();
    int runs770 = 0;
    bool mergeStarted = false;
    // Without an event loop a process notices that its child ended only when asked to wait.
    auto cuEnded = [&] { return cu.waitForFinished(20) || cu.state() == QProcess::NotRunning; };
    while (!cuEnded() || !mergeStarted) {
        if (cuEnded()) {
            ASSERT_EQ(cu.exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(cu.exitCode(), 0) << cu.readAllStandardError().toStdString();
            cu.start(QStringLiteral(SOSTITUTO_CLI), on(shared, kCuMerge));
            ASSERT_TRUE(cu.waitForStarted());
            cu.closeWriteChannel();
            mergeStarted = true;
        }
        const testsupport::CliOutcome run770 = road::sostituto(on(shared, k770Import));
        ASSERT_EQ(run770.status, 0) << run770.err.toStdString();
        ++runs770;
        // A CU program that never ends is a failure, not a reason to wait for ever.
        ASSERT_LT(runs770, 500) << "the CU program did not end";
    }
    ASSERT_EQ(cu.exitCode(), 0) << cu.readAllStandardError().toStdString();
    EXPECT_GE(runs770, 2);
    EXPECT_EQ(road::snapshot(shared), expected);
}

} // namespace
