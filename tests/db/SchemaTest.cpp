#include "db/Schema.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "support/TestBackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

TEST(Schema, ASecondRunCreatesNothingAndKeepsTheRows) {
    testsupport::TestBackend backend;
    auto working = backend.open(names::Cud);
    working->execute("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, Bis, Tipo, Campo, "
                     "Valore, Importa) VALUES (2017, 1, 'X', 1, 0, 'C', 'DB001001', '1,00', 1)");
    EXPECT_EQ(Schema::createOrUpgrade(backend.config()), 0);
    EXPECT_EQ(working->scalar("SELECT COUNT(*) FROM MOD_CU").toInt(), 1);
    const QMap<QString, int> versions = Schema::versions(*working);
    for (const QString& database : allDatabases())
        EXPECT_EQ(versions.value(database), Schema::currentVersion()) << database.toStdString();
}

TEST(Schema, EveryDatabaseHoldsItsTablesUnderItsOwnName) {
    testsupport::TestBackend backend;
    auto general = backend.open(names::Generale);
    EXPECT_TRUE(Schema::tableExists(*general, names::Generale, "A_Utenti"));
    EXPECT_TRUE(Schema::tableExists(*general, names::Cud, "MOD_CU"));
    EXPECT_TRUE(Schema::tableExists(*general, names::Corrente, "MOD_770"));
    EXPECT_TRUE(Schema::tableExists(*general, names::Storico, "G_AnaErog"));
    EXPECT_FALSE(Schema::tableExists(*general, names::Generale, "MOD_CU"));
    // A cross-database name reaches the historical copy from the working connection.
    auto working = backend.open(names::Cud);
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
        auto general = backend.open(names::Generale);
        general->execute("UPDATE " + general->table(names::Storico, "A_Versione") +
                             " SET Versione = ?",
                         {Schema::currentVersion() + 1});
    }
    try {
        Schema::createOrUpgrade(backend.config());
        FAIL() << "a newer schema was accepted";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().contains("ZFWSTORICO"));
    }
    auto general = backend.open(names::Generale);
    EXPECT_EQ(Schema::versions(*general).value(names::Storico), Schema::currentVersion() + 1);
}

TEST(Schema, MissingOrCorruptEmbeddedFilesAreRefusedWithoutCreatingAnything) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "embedded files only";
    QTemporaryDir folder;
    const BackendConfig config = BackendConfig::embedded(folder.path());
    EXPECT_THROW(Connection::open(config, names::Cud), DbError);
    EXPECT_FALSE(QFile::exists(folder.filePath("ZFWCUD.sqlite")));
    EXPECT_THROW(Connection::open(BackendConfig::embedded(folder.filePath("none")), names::Cud),
                 DbError);

    Schema::createOrUpgrade(config);
    QFile storico(folder.filePath("ZFWSTORICO.sqlite"));
    ASSERT_TRUE(storico.open(QIODevice::WriteOnly | QIODevice::Truncate));
    storico.write(QByteArray(8192, 'x'));
    storico.close();
    EXPECT_THROW(Connection::open(config, names::Cud), DbError);
    EXPECT_THROW(Schema::createOrUpgrade(config), DbError);
}

TEST(Schema, AnUnknownDatabaseNameIsRefused) {
    testsupport::TestBackend backend;
    EXPECT_THROW(Connection::open(backend.config(), "ZFWALTRO"), DbError);
}
