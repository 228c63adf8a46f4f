// The demo road on the embedded files and on the PostgreSQL server writes the same bytes.
#include "RoadSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing output fails the size check
// below instead of stopping the test.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Road, DemoWritesTheSameCuAnd770FilesOnBothBackends) {
    const QString adminUrl = qEnvironmentVariable("SOSTITUTO_TEST_PG_URL");
    if (adminUrl.isEmpty())
        GTEST_SKIP() << "no PostgreSQL server (SOSTITUTO_TEST_PG_URL)";
    QTemporaryDir folder;
    // Both runs share these arguments; only the backend option and the output folder after
    // --folder differ, so equal files mean the two backends stored the same data.
    const QStringList road{"demo", "--agents", "3", "--employees", "90", "--folder"};

    const testsupport::CliOutcome embedded = road::sostituto(
        QStringList{"--data", folder.filePath("dati")} + road + QStringList{folder.filePath("sq")});
    ASSERT_EQ(embedded.status, 0) << embedded.err.toStdString();

    // The database exists only for this test and is dropped when `server` goes out of scope.
    road::ServerDatabase server(adminUrl);
    const testsupport::CliOutcome served = road::sostituto(
        QStringList{"--server", server.url()} + road + QStringList{folder.filePath("pg")});
    ASSERT_EQ(served.status, 0) << served.err.toStdString();

    for (const char* name : {"MCU001.017", "MOrd001.017"}) {
        const QByteArray fromFiles = contents(folder.filePath("sq/") + name);
        const QByteArray fromServer = contents(folder.filePath("pg/") + name);
        // At least three 1900-byte records, so two empty or truncated files cannot pass as equal.
        ASSERT_GT(fromFiles.size(), 1900 * 3) << name;
        EXPECT_EQ(fromFiles.size(), fromServer.size()) << name;
        if (fromFiles != fromServer) {
            // Finds the first differing byte and prints both whole records around it; for example
            // at = 3805 gives record 3805/1900+1 = 3, position 3805%1900+1 = 6.
            qsizetype at = 0;
            while (at < fromFiles.size() && at < fromServer.size() &&
                   fromFiles.at(at) == fromServer.at(at))
                ++at;
            ADD_FAILURE() << name << " differs at record " << at / 1900 + 1 << ", position "
                          << at % 1900 + 1 << ":\n  "
                          << fromFiles.mid(at - at % 1900, 1900).toStdString() << "\n  "
                          << fromServer.mid(at - at % 1900, 1900).toStdString();
        }
    }
}
