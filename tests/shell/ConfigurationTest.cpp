/*
 * Exercises clsConfigurazioni and clsGlobSetup against the general database of a test backend. The
 * fixture writes A_TBConf rows straight through the connection and counts them by key, so every
 * check compares the class's reads and writes with rows the test placed itself. GetValore is
 * checked for its per-user lookup and default, SetValore for replacing one user's row, ValoreNum
 * for numeric reading and its error message, and clsGlobSetup for falling back from a user's
 * record to record 0 and then to the first record. ScriptedUi collects every message so each test
 * can require none, or exactly one.
 */
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "shell/clsConfigurazioni.h"
#include "shell/clsGlobSetup.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

class ConfigurazioneTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Members are initialised in declaration order, so backend exists before this initializer
    // opens the general database on it; moving generale above backend would open on an
    // unconstructed object.
    std::unique_ptr<db::Connection> generale = backend.open(db::names::Generale);
    base::ScriptedUi ui;

    // Inserts a raw row with no checks; passing QVariant() for valore stores NULL.
    void conf(const QString& chiave, const QVariant& valore, int idUtente) {
        generale->execute(
            QStringLiteral("INSERT INTO A_TBConf (Chiave, Valore, IDUtente) VALUES (?, ?, ?)"),
            {chiave, valore, idUtente});
    }
    // Counts rows of a key across all users, which lets a test tell a replaced row from an added
    // one.
    int righe(const QString& chiave) {
        return generale
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM A_TBConf WHERE Chiave = ?"), {chiave})
            .toInt();
    }
};

TEST_F(ConfigurazioneTest, GetValoreByUser) {
    conf(QStringLiteral("IDStudio"), QStringLiteral("S7"), 7);
    conf(QStringLiteral("NomeArchivio"), QVariant(), 0);
    clsConfigurazioni configurazioni(*generale, ui);
    struct Caso {
        QString chiave;
        int utente;
        QString atteso;
    };
    // The IDStudio row belongs to user 7, yet user 0 still reads S7, while user 8 has no row and
    // gets the default. A NULL value yields empty text rather than the default, and an absent key
    // yields the default. A key holding apostrophes and an OR clause matches no row, so it too
    // returns "def".
    const Caso casi[] = {
        {QStringLiteral("IDStudio"), 0, QStringLiteral("S7")}, // user 0 ignores IDUtente
        {QStringLiteral("IDStudio"), 7, QStringLiteral("S7")},
        {QStringLiteral("IDStudio"), 8, QStringLiteral("def")}, // only rows of user 8
        {QStringLiteral("NomeArchivio"), 0, QString()},         // null value: empty text
        {QStringLiteral("ServerArchDoc"), 0, QStringLiteral("def")},
        {QStringLiteral("x' OR '1'='1"), 0, QStringLiteral("def")},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(configurazioni.GetValore(caso.chiave, caso.utente, QStringLiteral("def")),
                  caso.atteso)
            << caso.chiave.toStdString() << " " << caso.utente;
    // Neither misses nor NULL values raise a message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ConfigurazioneTest, SetValoreReplacesTheRowsAndKeepsApostrophes) {
    clsConfigurazioni configurazioni(*generale, ui);
    const QString valore = QStringLiteral("L'Aquila 'centro'");
    // Writes user 3, then user 4, then user 3 again with apostrophes; two rows must remain and
    // each user reads back its own value unchanged.
    EXPECT_TRUE(configurazioni.SetValore(QStringLiteral("Sede"), QStringLiteral("vecchia"), 3));
    EXPECT_TRUE(configurazioni.SetValore(QStringLiteral("Sede"), QStringLiteral("altra"), 4));
    EXPECT_TRUE(configurazioni.SetValore(QStringLiteral("Sede"), valore, 3));
    EXPECT_EQ(righe(QStringLiteral("Sede")), 2) << "only user 3's row was replaced";
    EXPECT_EQ(configurazioni.GetValore(QStringLiteral("Sede"), 3), valore);
    EXPECT_EQ(configurazioni.GetValore(QStringLiteral("Sede"), 4), QStringLiteral("altra"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ConfigurazioneTest, ValoreNum) {
    // The stored text has spaces around the digits, and ValoreNum still reads 42.
    conf(QStringLiteral("Numero"), QStringLiteral(" 42 "), 0);
    conf(QStringLiteral("Nullo"), QVariant(), 0);
    conf(QStringLiteral("Testo"), QStringLiteral("abc"), 0);
    clsConfigurazioni configurazioni(*generale, ui);
    EXPECT_EQ(configurazioni.ValoreNum(QStringLiteral("Numero")), 42);
    EXPECT_EQ(configurazioni.ValoreNum(QStringLiteral("Nullo")), 0);
    EXPECT_EQ(configurazioni.ValoreNum(QStringLiteral("Manca")), 0);
    // Null and missing keys give 0 silently; this is checked before the "abc" case so the single
    // message expected below can only come from non-numeric text.
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(configurazioni.ValoreNum(QStringLiteral("Testo")), 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("in procedure ValoreNum of Modulo di classe clsConfigurazioni")));
}

// Reuses the parent fixture's connection and UI; setup inserts one A_GlobSetup row, leaving t9
// NULL unless given.
class GlobSetupTest : public ConfigurazioneTest {
protected:
    void setup(int id, const QVariant& t15, const QVariant& t9 = {}) {
        generale->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, t15, t9) VALUES (?, ?, ?)"),
                          {id, t15, t9});
    }
};

