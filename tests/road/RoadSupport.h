#pragma once

#include "support/CliProcess.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace db {
struct BackendConfig;
}

namespace road {

// Runs the command-line program under test.
testsupport::CliOutcome sostituto(const QStringList& arguments);

// What an embedded data folder (or a server's database) holds for each agent: its register row
// and its CU and 770 field rows, as sorted text lines, so that two states compare with ==.
using Snapshot = QMap<int, QStringList>;
Snapshot snapshot(const QString& dataFolder);
Snapshot snapshot(const db::BackendConfig& backend);

// A new database on the test server for one run, dropped at the end.
class ServerDatabase {
public:
    explicit ServerDatabase(QString adminUrl);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    QString url() const;

private:
    QString m_adminUrl;
    QString m_name;
};

// Copies every file of a data folder (the databases and their journals) to a new folder.
void copyFolder(const QString& from, const QString& to);

// The cases of a suite share one office made by the demo: two agents of 1,000 employees each,
// compiled, with their CU and 770 files written. Each case works on copies in its own folder.
class OfficeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static QString office();
    static QString exportedFile(const QString& name);
    QString folder(const QString& name) const { return m_work.filePath(name); }

private:
    QTemporaryDir m_work;
    static QTemporaryDir* s_folder;
};

} // namespace road
