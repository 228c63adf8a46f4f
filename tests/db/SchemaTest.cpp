/*
 * Tests for how Schema and Connection set up, version-check and open the program's databases. Each
 * test builds a TestBackend, or a temporary folder for the tests that run only on embedded files,
 * and runs Schema::createOrUpgrade. It then opens connections by database name. Databases that are
 * newer, older, versionless, foreign or damaged must raise DbError with a message naming the
 * database or its file. The tests also check that a refused file is left unchanged.
 */
#include "db/Schema.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

// Runs set-up a second time on a backend that is already set up; the test reads a return of 0 as
// nothing created.
TEST(Schema, ASecondRunCreatesNothingAndKeepsTheRows) {
    testsupport::TestBackend backend;
    auto working = backend.open(names::Cud);
    // The row is written before set-up runs again, so a count still at 1 shows that MOD_CU was
    // neither dropped nor rebuilt.
    working->execute("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, Bis, Tipo, Campo, "
                     "Valore, Importa) VALUES (2017, 1, 'X', 1, 0, 'C', 'DB001001', '1,00', 1)");
    EXPECT_EQ(Schema::createOrUpgrade(backend.config()), 0);
    EXPECT_EQ(working->scalar("SELECT COUNT(*) FROM MOD_CU").toInt(), 1);
    // QMap::value returns 0 for a missing key, so a database left out of the map fails the
    // comparison just as a wrong version would.
    const QMap<QString, int> versions = Schema::versions(*working);
    for (const QString& database : allDatabases())
        EXPECT_EQ(versions.value(database), Schema::currentVersion()) << database.toStdString();
}

TEST(Schema, EveryDatabaseHoldsItsTablesUnderItsOwnName) {
    testsupport::TestBackend backend;
    auto general = backend.open(names::Generale);
    EXPECT_TRUE(Schema::tableExists(*general, names::Generale, "A_Utenti"));
    // The connection belongs to Generale, yet every database's tables are found when the database
    // name is passed separately.
    EXPECT_TRUE(Schema::tableExists(*general, names::Cud, "MOD_CU"));
    EXPECT_TRUE(Schema::tableExists(*general, names::Corrente, "MOD_770"));
    EXPECT_TRUE(Schema::tableExists(*general, names::Storico, "G_AnaErog"));
    // MOD_CU exists only under the Cud name, so a bare name is not resolved across databases.
    EXPECT_FALSE(Schema::tableExists(*general, names::Generale, "MOD_CU"));
    // A cross-database name reaches the historical copy from the working connection.
    auto working = backend.open(names::Cud);
    // table() builds a name qualified by its database. A row written through the Cud connection
    // and counted through the Generale connection shows that both reach the same Storico table.
    working->execute("INSERT INTO " + working->table(names::Storico, "G_AnaErog") +
                         " (CodErogante, AnnoMese) VALUES (?, ?)",
                     {7, "201640"});
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM " + general->table(names::Storico, "G_AnaErog"))
                  .toInt(),
              1);
}

TEST(Schema, ADatabaseOfANewerVersionIsRefusedAndLeftAsItWas) {
    testsupport::TestBackend backend;
    {
        // The block ends this connection before set-up runs.
        auto general = backend.open(names::Generale);
        // A version one above currentVersion stands for a file written by newer code.
        general->execute("UPDATE " + general->table(names::Storico, "A_Versione") +
                             " SET Versione = ?",
                         {Schema::currentVersion() + 1});
    }
    try {
        Schema::createOrUpgrade(backend.config());
        FAIL() << "a newer schema was accepted";
    } catch (const DbError& error) {
        // The refusal must name the database whose version is too new.
        EXPECT_TRUE(error.description().contains("ZFWSTORICO"));
    }
    auto general = backend.open(names::Generale);
    // Reopening shows that the refused set-up did not lower the stored version.
    EXPECT_EQ(Schema::versions(*general).value(names::Storico), Schema::currentVersion() + 1);
}