// Record 9 is inserted before record 4, yet the fallback with no record for user 7 and no record 0
// returns record 4's value, so "first" does not follow insertion order.
TEST_F(GlobSetupTest, FallsBackFromUserToZeroToFirstRecord) {
    setup(9, QStringLiteral("nove"));
    setup(4, QStringLiteral("quattro"));
    clsGlobSetup globale(*generale, ui);
    globale.Init(7);
    // TipoCedolino returns the t15 of whichever record Init settled on.
    EXPECT_EQ(globale.TipoCedolino(), QStringLiteral("quattro")) << "first record of the table";

    setup(0, QStringLiteral("zero"));
    setup(7, QVariant(), QStringLiteral("sezione 1"));
    struct Caso {
        int utente;
        int sezione;
        QString atteso;
    };
    // User 7's record has t15 NULL and t9 filled. With no section, or section 1 whose column t9 is
    // filled, that record is kept and its NULL t15 reads as empty. Section 3 is empty there, so
    // record 0 is used. User 8 has no record and also falls to record 0.
    const Caso casi[] = {
        {7, clsGlobSetup::Nessuna, QString()},               // user 7's own record, t15 null
        {7, clsGlobSetup::Sezione1, QString()},              // its section 1 is filled
        {7, clsGlobSetup::Sezione3, QStringLiteral("zero")}, // section 3 is not: record 0
        {8, clsGlobSetup::Nessuna, QStringLiteral("zero")},
        {0, clsGlobSetup::Nessuna, QStringLiteral("zero")},
    };
    for (const Caso& caso : casi) {
        globale.Init(caso.utente, caso.sezione);
        // Any message the UI received is printed if no record was found.
        ASSERT_TRUE(globale.trovato()) << ui.texts().join(QLatin1Char(10)).toStdString();
        EXPECT_EQ(globale.TipoCedolino(), caso.atteso) << caso.utente << " " << caso.sezione;
    }
    // InitU does not fall back: user 8 has no record, so nothing is found and the value is empty,
    // while user 9 finds its own record directly.
    globale.InitU(8);
    EXPECT_FALSE(globale.trovato());
    EXPECT_EQ(globale.TipoCedolino(), QString());
    globale.InitU(9);
    EXPECT_EQ(globale.TipoCedolino(), QStringLiteral("nove"));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// With an empty table no fallback succeeds, even with a section, and no message is shown.
TEST_F(GlobSetupTest, EmptyTableHasNoRecord) {
    clsGlobSetup globale(*generale, ui);
    globale.Init(3, clsGlobSetup::Sezione2);
    EXPECT_FALSE(globale.trovato());
    EXPECT_EQ(globale.TipoCedolino(), QString());
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
