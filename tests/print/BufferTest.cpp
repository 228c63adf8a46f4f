// The print buffer: each user's rows stay his own, and the ordering admits only columns.
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "print/clsStampeTemporanee.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

namespace {

// Both buffers write to the same general database under users 1 and 2. They share one scripted Ui,
// so a message raised by either one shows up in the same list.
class BufferTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    print::clsStampeTemporanee primo{*general, ui, 1};
    print::clsStampeTemporanee secondo{*general, ui, 2};

    // Adds one row with the codes 5, 0, the model, 6 and the page, fills columns 1 and 300, and
    // saves it. A failed Update prints the Ui texts. Being a fatal assertion inside a void helper,
    // it returns only from the helper, so the test goes on and fails at its later checks.
    void scrivi(print::clsStampeTemporanee& buffer, int modello, int pagina, const QString& testo) {
        print::RigaStampa& riga = buffer.Addnew(5, 0, modello, 6, pagina);
        riga.valori.insert(1, testo);
        riga.valori.insert(300, testo + QStringLiteral("-ultima"));
        ASSERT_TRUE(buffer.Update()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    }
    // Lists column 1 of the loaded recordset in its own order, so each comparison checks both
    // which rows came back and their sequence.
    QStringList colonna1(print::clsStampeTemporanee& buffer) {
        QStringList valori;
        for (const print::RigaStampa& r : buffer.Recordset())
            valori << r.valore(1);
        return valori;
    }
};

// Both users write model 101 on page 10, so only the user code can keep uno-a and uno-b apart from
// due-a.
TEST_F(BufferTest, TwoUsersPrintingAtOnceNeverSeeOrRemoveEachOthersRows) {
    scrivi(primo, 101, 10, QStringLiteral("uno-a"));
    scrivi(secondo, 101, 10, QStringLiteral("due-a"));
    scrivi(primo, 101, 11, QStringLiteral("uno-b"));
    // Model 300 of user 2 is the kind that must survive the later Delete(101).
    scrivi(secondo, 300, 1, QStringLiteral("due-cu"));

    ASSERT_TRUE(primo.Carica(101));
    EXPECT_EQ(colonna1(primo), (QStringList{"uno-a", "uno-b"}));
    // Column 300 makes the round trip as well as column 1.
    EXPECT_EQ(primo.Recordset().first().valore(300), QStringLiteral("uno-a-ultima"));

    // A delete without arguments takes every row of its user and nothing else.
    ASSERT_TRUE(primo.Delete());
    ASSERT_TRUE(primo.Carica(101));
    EXPECT_TRUE(primo.Recordset().isEmpty());
    ASSERT_TRUE(secondo.Carica(101));
    EXPECT_EQ(colonna1(secondo), (QStringList{"due-a"}));

    // A delete of one kind leaves the user's other kinds.
    ASSERT_TRUE(secondo.Delete(101));
    ASSERT_TRUE(secondo.Carica(300));
    EXPECT_EQ(colonna1(secondo), (QStringList{"due-cu"}));
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join('\n').toStdString();
}

// Addnew with the four codes at zero must store NULL rather than 0 in each code column; the count
// would be 0 if any zero were written as a number.
TEST_F(BufferTest, CodesOfZeroStayEmpty) {
    primo.Addnew(0, 0, 109, 0, 0);
    ASSERT_TRUE(primo.Update()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db::nzInt(general->scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM W_TmpStampa WHERE IDUtente = 1 AND CodErogante IS NULL "
                  "AND CodDipendente IS NULL AND Quadro IS NULL AND Pagina IS NULL"))),
              1);
}

// All of user 1's rows share page 1, so in "Pagina, tmp001" the second key decides: a, b, c. A
// lower-case column name is accepted. User 2's "z" never appears, so reordering stays within the
// user.
TEST_F(BufferTest, RiordinaSortsByColumnsAndRefusesAnythingElse) {
    for (const char* testo : {"b", "c", "a"})
        scrivi(primo, 51, 1, QString::fromLatin1(testo));
    scrivi(secondo, 51, 1, QStringLiteral("z"));
    ASSERT_TRUE(primo.Riordina(51, QStringLiteral("TMP001 DESC")));
    EXPECT_EQ(colonna1(primo), (QStringList{"c", "b", "a"}));
    ASSERT_TRUE(primo.Riordina(51, QStringLiteral("Pagina, tmp001")));
    EXPECT_EQ(colonna1(primo), (QStringList{"a", "b", "c"}));

    struct Caso {
        const char* ordinamento;
    };
    // A second statement, a subquery, an unknown TMP column, a column that is not TMPnnn after a
    // valid one, and two directions are each refused. Each raises exactly one message naming the
    // procedure; clear() resets the count per case.
    for (const Caso& caso :
         {Caso{"TMP001; DELETE FROM W_TmpStampa"}, Caso{"(SELECT 1)"}, Caso{"TMP999"},
          Caso{"TMP001 DESC, Valore"}, Caso{"TMP001 ASC DESC"}}) {
        ui.clear();
        EXPECT_FALSE(primo.Riordina(51, QString::fromLatin1(caso.ordinamento))) << caso.ordinamento;
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.texts().first().contains(QStringLiteral("procedure Riordina of Modulo di "
                                                               "classe clsStampeTemporanee")));
    }
    // Three rows of user 1 plus one of user 2 remain, so no refused string ran its delete.
    EXPECT_EQ(db::nzInt(general->scalar(QStringLiteral("SELECT COUNT(*) FROM W_TmpStampa"))), 4);
}

} // namespace
