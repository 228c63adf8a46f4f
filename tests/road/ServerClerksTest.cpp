// Several clerks at work on one PostgreSQL server at once: four programs import the
// employee-income certifications of four agents, and two more import the first agent again
// at the same time. Every run succeeds, and the server ends with the rows one program after
// the other would have left: no row lost or doubled, no agent half imported.
#include "RoadSupport.h"

#include "db/BackendConfig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int kAgents = 4;

QStringList importOf(const QString& url, int agent) {
    return {"--yes",       "--server", url, "cu", "import", "--agent", QString::number(agent),
            "--employees", "all"};
}

TEST(ServerClerks, ImportsOfDifferentAndOfTheSameAgentsAtOnceLeaveTheRowsOfOneAfterTheOther) {
    const QString adminUrl = qEnvironmentVariable("SOSTITUTO_TEST_PG_URL");
    if (adminUrl.isEmpty())
        GTEST_SKIP() << "no PostgreSQL server (SOSTITUTO_TEST_PG_URL)";
    QTemporaryDir folder;
    road::ServerDatabase server(adminUrl);
    // The demo compiles every agent one after the other: the state to come back to.
    const testsupport::CliOutcome demo = road::sostituto(
        {"--yes", "--server", server.url(), "demo", "--agents", QString::number(kAgents),
         "--employees", "240", "--no-print", "--folder", folder.filePath("files")});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    const db::BackendConfig backend = db::BackendConfig::server(server.url());
    const road::Snapshot expected = road::snapshot(backend);
    ASSERT_EQ(expected.size(), kAgents);

    std::vector<std::unique_ptr<QProcess>> clerks;
    QList<int> agents;
    for (int agent = 1; agent <= kAgents; ++agent)
        agents << agent;
    agents << 1 << 1; // two more clerks on the first agent
    for (int agent : agents) {
        auto clerk = std::make_unique<QProcess>();
        clerk->start(QStringLiteral(SOSTITUTO_CLI), importOf(server.url(), agent));
        ASSERT_TRUE(clerk->waitForStarted());
        clerk->closeWriteChannel();
        clerks.push_back(std::move(clerk));
    }
    for (std::size_t i = 0; i < clerks.size(); ++i) {
        QProcess& clerk = *clerks[i];
        ASSERT_TRUE(clerk.waitForFinished(600000)) << "clerk " << i;
        EXPECT_EQ(clerk.exitStatus(), QProcess::NormalExit) << "clerk " << i;
        EXPECT_EQ(clerk.exitCode(), 0) << "clerk " << i << " (agent " << agents[qsizetype(i)]
                                       << "): " << clerk.readAllStandardError().toStdString()
                                       << clerk.readAllStandardOutput().right(2000).toStdString();
    }
    EXPECT_EQ(road::snapshot(backend), expected);
}

} // namespace
