/*
 * Checks db::Connection and its Transaction guard on the general database opened through the test
 * backend. It covers rollback when a guard ends without commit, rollback after an exception, inner
 * guards working as savepoints, and bound parameters. It also covers the DbError a failing
 * statement throws and Dialect expressions that give the same results on each backend. Rows go
 * into A_TBConf through insertKey and are counted by keys.
 */
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Each test gets a new backend and connection, and the counts are expected to start from zero.
    std::unique_ptr<Connection> general = backend.open(names::Generale);

    void insertKey(const QString& key) {
        general->execute("INSERT INTO A_TBConf (Chiave, Valore, IDUtente) VALUES (?, ?, 0)",
                         {key, "v"});
    }
    int keys() { return general->scalar("SELECT COUNT(*) FROM A_TBConf").toInt(); }
};

} // namespace

TEST_F(ConnectionTest, LeavingAGuardWithoutCommitRollsBack) {
    {
        Transaction transaction(*general);
        insertKey("a");
    }
    EXPECT_EQ(keys(), 0);
    {
        Transaction transaction(*general);
        insertKey("a");
        transaction.commit();
    }
    EXPECT_EQ(keys(), 1);
    // Once both guards have ended, no transaction or savepoint is left open.
    EXPECT_EQ(general->transactionDepth(), 0);
}

TEST_F(ConnectionTest, AnExceptionInsideAGuardLeavesNothingHalfWritten) {
    try {
        Transaction transaction(*general);
        insertKey("a");
        // The missing table makes execute throw DbError, so commit is never reached and the
        // guard's destructor rolls back the first insert.
        general->execute("INSERT INTO nessuna_tabella VALUES (1)");
        transaction.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(general->transactionDepth(), 0);
}

// The first inner guard rolls back only its own insert, and the second commits into the outer one,
// so the outer commit leaves 2 rows.
TEST_F(ConnectionTest, InnerGuardsAreSavepoints) {
    Transaction outer(*general);
    insertKey("outer");
    {
        Transaction inner(*general);
        insertKey("inner, rolled back");
    }
    {
        Transaction inner(*general);
        insertKey("inner, kept");
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(keys(), 2);
}

TEST_F(ConnectionTest, ValuesAreBoundNeverInterpreted) {
    // The key holds quotes, a semicolon and a comment marker; passed as a bound value, it is
    // stored as plain text, both rows remain and the lookup returns the text unchanged.
    const QString hostile = "'); DELETE FROM A_TBConf; --";
    insertKey("a");
    insertKey(hostile);
    EXPECT_EQ(keys(), 2);
    EXPECT_EQ(general->scalar("SELECT Chiave FROM A_TBConf WHERE Chiave = ?", {hostile}).toString(),
              hostile);
}

TEST_F(ConnectionTest, AFailingStatementCarriesNumberAndDescription) {
    try {
        general->query("SELECT nessuna_colonna FROM A_TBConf");
        FAIL();
    } catch (const DbError& error) {
        EXPECT_NE(error.number(), 0);
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST_F(ConnectionTest, DialectExpressionsAgreeOnBothBackends) {
    const Dialect& d = general->dialect();
    // left gives "DB", zeroPadded turns 7 into "007" and substringFrom 6 gives "001", so the
    // concatenation is "DB007001". substring of ABCDEF from position 3 for 3 is "CDE", counting
    // from 1, and isNull of NULL falls back to 'x'.
    const QString sql = "SELECT " +
                        d.concat({d.left("'DB001001'", 2), d.zeroPadded("7", 3),
                                  d.substringFrom("'DB001001'", 6)}) +
                        ", " + d.substring("'ABCDEF'", 3, 3) + ", " + d.isNull("NULL", "'x'");
    QSqlQuery q = general->query(sql);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "DB007001");
    EXPECT_EQ(q.value(1).toString(), "CDE");
    EXPECT_EQ(q.value(2).toString(), "x");
}
