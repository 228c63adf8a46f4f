// Values written into a statement run once come back from the database as they went, quotes,
// backslashes and question marks in texts included, and a marker inside quotes stays as it is.
#include "db/InlineValues.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/DbError.h"
#include "support/TestBackend.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace db;

namespace {

class InlineValuesTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<Connection> general = backend.open(names::Generale);

    // The first column of the statement with the values written in, run as plain text.
    QVariant run(const QString& sql, const QVariantList& values) {
        QSqlQuery q(general->raw());
        if (!q.exec(inlineValues(sql, values, *general->raw().driver())) || !q.next())
            return QStringLiteral("<failed>");
        return q.value(0);
    }
};

} // namespace

TEST_F(InlineValuesTest, TextsComeBackAsTheyWent) {
    for (const QString& text :
         {QStringLiteral("O'Brien"), QStringLiteral("back\\slash"), QStringLiteral("what?"),
          QStringLiteral("''"), QStringLiteral("perché €"), QStringLiteral("a\tb\nc")})
        EXPECT_EQ(run("SELECT ?", {text}).toString(), text);
}

TEST_F(InlineValuesTest, NumbersNullsAndMarkersInQuotes) {
    EXPECT_EQ(run("SELECT 10 -?", {-5}).toInt(), 15);
    EXPECT_EQ(run("SELECT ? + ?", {2, 40}).toInt(), 42);
    EXPECT_TRUE(run("SELECT ?", {QVariant()}).isNull());
    const QVariant empty = run("SELECT ?", {QVariant(QString())});
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), "");
    EXPECT_EQ(run("SELECT '?' || ?", {QStringLiteral("x")}).toString(), "?x");
    EXPECT_EQ(run("SELECT 'it''s ?' || ?", {QStringLiteral("!")}).toString(), "it's ?!");
}

TEST_F(InlineValuesTest, MarkersAndValuesMustMatchInNumber) {
    const QSqlDriver& driver = *general->raw().driver();
    EXPECT_THROW(inlineValues("SELECT ?, ?", {1}, driver), DbError);
    EXPECT_THROW(inlineValues("SELECT ?", {1, 2}, driver), DbError);
}
