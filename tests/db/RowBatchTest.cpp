// Rows held back and sent a few hundred to a statement: every read of their table sees them,
// a rollback takes them back with the rest, a failing row fails the commit.
#include "db/RowBatch.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestBackend.h"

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
        // On the server 512 + 512 + 256 + 128 + 64 + 16 + 8 + 4 rows, and the commit; the
        // embedded files, where a statement is no round trip, take a row a statement.
        const bool server = general->dialect().type() == BackendType::Postgres;
        EXPECT_EQ(general->statementCount() - before, server ? 9 : 1501);
    }
    EXPECT_EQ(rows(), 1501);
}

TEST_F(RowBatchTest, ARowThatCannotBeWrittenFailsTheCommitAndNothingIsLeft) {
    try {
        Transaction transaction(*general);
        add("fine");
        add(QVariant()); // Chiave may not be null
        transaction.commit();
        ADD_FAILURE() << "the commit succeeded";
    } catch (const DbError&) {
    }
    EXPECT_EQ(general->transactionDepth(), 0);
    EXPECT_EQ(rows(), 0);
}
