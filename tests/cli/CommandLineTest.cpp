#include "cli/Options.h"
#include "support/CliProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = testsupport::CliOutcome;

Outcome sostituto(const QStringList& arguments) {
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments, 120000);
}

} // namespace

TEST(CommandLine, InitCreatesEveryDatabaseAndASecondRunChangesNothing) {
    QTemporaryDir folder;
    const QString data = folder.filePath("dati");
    Outcome first = sostituto({"--data", data, "init"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    for (const char* name : {"ZFWGEN", "ZFWCUD", "ZFWSTORICO", "ZFWCORRENTE", "ZFWTMP", "ZFWARCH1"})
        EXPECT_TRUE(QFile::exists(data + "/" + name + ".sqlite")) << name;
    EXPECT_TRUE(first.out.contains("ZFWCUD\tversione 1"));

    Outcome second = sostituto({"--data", data, "init"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.err.contains("Database già aggiornati."));
    EXPECT_EQ(second.out, first.out);
}

TEST(CommandLine, AFolderThatCannotBeUsedIsReportedWithANonZeroStatus) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Outcome run = sostituto({"--data", folder.filePath("file/sotto"), "init"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("Impossibile connettersi al Database!!!"))
        << run.err.toStdString();
}

TEST(CommandLine, UsageErrorsExitWithTwoAndHelpWithZero) {
    struct Case {
        QStringList arguments;
        int status;
    } cases[] = {{{}, 2},
                 {{"--help"}, 0},
                 {{"--bogus", "init"}, 2},
                 {{"--user", "x", "init"}, 2},
                 {{"nessuno"}, 2},
                 {{"init", "extra"}, 2},
                 {{"--data"}, 2},
                 {{"init", "--help"}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(sostituto(c.arguments).status, c.status) << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, CodeListsAreCommaSeparatedOrFixedWidth) {
    struct Case {
        const char* text;
        int width;
        bool ok;
        QList<int> codes;
    } cases[] = {{"1,2,30", 3, true, {1, 2, 30}},
                 {"001002030", 3, true, {1, 2, 30}},
                 {"7", 3, true, {7}},
                 {"0000100002", 5, true, {1, 2}},
                 {"1,,2", 3, false, {}},
                 {"abc", 3, false, {}},
                 {"", 3, false, {}},
                 {"1,-2", 3, false, {}}};
    for (const Case& c : cases) {
        QList<int> codes;
        EXPECT_EQ(cli::parseCodeList(c.text, c.width, &codes), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(codes, c.codes) << c.text;
        }
    }
}