TEST(Schema, MissingOrCorruptEmbeddedFilesAreRefusedWithoutCreatingAnything) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "embedded files only";
    QTemporaryDir folder;
    const BackendConfig config = BackendConfig::embedded(folder.path());
    // An empty folder must be refused rather than filled with new files.
    EXPECT_THROW(Connection::open(config, names::Cud), DbError);
    EXPECT_FALSE(QFile::exists(folder.filePath("ZFWCUD.sqlite")));
    // A folder path that does not exist is refused as well.
    EXPECT_THROW(Connection::open(BackendConfig::embedded(folder.filePath("none")), names::Cud),
                 DbError);

    // Only the Storico file is spoilt after a real set-up, yet opening Cud must still fail.
    Schema::createOrUpgrade(config);
    QFile storico(folder.filePath("ZFWSTORICO.sqlite"));
    ASSERT_TRUE(storico.open(QIODevice::WriteOnly | QIODevice::Truncate));
    storico.write(QByteArray(8192, 'x'));
    storico.close();
    EXPECT_THROW(Connection::open(config, names::Cud), DbError);
    // Set-up refuses the damaged file instead of rebuilding over it.
    EXPECT_THROW(Schema::createOrUpgrade(config), DbError);
}

TEST(Schema, AnUnknownDatabaseNameIsRefused) {
    testsupport::TestBackend backend;
    // Only the known database names are accepted.
    EXPECT_THROW(Connection::open(backend.config(), "ZFWALTRO"), DbError);
}

