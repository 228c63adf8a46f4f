/*
 * Drives the command-line program as a child process and checks its exit statuses and messages.
 * The cases cover database set-up, usage errors, the grouped --help text, parsing of code lists,
 * and commands run against an office. The office is made once per suite by `demo`. Its two agents
 * are shared read-only, and any case that spoils a database works on a private copy in its own
 * temporary folder. Exit status 0 means success, 1 a failed command, and 2 a usage error.
 */
#include "cli/Options.h"
#include "db/Schema.h"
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

// `init` creates one .sqlite file per database and prints each name with its schema version.
// Running it again is a no-op that says so on standard error and repeats the same standard output.
TEST(CommandLine, InitCreatesEveryDatabaseAndASecondRunChangesNothing) {
    QTemporaryDir folder;
    const QString data = folder.filePath("dati");
    Outcome first = sostituto({"--data", data, "init"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    for (const char* name : {"ZFWGEN", "ZFWCUD", "ZFWSTORICO", "ZFWCORRENTE", "ZFWTMP", "ZFWARCH1"})
        EXPECT_TRUE(QFile::exists(data + "/" + name + ".sqlite")) << name;
    // The line pairs the database name with its version through a tab, using the version the
    // linked schema code reports.
    EXPECT_TRUE(
        first.out.contains("ZFWCUD\tversione " + QString::number(db::Schema::currentVersion())));

    Outcome second = sostituto({"--data", data, "init"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.err.contains("Database già aggiornati."));
    EXPECT_EQ(second.out, first.out);
}

// A plain file stands where a parent folder is needed, so the data folder cannot be created. That
// must give status 1 with the connection message followed by the folder error.
TEST(CommandLine, AFolderThatCannotBeUsedIsReportedWithANonZeroStatus) {
    QTemporaryDir folder;
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Outcome run = sostituto({"--data", folder.filePath("file/sotto"), "init"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Impossibile connettersi al Database!!!\nVerificare le "
                                 "impostazioni di inizializzazione.\nImpossibile creare la "
                                 "cartella dati: "))
        << run.err.toStdString();
}

// Status 2 covers no arguments, an unknown option, --user given to `init`, an unknown command, an
// extra argument and --data without a value. --help gives 0 whether it comes before or after the
// command.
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

// --help lists the commands by subject: cu, 770, file, cf, then the others, each command
// once; --version names the program and its version.
TEST(CommandLine, HelpGroupsTheCommandsBySubjectAndVersionIsShown) {
    const Outcome help = sostituto({"--help"});
    ASSERT_EQ(help.status, 0);
    const char* inOrder[] = {"\nCertificazione Unica (cu):\n  cu import ",
                             "\n  cu export ",
                             "\nModello 770 (770):\n  770 import ",
                             "\n  770 export ",
                             "\n  770 calcoli ",
                             "\nFile telematici (file):\n  file check ",
                             "\n  file import ",
                             "\nCodici fiscali (cf):\n  cf check ",
                             "\nAltri comandi:\n  init\n",
                             "\n  demo ",
                             "\n  print cu ",
                             "\n  controlli "};
    // Each text is searched from where the previous one was found, so the texts must appear in
    // this order.
    qsizetype from = 0;
    for (const char* text : inOrder) {
        const qsizetype at = help.out.indexOf(QString::fromUtf8(text), from);
        // indexOf returns -1 for a missing text, and at > from - 1 means at >= from. So a missing
        // text fails, and so does a text found before the previous one.
        EXPECT_GT(at, from - 1) << text << "\n" << help.out.toStdString();
        // std::max keeps the search start from dropping back to -1 after a failed lookup.
        from = std::max(from, at);
    }
    // The order check alone would pass even if a command were listed twice.
    EXPECT_EQ(help.out.count(QStringLiteral("\n  cu export ")), 1);
    EXPECT_EQ(help.out.count(QStringLiteral("\n  770 calcoli ")), 1);

    const Outcome version = sostituto({"--version"});
    EXPECT_EQ(version.status, 0);
    // SOSTITUTO_VERSION is the version the build passed to the test, so the output must match it
    // exactly.
    EXPECT_EQ(version.out, QStringLiteral("sostituto %1\n").arg(QStringLiteral(SOSTITUTO_VERSION)));
}

// A list is either comma-separated or a run of fixed-width numbers. "001002030" with width 3
// splits into 001, 002 and 030, giving {1, 2, 30}. "0000100002" with width 5 gives {1, 2}. A
// single short number such as "7" is accepted. Empty lists, empty items, letters and negative
// numbers fail, and the codes are compared only when parsing succeeds.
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

namespace {

// The cases share one small office made by the demo (two agents, their files written); a
// case that changes the office works on a copy.
class OfficeCommandTest : public ::testing::Test {
protected:
    // The demo runs once per suite and its outcome is kept, so each case can refuse to run on a
    // failed demo.
    static void SetUpTestSuite() {
        s_office = new QTemporaryDir;
        s_demo = new Outcome(sostituto({"--data", office(), "demo", "--agents", "2", "--employees",
                                        "10", "--folder", s_office->filePath("telematici")}));
    }
    static void TearDownTestSuite() {
        delete s_demo;
        delete s_office;
    }
    // The fixture is rebuilt for every case, so each case stops at once if the shared demo failed.
    void SetUp() override { ASSERT_EQ(s_demo->status, 0) << s_demo->err.toStdString(); }

    static QString office() { return s_office->filePath("dati"); }
    static const Outcome& demo() { return *s_demo; }
    QString path(const QString& name) const { return m_work.filePath(name); }
    // A copy of the office's databases, for a case that spoils one.
    QString copyOfOffice() const {
        const QString copy = path("dati");
        QDir().mkpath(copy);
        for (const QString& file : QDir(office()).entryList({"*.sqlite*"}, QDir::Files))
            QFile::copy(QDir(office()).filePath(file), QDir(copy).filePath(file));
        return copy;
    }
    QStringList files(const QString& folder) const {
        // Hidden files are listed too, so any stray file written to the folder makes it non-empty.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden);
    }

private:
    // A fresh folder per case, so output and spoiled copies never leak between cases.
    QTemporaryDir m_work;
    static QTemporaryDir* s_office;
    static Outcome* s_demo;
};

QTemporaryDir* OfficeCommandTest::s_office = nullptr;
Outcome* OfficeCommandTest::s_demo = nullptr;

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    // A file that cannot be opened reads as empty, which compares unequal to any expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Any unknown agent aborts the whole export, even when known agents (1, 2) are listed with it. One
// unknown code gets the singular message and several get the plural. Nothing reaches standard
// output or the output folder.
TEST_F(OfficeCommandTest, AnExportOfUnknownAgentsFailsNamingThemAndWritesNothing) {
    struct Case {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"cu", "export", "--agents", "999"}, "L'erogante 999 non è presente in anagrafica!"},
        {{"cu", "export", "--agents", "1,998,2,999"},
         "Gli eroganti 998, 999 non sono presenti in anagrafica!"},
        {{"770", "export", "--agents", "999,1"}, "L'erogante 999 non è presente in anagrafica!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = sostituto(QStringList{"--data", office()} + c.arguments +
                                      QStringList{"--folder", path("out")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            run.err.contains(QString::fromUtf8(c.says) + "\nNessun file è stato esportato."))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(files("out").isEmpty());
    }
}

// An unknown --user stops the run before any export message is printed or any file is written.
TEST_F(OfficeCommandTest, AnUnknownUserStopsTheCommand) {
    const Outcome run = sostituto({"--data", office(), "--user", "5", "cu", "export", "--agents",
                                   "1", "--folder", path("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.endsWith("Utente non valido!\n")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Esportazione")) << run.err.toStdString();
    EXPECT_TRUE(files("out").isEmpty());
}

// The CUD database is truncated to zero bytes, and its -wal and -shm files are removed so no
// journal left from the copy can bring it back. A data path that is a file is the second failure.
// Each failure must report the connection error exactly once and leave the output folder empty.
TEST_F(OfficeCommandTest, DatabasesThatCannotBeUsedAreNamedOnceAndLeftAsTheyWere) {
    const QString data = copyOfOffice();
    QFile(QDir(data).filePath("ZFWCUD.sqlite")).resize(0);
    QFile::remove(QDir(data).filePath("ZFWCUD.sqlite-wal"));
    QFile::remove(QDir(data).filePath("ZFWCUD.sqlite-shm"));
    struct Case {
        QString data;
        QString says;
    } cases[] = {
        {data, "Database non valido: " + QDir(data).absoluteFilePath("ZFWCUD.sqlite")},
        {QDir(office()).filePath("ZFWGEN.sqlite"),
         "Il percorso dei dati è un file, non una cartella"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        const Outcome run =
            sostituto({"--data", c.data, "cu", "export", "--agents", "1", "--folder", path("out")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count("Impossibile connettersi al Database!!!"), 1)
            << run.err.toStdString();
        EXPECT_TRUE(files("out").isEmpty());
    }
    // The failed command does not repair the file; only `init` makes it a database again.
    EXPECT_EQ(QFileInfo(QDir(data).filePath("ZFWCUD.sqlite")).size(), 0);
    // Set-up makes it a database of the program again.
    EXPECT_EQ(sostituto({"--data", data, "init"}).status, 0);
    // After `init` the database is empty, so the export now fails because agent 001 is not in the
    // register.
    EXPECT_TRUE(
        sostituto({"--data", data, "cu", "export", "--agents", "1", "--folder", path("out")})
            .err.endsWith("L'erogante 001 non è presente in anagrafica!\nNessun file è stato "
                          "esportato.\n"));
}

// An output file already exists. With no terminal to answer, the overwrite question is answered
// No, and the export exits 1 without touching the file. --yes after the command is a usage error
// (status 2), while --yes before it overwrites and prints the written path.
TEST_F(OfficeCommandTest, AnOverwriteNobodyAnsweredSaysThatNothingWasWrittenAndHowToAnswer) {
    QDir().mkpath(path("out"));
    QFile earlier(path("out/MCU001.017"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    const Outcome refused =
        sostituto({"--data", office(), "cu", "export", "--agents", "1", "--folder", path("out")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.endsWith(
        "Si vuole sovrascrivere il file esistente?\n-> No (nessun terminale per rispondere; "
        "l'opzione globale --yes risponde Sì)\nEsportazione annullata: nessun file è stato "
        "scritto.\n"))
        << refused.err.toStdString();
    EXPECT_EQ(bytesOf(path("out/MCU001.017")), "earlier");

    const Outcome misplaced = sostituto(
        {"--data", office(), "cu", "export", "--agents", "1", "--folder", path("out"), "--yes"});
    EXPECT_EQ(misplaced.status, 2);
    EXPECT_TRUE(misplaced.err.contains(
        "sostituto: --yes è un'opzione globale e va scritta prima del comando"))
        << misplaced.err.toStdString();

    const Outcome answered = sostituto(
        {"--data", office(), "--yes", "cu", "export", "--agents", "1", "--folder", path("out")});
    EXPECT_EQ(answered.status, 0);
    EXPECT_EQ(answered.out, path("out/MCU001.017") + "\n");
}

// The 770 export writes its file to --folder and an identical working copy inside the data folder.
// The copy's path is named on standard error in native separators.
TEST_F(OfficeCommandTest, The770ExportNamesItsWorkingCopyOnStandardError) {
    const Outcome run =
        sostituto({"--data", office(), "770", "export", "--agents", "1", "--folder", path("out")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, path("out/MOrd001.017") + "\n");
    const QString workingCopy =
        QDir::toNativeSeparators(QDir(office()).filePath("VUDUVU/M770001.017"));
    EXPECT_TRUE(run.err.endsWith("Copia di lavoro: " + workingCopy + "\n"))
        << run.err.toStdString();
    EXPECT_EQ(bytesOf(workingCopy), bytesOf(path("out/MOrd001.017")));
}

// A question asked in a run with no one to answer is echoed on standard error with the answer
// taken ("-> No"), both by the demo and by a later import.
TEST_F(OfficeCommandTest, QuestionsOfBatchRunsShowTheAnswerTaken) {
    EXPECT_TRUE(demo().err.contains("Si desidera aprire il quadro Lavoro Dipendente?\n-> No\n"))
        << demo().err.toStdString();
    const QString data = copyOfOffice();
    const Outcome import = sostituto({"--data", data, "cu", "import", "--agent", "1"});
    EXPECT_EQ(import.status, 0) << import.err.toStdString();
    EXPECT_TRUE(import.err.endsWith("Si desidera aprire il quadro Lavoro Dipendente?\n-> No\n"))
        << import.err.toStdString();
}

// A bare group word such as `cu` is a usage error that lists only that group's commands. An
// unknown command in a group lists that group's commands. The group's --help exits 0 and writes to
// standard output.
TEST(CommandLine, TheFirstWordOfSeveralCommandsListsThem) {
    const Outcome bare = sostituto({"cu"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.err.contains("sostituto: cu vuole uno di questi comandi:\n  cu import "))
        << bare.err.toStdString();
    EXPECT_TRUE(bare.err.contains("\n  cu export --agents CODES"));
    EXPECT_FALSE(bare.err.contains("770 export"));

    const Outcome unknown = sostituto({"770", "esporta"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("sostituto: comando sconosciuto: 770 esporta\nI comandi 770 "
                                     "sono:\n  770 import"))
        << unknown.err.toStdString();

    const Outcome help = sostituto({"file", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("  file check")) << help.out.toStdString();
}
