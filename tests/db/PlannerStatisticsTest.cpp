/*
 * Checks, on the embedded SQLite backend only, two things about a new Cud store. Its planner
 * statistics make a read of one payee's MOD_CU sheet search UK_MOD_CU and a frontispiece read use
 * UK_MOD_770. Statistics measured later with ANALYZE survive Schema::createOrUpgrade. Both tests
 * skip themselves when the backend is PostgreSQL.
 */
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Schema.h"
#include "support/TestBackend.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace db;

namespace {

// EXPLAIN QUERY PLAN yields one row per step with its readable detail in column 3; the steps are
// joined with newlines so a test can search for an index name and print the whole plan when it
// fails.
QString plan(Connection& connection, const QString& sql) {
    QSqlQuery q = connection.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    return steps.join(QLatin1Char('\n'));
}

} // namespace

// Reading one payee's sheet in field order must seek the payee's rows, not walk the agent's.
TEST(PlannerStatistics, ANewEmbeddedStoreReadsAPayeesSheetThroughThePayeeKey) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "the server measures its own statistics";
    testsupport::TestBackend backend;
    auto working = backend.open(names::Cud);
    const QString sheet = QStringLiteral(
        "SELECT * FROM MOD_CU WHERE CodErogante = 1 AND substr(Campo, 1, 1) = 'D' AND "
        "substr(Campo, 1, 2) <> 'DA' AND Anno = 2017 AND Tipo = 'C' AND Modulo = 2 AND "
        "CodFisc = 'RSSMRA80A01H501U' ORDER BY Modulo ASC, Campo ASC");
    // The expected text shows a search of UK_MOD_CU with equality on Anno, CodErogante and
    // CodFisc, and not a scan of the agent's rows.
    EXPECT_TRUE(plan(*working, sheet)
                    .contains(QLatin1String("UK_MOD_CU (Anno=? AND "
                                            "CodErogante=? AND CodFisc=?")))
        << plan(*working, sheet).toStdString();
    const QString frontispiece = QStringLiteral(
        "SELECT * FROM MOD_770 WHERE CodErogante = 1 AND Anno = 2017 AND Tipo = 'O' AND "
        "CFSI = '' AND Modulo = 1 ORDER BY Modulo ASC, Campo ASC");
    EXPECT_TRUE(plan(*working, frontispiece).contains(QLatin1String("UK_MOD_770")))
        << plan(*working, frontispiece).toStdString();
}

TEST(PlannerStatistics, MeasuredStatisticsAreKeptByALaterUpgrade) {
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "the server measures its own statistics";
    testsupport::TestBackend backend;
    auto working = backend.open(names::Cud);
    working->execute(QStringLiteral("INSERT INTO MOD_CU (CodErogante, CodFisc, Modulo, Campo, "
                                    "Tipo) VALUES (1, 'X', 1, 'DB001001', 'C')"));
    // With one row in MOD_CU, SQLite's stat for the index starts with that row count, hence the "1
    // " prefix checked next.
    working->execute(QStringLiteral("ANALYZE main.MOD_CU"));
    const QString measured =
        working
            ->scalar(QStringLiteral("SELECT stat FROM main.sqlite_stat1 WHERE idx = 'UK_MOD_CU'"))
            .toString();
    ASSERT_TRUE(measured.startsWith(QLatin1String("1 "))) << measured.toStdString();
    // The connection is closed before the upgrade runs on the backend's configuration and reopened
    // afterwards, so the stat read next comes from the upgraded file.
    working.reset();
    Schema::createOrUpgrade(backend.config());
    working = backend.open(names::Cud);
    EXPECT_EQ(
        working
            ->scalar(QStringLiteral("SELECT stat FROM main.sqlite_stat1 WHERE idx = 'UK_MOD_CU'"))
            .toString(),
        measured);
}
