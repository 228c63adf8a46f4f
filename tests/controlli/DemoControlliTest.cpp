/*
 * Tests the "controlli" command and the checks that run before an export by calling the program as
 * a child process on a demo office of two agents and twelve employees. SetUpTestSuite builds that
 * office once in a temporary folder that every test shares through s_cartella, and
 * TearDownTestSuite deletes the folder. dati() and file() give the office's data folder and the
 * folder holding its exported files. With a Postgres backend the suite builds nothing and SetUp
 * skips every test. The test that alters data works on a copy, so the shared office stays as the
 * demo left it.
 */
#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "support/CliProcess.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

testsupport::CliOutcome sostituto(const QStringList& arguments) {
    // Passes no --data of its own; callers add it.
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments);
}

// The demo office, compiled and exported by the program itself, once for the suite.
class DemoControlliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Created before the Postgres check, so TearDownTestSuite always finds a folder to delete.
        s_cartella = new QTemporaryDir;
        if (testsupport::TestBackend::isPostgres())
            return;
        // file({}) names the "file" folder itself, where the demo writes the exported files that
        // later tests open, such as MCU001.017 and MOrd001.017.
        const auto esito = sostituto({QStringLiteral("--data"), dati(), QStringLiteral("demo"),
                                      QStringLiteral("--agents"), QStringLiteral("2"),
                                      QStringLiteral("--employees"), QStringLiteral("12"),
                                      QStringLiteral("--folder"), file({})});
        ASSERT_EQ(esito.status, 0) << esito.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete s_cartella;
        s_cartella = nullptr;
    }
    void SetUp() override {
        if (testsupport::TestBackend::isPostgres())
            GTEST_SKIP() << "the demo office lives in an embedded data folder";
    }
    static QString dati() { return QDir(s_cartella->path()).filePath(QStringLiteral("dati")); }
    static QString file(const QString& nome) {
        return QDir(QDir(s_cartella->path()).filePath(QStringLiteral("file"))).filePath(nome);
    }
    // Puts --data and the "controlli" subcommand in front of the given arguments.
    static testsupport::CliOutcome controlli(const QStringList& argomenti) {
        return sostituto(
            QStringList{QStringLiteral("--data"), dati(), QStringLiteral("controlli")} + argomenti);
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static QTemporaryDir* s_cartella;
};

QTemporaryDir* DemoControlliTest::s_cartella = nullptr;

TEST_F(DemoControlliTest, TheDemoFilesAndStoreHaveNothingTheAgencyWouldRefuse) {
    // The two exported files by name, the store of both agents, and the store in its --cu form.
    // Each run must exit 0 with no refusals, though any number of warnings is allowed.
    for (const QStringList& argomenti :
         {QStringList{file(QStringLiteral("MCU001.017"))},
          QStringList{file(QStringLiteral("MOrd001.017"))},
          QStringList{QStringLiteral("--agents"), QStringLiteral("1,2")},
          QStringList{QStringLiteral("--agents"), QStringLiteral("001002"),
                      QStringLiteral("--cu")}}) {
        const auto esito = controlli(argomenti);
        EXPECT_EQ(esito.status, 0) << argomenti.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << esito.out.toStdString();
        EXPECT_TRUE(esito.out.startsWith(QStringLiteral("Scarti: 0 - Segnalazioni: ")))
            << esito.out.left(200).toStdString();
    }
}

TEST_F(DemoControlliTest, TsvListsOneFindingALine) {
    const auto esito =
        controlli({QStringLiteral("--agents"), QStringLiteral("1"), QStringLiteral("--770"),
                   QStringLiteral("--formato"), QStringLiteral("tsv")});
    // The status is 0 even though there are lines, because every line must be a warning; refusals
    // would change that.
    EXPECT_EQ(esito.status, 0);
    const QStringList righe = esito.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.first(), QStringLiteral("gravita\tregola\terogante\tpercipiente\tmodulo\t"
                                            "campo\trecord\tmessaggio"));
    for (const QString& riga : righe.mid(1)) {
        // Seven tabs split into eight parts, one for each header column.
        EXPECT_EQ(riga.split(QLatin1Char('\t')).size(), 8) << riga.toStdString();
        EXPECT_TRUE(riga.startsWith(QStringLiteral("segnalazione\t"))) << riga.toStdString();
    }
}

TEST_F(DemoControlliTest, TheRuleTableIsListedWithItsSources) {
    const auto esito = controlli({QStringLiteral("--regole")});
    EXPECT_EQ(esito.status, 0);
    const QStringList righe = esito.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(righe.size(), 1);
    EXPECT_EQ(righe.first(), QStringLiteral("regola\tgravita\trecord\tcampi\tfonte\tmessaggio"));
    // The %1 belongs to the listed message text; the rule table shows it unfilled.
    EXPECT_TRUE(righe.contains(QStringLiteral(
        "CF-03\tscarto\tD, G, H\tpos. 26-41\tistruzioni della CU 2017\tcodice fiscale del "
        "percipiente uguale a quello dell'erogante: %1")));
    // value(4) returns an empty string for a line with fewer than five columns, so a short line
    // fails just like an empty source.
    for (const QString& riga : righe)
        EXPECT_FALSE(riga.split(QLatin1Char('\t')).value(4).isEmpty()) << riga.toStdString();
}

