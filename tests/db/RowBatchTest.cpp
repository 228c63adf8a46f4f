// Rows held back and sent a few hundred to a statement: every read of their table sees them,
// a rollback takes them back with the rest, a failing row fails the commit.
#include "db/RowBatch.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestBackend.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace db;

namespace {

class RowBatchTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<Connection> general = backend.open(names::Generale);
    RowBatch batch{
        *general,
        QStringLiteral("A_TBConf"),
        {QStringLiteral("Chiave"), QStringLiteral("Valore"), QStringLiteral("IDUtente")}};

    void add(const QVariant& key) { batch.add({key, QStringLiteral("v"), 0}); }
    int rows() { return general->scalar("SELECT COUNT(*) FROM A_TBConf").toInt(); }
};

} // namespace

TEST_F(RowBatchTest, HeldRowsReachTheReadsOfTheirTableAndGoBackWithTheirSavepoint) {
    Transaction outer(*general);
    add("a");
    add("b");
    const qint64 sent = general->statementCount();
    general->scalar("SELECT COUNT(*) FROM A_Utenti"); // another table: the rows stay held
    EXPECT_EQ(general->statementCount(), sent + 1);
    EXPECT_EQ(rows(), 2);
    {
        Transaction inner(*general);
        add("c");
        add("d");
    } // rolled back, with the rows it held
    EXPECT_EQ(rows(), 2);
    add("e");
    outer.commit();
    EXPECT_EQ(rows(), 3);
}

TEST_F(RowBatchTest, ManyRowsGoInAFewServerStatementsAndOneRowOutsideATransactionAtOnce) {
    add("alone");
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM A_TBConf WHERE Chiave = 'alone'").toInt(), 1);
    {
        Transaction transaction(*general);
        const qint64 before = general->statementCount();
        for (int i = 0; i < 1500; ++i)
            add(QStringLiteral("k%1").arg(i));
        transaction.commit();
        // On the server one COPY of all the rows, and the commit; the embedded files, where
        // a statement is no round trip, take a row a statement.
        const bool server = general->dialect().type() == BackendType::Postgres;
        EXPECT_EQ(general->statementCount() - before, server ? 2 : 1501);
    }
    EXPECT_EQ(rows(), 1501);
}

TEST_F(RowBatchTest, ReadsOfStatementsPreparedOnceLeaveTheConnectionFreeForTheRows) {
    add("before");
    Transaction transaction(*general);
    general->scalarCached("SELECT COUNT(*) FROM A_Utenti", {});
    {
        auto read = general->queryCached("SELECT Chiave FROM A_TBConf WHERE IDUtente = ?", {0});
        while ((*read).next()) {
        }
    }
    for (int i = 0; i < 40; ++i)
        add(QStringLiteral("after%1").arg(i));
    const qint64 before = general->statementCount();
    transaction.commit();
    // On the server the COPY and the commit, with no statement to close the reads first.
    if (general->dialect().type() == BackendType::Postgres)
        EXPECT_EQ(general->statementCount() - before, 2);
    EXPECT_EQ(rows(), 41);
}

TEST_F(RowBatchTest, ARowThatCannotBeWrittenFailsTheCommitAndNothingIsLeft) {
    // A few rows go as one statement of rows, many by COPY on the server.
    for (int fine : {1, 40}) {
        try {
            Transaction transaction(*general);
            for (int i = 0; i < fine; ++i)
                add(QStringLiteral("fine%1").arg(i));
            add(QVariant()); // Chiave may not be null
            transaction.commit();
            ADD_FAILURE() << "the commit succeeded with " << fine << " rows";
        } catch (const DbError&) {
        }
        EXPECT_EQ(general->transactionDepth(), 0);
        EXPECT_EQ(rows(), 0);
    }
}

namespace {

// A table with a key, and the rule of the field store: a row written by an import (N = 1)
// never replaces a typed one (N = 0).
class KeyedBatchTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<Connection> general = backend.open(names::Generale);

    void SetUp() override {
        general->execute("CREATE TABLE T_Batch (K TEXT PRIMARY KEY, V TEXT, N INTEGER)");
        general->execute("INSERT INTO T_Batch (K, V, N) VALUES ('k0', 'typed', 0)");
    }
    void TearDown() override { general->execute("DROP TABLE T_Batch"); }