namespace {

// Opens a file of the data folder as a plain SQLite database, outside the program's code.
void runOnFile(const QString& file, const QStringList& statements) {
    // Each file gets its own connection name in Qt's registry. The inner scope destroys the
    // QSqlDatabase handle before removeDatabase, which Qt requires so the connection is not still
    // in use.
    const QString name = QStringLiteral("raw-") + file;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        raw.setDatabaseName(file);
        ASSERT_TRUE(raw.open());
        for (const QString& statement : statements) {
            QSqlQuery q(raw);
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QByteArray bytesOf(const QString& file) {
    QFile f(file);
    // The "(missing)" marker lets the before/after comparison still work when the file cannot be
    // read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

// Each case spoils ZFWCUD.sqlite in a fresh folder. Opening Generale must then fail with the
// case's prefix followed by the file's native path, and the file's bytes must stay the same.
TEST(Schema, FilesThatAreNotTheProgramsDatabasesAreRefusedByNameAndLeftAsTheyWere) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "embedded files only";
    struct Case {
        const char* what;
        std::function<void(const QString& file)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"an empty file", [](const QString& file) { QFile(file).resize(0); },
         "Database non valido: "},
        {"another program's database",
         [](const QString& file) {
             // The file is removed first, so the new file is a valid SQLite database holding only
             // a foreign table.
             QFile::remove(file);
             runOnFile(file, {QStringLiteral("CREATE TABLE Clienti (Nome TEXT)")});
         },
         "Database non valido: "},
        {"a database of the program without its version",
         [](const QString& file) { runOnFile(file, {QStringLiteral("DELETE FROM A_Versione")}); },
         "Database non valido: "},
        {"a file damaged at its start",
         [](const QString& file) {
             // The file is opened without Truncate, so only its first 8192 bytes are replaced.
             // This case expects a different message prefix from the others.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(8192, 'x'));
         },
         "Database danneggiato o non valido: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const BackendConfig config = BackendConfig::embedded(folder.path());
        Schema::createOrUpgrade(config);
        const QString file = QDir(folder.path()).absoluteFilePath("ZFWCUD.sqlite");
        c.spoil(file);
        // The bytes are read after spoiling, so the later comparison checks only that the refusal
        // itself writes nothing.
        const QByteArray before = bytesOf(file);
        // The general database attaches the working one: every file of the folder is checked.
        try {
            Connection::open(config, names::Generale);
            ADD_FAILURE() << "the file was accepted";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.description().startsWith(c.says + QDir::toNativeSeparators(file)))
                << error.description().toStdString();
        }
        EXPECT_EQ(bytesOf(file), before);
    }
}

TEST(Schema, AStatementThatMeetsADamagedPageNamesTheDamagedFile) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "embedded files only";
    QTemporaryDir folder;
    const BackendConfig config = BackendConfig::embedded(folder.path());
    Schema::createOrUpgrade(config);
    qint64 rootPage = 0;
    qint64 pageSize = 0;
    {
        auto working = Connection::open(config, names::Cud);
        Transaction transaction(*working);
        // All 2000 inserts run in one transaction and are written by a single commit.
        for (int row = 0; row < 2000; ++row)
            working->execute("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, Bis, Tipo, "
                             "Campo, Valore, Importa) VALUES (2017, 1, ?, 1, 0, 'C', 'DB001001', "
                             "'1.000,00', 1)",
                             {QStringLiteral("CF%1").arg(row, 14, 10, QLatin1Char('0'))});
        transaction.commit();
        // rootpage counts from 1, so the page's byte offset is (rootPage - 1) * pageSize; for
        // example, root page 3 with 4096-byte pages starts at 8192.
        rootPage = working->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'MOD_CU'")
                       .toLongLong();
        pageSize = working->scalar("PRAGMA page_size").toLongLong();
    } // the last connection to close moves the journal into the file
    // The file is reopened only after the connection's scope has closed.
    QFile file(QDir(folder.path()).absoluteFilePath("ZFWCUD.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
    // Fills MOD_CU's whole root page with 0xff bytes and leaves page 1 untouched.
    file.write(QByteArray(pageSize, '\xff'));
    file.close();

    // Opening must still succeed; the damage is only met when a statement reads that page.
    auto general = Connection::open(config, names::Generale);
    try {
        QSqlQuery rows = general->query("SELECT * FROM " + general->table(names::Cud, "MOD_CU"));
        // Every row is stepped through because the error may surface on next() rather than when
        // the query runs.
        while (rows.next()) {
        }
        FAIL() << "the damaged page was read";
    } catch (const DbError& error) {
        // The message must end with the damaged file's native path.
        EXPECT_TRUE(error.description().endsWith("; file danneggiato: " +
                                                 QDir::toNativeSeparators(file.fileName())))
            << error.description().toStdString();
    }
}

TEST(Schema, ADatabaseWithoutItsVersionIsRefusedOnEitherBackend) {
    testsupport::TestBackend backend;
    auto general = backend.open(names::Generale);
    // The version row is deleted through the Storico-qualified name from the general connection.
    general->execute("DELETE FROM " + general->table(names::Storico, "A_Versione"));
    try {
        backend.open(names::Cud);
        FAIL() << "a database without its version was accepted";
    } catch (const DbError& error) {
        // location() supplies the expected name, so the check holds on both backends.
        EXPECT_TRUE(error.description().contains(general->location(names::Storico)))
            << error.description().toStdString();
    }
    // Set-up puts the version back.
    Schema::createOrUpgrade(backend.config());
    EXPECT_NO_THROW(backend.open(names::Cud));
}

// A version one below current must be refused with "Database da aggiornare: ", and the message
// must mention "sostituto init". A later set-up then lifts the refusal.
TEST(Schema, AnOlderDatabaseIsRefusedUntilSetUpUpgradesIt) {
    testsupport::TestBackend backend;
    {
        auto general = backend.open(names::Generale);
        general->execute("UPDATE " + general->table(names::Storico, "A_Versione") +
                             " SET Versione = ?",
                         {Schema::currentVersion() - 1});
    }
    try {
        backend.open(names::Cud);
        FAIL() << "an older database was accepted";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().startsWith("Database da aggiornare: "))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("sostituto init"));
    }
    Schema::createOrUpgrade(backend.config());
    EXPECT_NO_THROW(backend.open(names::Cud));
}