TEST_F(DemoControlliTest, ThePdfHoldsTheReportOfTheRun) {
    QTemporaryDir cartella;
    const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("controlli.pdf"));
    // --pdf writes the report to a file and still prints the text report on the normal output.
    const auto esito =
        controlli({file(QStringLiteral("MCU001.017")), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(esito.status, 0) << esito.err.toStdString();
    QFile scritto(pdf);
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    // Every PDF file starts with these five bytes.
    EXPECT_TRUE(scritto.read(5) == "%PDF-");
    EXPECT_TRUE(esito.out.startsWith(QStringLiteral("Scarti: 0 - ")));
}

TEST_F(DemoControlliTest, ARefusedFileExitsOneAndBadUsageTwo) {
    QFile originale(file(QStringLiteral("MCU001.017")));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    QByteArray bytes = originale.readAll();
    // 1900+1900+1892 = 5692, the eighth byte from the end of record 3 (bytes 3800 to 5699).
    bytes[1900 + 1900 + 1892] = '\x01'; // a control character in the blanks of record 3
    QTemporaryDir cartella;
    QFile danneggiato(QDir(cartella.path()).filePath(QStringLiteral("MCU001.017")));
    ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
    danneggiato.write(bytes);
    danneggiato.close();
    const auto esito = controlli({danneggiato.fileName()});
    // A single refusal makes the status 1, and the report is still printed.
    EXPECT_EQ(esito.status, 1);
    EXPECT_TRUE(esito.out.startsWith(QStringLiteral("Scarti: 1 - "))) << esito.out.toStdString();
    EXPECT_TRUE(esito.out.contains(QStringLiteral("[scarto] TEL-02"))) << esito.out.toStdString();

    // Status 2 is expected for a call with neither a file nor agents, for --formato pdf, and for
    // --cu with a file. Agent 9, which the two-agent demo lacks, gives status 1 instead.
    EXPECT_EQ(controlli({}).status, 2);
    EXPECT_EQ(controlli({QStringLiteral("--agents"), QStringLiteral("1"),
                         QStringLiteral("--formato"), QStringLiteral("pdf")})
                  .status,
              2);
    EXPECT_EQ(controlli({file(QStringLiteral("MCU001.017")), QStringLiteral("--cu")}).status, 2);
    EXPECT_EQ(controlli({QStringLiteral("--agents"), QStringLiteral("9")}).status, 1);
}

TEST_F(DemoControlliTest, TheExportAsksBeforeWritingAFileTheAgencyWouldRefuse) {
    // A copy of the office with a family member's fiscal code that fails its control character.
    QTemporaryDir copia;
    // Copies every file of the data folder, so the shared office is never changed.
    for (const QString& nome : QDir(dati()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(dati()).filePath(nome), QDir(copia.path()).filePath(nome)));
    {
        // Opened in a block, so the connection is closed before the program opens the copy.
        auto working =
            db::Connection::open(db::BackendConfig::embedded(copia.path()), db::names::Cud);
        // MIN picks one payee of agent 1 that has a name row (DB000000), and picks the same one on
        // every run.
        const QString cf = working
                               ->scalar(QStringLiteral("SELECT MIN(CodFisc) FROM MOD_CU WHERE "
                                                       "CodErogante = 1 AND Campo = 'DB000000'"))
                               .toString();
        // The existing DB610004 row is deleted first, so the insert leaves one value for the field
        // rather than two.
        working->execute(QStringLiteral("DELETE FROM MOD_CU WHERE CodErogante = 1 AND CodFisc = ? "
                                        "AND Campo = 'DB610004'"),
                         {cf});
        // Writes the same code that the fixture's CF-01 fault uses, which the checks report as an
        // invalid fiscal code.
        working->execute(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, 1, ?, "
                                        "1, 0, 'C', 'DB610004', 'RSSMRA80A01H501X', 0)"),
                         {cf});
    }
    QTemporaryDir uscita;
    const QStringList esporta{QStringLiteral("cu"),       QStringLiteral("export"),
                              QStringLiteral("--agents"), QStringLiteral("1"),
                              QStringLiteral("--folder"), uscita.path()};
    auto esito = sostituto(QStringList{QStringLiteral("--data"), copia.path()} + esporta);
    // Without --yes the export stops with status 1, reports the count and the field, and writes no
    // file.
    EXPECT_EQ(esito.status, 1);
    EXPECT_TRUE(esito.err.contains(QStringLiteral("I controlli hanno trovato 1 scarti")))
        << esito.err.toStdString();
    EXPECT_TRUE(esito.err.contains(QStringLiteral("campo DB610004")));
    EXPECT_TRUE(QDir(uscita.path()).entryList(QDir::Files).isEmpty());

    // --yes, given before the subcommand, answers the question, and the file is written despite
    // the refusal.
    esito = sostituto(QStringList{QStringLiteral("--data"), copia.path(), QStringLiteral("--yes")} +
                      esporta);
    EXPECT_EQ(esito.status, 0) << esito.err.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(uscita.path()).filePath(QStringLiteral("MCU001.017"))));
    // The clean office is written without a question.
    esito = sostituto(QStringList{QStringLiteral("--data"), dati(), QStringLiteral("770"),
                                  QStringLiteral("export"), QStringLiteral("--agents"),
                                  QStringLiteral("1"), QStringLiteral("--folder"), uscita.path()});
    EXPECT_EQ(esito.status, 0) << esito.err.toStdString();
    EXPECT_FALSE(esito.err.contains(QStringLiteral("I controlli")));
}

} // namespace