    std::unique_ptr<RowBatch> batch() {
        return std::make_unique<RowBatch>(
            *general, QStringLiteral("T_Batch"),
            QStringList{QStringLiteral("K"), QStringLiteral("V"), QStringLiteral("N")},
            QStringLiteral(" ON CONFLICT (K) DO UPDATE SET V = excluded.V, N = excluded.N "
                           "WHERE NOT (excluded.N = 1 AND T_Batch.N = 0)"),
            QList<int>{0});
    }
    QVariant valueOf(const QString& key) {
        return general->scalar("SELECT V FROM T_Batch WHERE K = ?", {key});
    }
};

const QList<QVariant> kAwkwardTexts{
    QVariant(),            // null
    QStringLiteral(""),    // empty, not null
    QStringLiteral("\\N"), // the text of COPY's null
    QStringLiteral("a\tb\nc\rd"),
    QStringLiteral("back\\slash\\"),
    QStringLiteral("perché 50.000,50 €"),
    QStringLiteral("  spaces kept  "),
};

} // namespace

TEST_F(KeyedBatchTest, TextsComeBackAsWrittenAndAnImportNeverReplacesATypedRow) {
    {
        Transaction transaction(*general);
        auto rows = batch();
        for (int i = 0; i < 40; ++i)
            rows->add({QStringLiteral("k%1").arg(i), kAwkwardTexts[i % kAwkwardTexts.size()], 1});
        rows->add({QStringLiteral("k1"), QStringLiteral("again"), 1}); // the same key, merged
        rows.reset();
        transaction.commit();
    }
    EXPECT_EQ(valueOf("k0").toString(), "typed");
    EXPECT_EQ(valueOf("k1").toString(), "again");
    for (int i = 2; i < 40; ++i) {
        const QVariant written = kAwkwardTexts[i % kAwkwardTexts.size()];
        const QVariant read = valueOf(QStringLiteral("k%1").arg(i));
        EXPECT_EQ(read.isNull(), written.isNull()) << i;
        EXPECT_EQ(read.toString(), written.toString()) << i;
    }
    // A second import of the same keys replaces the imported rows, still not the typed one.
    Transaction transaction(*general);
    auto rows = batch();
    for (int i = 0; i < 40; ++i)
        rows->add({QStringLiteral("k%1").arg(i), QStringLiteral("second"), 1});
    rows.reset();
    transaction.commit();
    EXPECT_EQ(valueOf("k0").toString(), "typed");
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM T_Batch WHERE V = 'second'").toInt(), 39);
}

TEST_F(KeyedBatchTest, RowsAreSentWhileAReadIsLeftOpenOnTheConnection) {
    Transaction transaction(*general);
    QSqlQuery open = general->query("SELECT K FROM T_Batch");
    ASSERT_TRUE(open.next());
    auto rows = batch();
    for (int i = 1; i <= 30; ++i)
        rows->add({QStringLiteral("open%1").arg(i), QStringLiteral("v"), 1});
    rows.reset();
    transaction.commit();
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM T_Batch").toInt(), 31);
}

TEST_F(KeyedBatchTest, AnImportOfTensOfThousandsOfRowsInOneTransactionArrivesWhole) {
    // On the server the staging table is emptied row by row, and started afresh now and then.
    constexpr int kRows = 60000;
    Transaction transaction(*general);
    auto rows = batch();
    for (int i = 0; i < kRows; ++i)
        rows->add({QStringLiteral("many%1").arg(i), QString::number(i), 1});
    rows.reset();
    transaction.commit();
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM T_Batch WHERE K LIKE 'many%'").toInt(), kRows);
    EXPECT_EQ(valueOf("many59999").toString(), "59999");
    // The server's planner was told of them at the commit, not when autovacuum comes by.
    if (general->dialect().type() == BackendType::Postgres)
        EXPECT_GE(general
                      ->scalar("SELECT reltuples FROM pg_class WHERE oid = "
                               "to_regclass('t_batch')")
                      .toDouble(),
                  kRows);
}
