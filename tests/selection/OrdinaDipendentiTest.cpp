/*
 * Tests OrdinaDipendenti against a test backend: the fixture inserts employees, their numeric and
 * text payroll values, and one ordering configuration for each kind. It then checks the string
 * that esegui returns, in which each employee appears as a five-digit code, in order. The helpers
 * write "_Ela" tables for source 1 and "_Per" tables for source 0, always for CodErogante 1.
 */
#include "selection/OrdinaDipendenti.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

using namespace selection;

namespace {

class OrdinaDipendentiTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Initialized from `backend`, which is declared above it; the member order guarantees the
    // backend exists first.
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    base::ScriptedUi ui;

    void dipendente(int code, const QString& cogd, const QString& nomd, int flst = 1) {
        working->execute(QStringLiteral("INSERT INTO z_AnaDP (CodErogante, CodDipendente, Cogd, "
                                        "Nomd, flst) VALUES (1, ?, ?, ?, ?)"),
                         {code, cogd, nomd, flst});
    }
    void valore(const char* table, int code, int dp, const QString& value) {
        working->execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                             QStringLiteral(" (CodErogante, CodDipendente, CodDP, ValoreDP) "
                                            "VALUES (1, ?, ?, ?)"),
                         {code, dp, value});
    }
    void nullo(const char* table, int code, int dp) {
        working->execute(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) +
                             QStringLiteral(" (CodErogante, CodDipendente, CodDP, ValoreDP) "
                                            "VALUES (1, ?, ?, NULL)"),
                         {code, dp});
    }
    // Configures kind `nuri` with at most two levels; NDP3 is always 0. Passing 0 for a level
    // leaves that level unused.
    void configura(int nuri, int ndp1, int ndp2, const QString& dett, const QString& cres) {
        working->execute(
            QStringLiteral("INSERT INTO vw_OrdinamentoElaborati (CodErogante, Nuri, "
                           "NDP1, NDP2, NDP3, dett, cres) VALUES (1, ?, ?, ?, 0, ?, ?)"),
            {nuri, ndp1, ndp2, dett, cres});
    }
    // Runs with CodErogante 1 and the last flag true, which the last test shows suppresses the
    // warning when nobody is found.
    QString ordina(int tipo, int fonte, const QString& codici = {}, int utente = 0) {
        LivelliOrdinamento livelli;
        OrdinaDipendenti o(*working, ui, utente);
        return o.esegui({tipo, 1, fonte, codici, true}, livelli);
    }
};

} // namespace

TEST_F(OrdinaDipendentiTest, OrdersByLevelsThenNameOrCode) {
    dipendente(1, "VERDI", "ANNA");
    dipendente(2, "BIANCHI", "LUCA");
    dipendente(3, "ROSSI", "MARIO");
    dipendente(4, "ABATE", "ZENO");
    // Level 1 a numeric item (employee 4 has none: key "0" comes first); level 2 a text item.
    valore("z_NumDP_Ela", 1, 405, "20");
    valore("z_NumDP_Ela", 2, 405, "3");
    valore("z_NumDP_Ela", 3, 405, "20");
    valore("z_TestiDP_Ela", 1, 133, "B");
    valore("z_TestiDP_Ela", 3, 133, "A");
    configura(9, 405, 133, "C", "C");
    EXPECT_EQ(ordina(9, 1), "00004000020000300001");

    LivelliOrdinamento livelli;
    OrdinaDipendenti o(*working, ui, 0);
    // Descending order reverses every level: 20 (1 before 3, since "B" comes before "A" in
    // descending order), then 3 (employee 2), then missing (employee 4).
    working->execute(QStringLiteral("UPDATE vw_OrdinamentoElaborati SET cres = 'D', dett = 'N'"));
    EXPECT_EQ(o.esegui({9, 1, 1, {}, true}, livelli), "00001000030000200004");
    EXPECT_EQ(livelli.riepilogo, "Per codice Decrescente");
    EXPECT_EQ(livelli.codici[0], 405);
}

// A payroll value stored as NULL is not a missing value: a NULL number is the key of sixteen
// zeros, after the "0" of a missing one; a NULL text counts as a level filled in, a missing
// one does not.
TEST_F(OrdinaDipendentiTest, NullValueIsNotAMissingValue) {
    dipendente(1, "ABATE", "ANNA");   // NULL number, NULL text
    dipendente(2, "BIANCHI", "LUCA"); // no number, no text
    dipendente(3, "CONTI", "ADA");    // number 0
    nullo("z_NumDP_Per", 1, 405);
    valore("z_NumDP_Per", 3, 405, "0");
    nullo("z_TestiDP_Per", 1, 133);
    configura(9, 405, 0, "C", "C");
    // Employee 2, with no value, sorts first; NULL (employee 1) comes after it, then employee 3
    // with "0".
    EXPECT_EQ(ordina(9, 0), "000020000100003");

    const struct {
        int ultimo; // the employee whose levels are reported
        int livelli;
    } casi[] = {{1, 2}, {2, 1}};
    // Adds the text item as level 2. Each run selects a single employee through the code list, and
    // `numero` counts the levels that employee fills: employee 1's NULL text counts, while
    // employee 2's missing one does not.
    working->execute(QStringLiteral("UPDATE vw_OrdinamentoElaborati SET NDP2 = 133"));
    for (const auto& c : casi) {
        LivelliOrdinamento livelli;
        OrdinaDipendenti o(*working, ui, 0);
        EXPECT_EQ(
            o.esegui({9, 1, 0, QStringLiteral("%1").arg(c.ultimo, 5, 10, QLatin1Char('0')), true},
                     livelli),
            QStringLiteral("%1").arg(c.ultimo, 5, 10, QLatin1Char('0')));
        EXPECT_EQ(livelli.numero, c.livelli) << c.ultimo;
    }
}

TEST_F(OrdinaDipendentiTest, SelectionKindsSourceAndCodeList) {
    dipendente(1, "VERDI", "ANNA", 1);
    dipendente(2, "BIANCHI", "LUCA", 0);
    dipendente(3, "ROSSI", "MARIO", 1);
    // Only kinds 9, 7 and 50 get a configuration; kind 8 deliberately has none.
    configura(9, 0, 0, "N", "C");
    configura(7, 0, 0, "N", "C");
    configura(50, 0, 0, "N", "C");
    const struct {
        int tipo;
        int fonte;
        QString codici;
        QString atteso;
    } casi[] = {
        {9, 0, {}, "000010000200003"},      // period values: every employee
        {9, 1, {}, "0000100003"},           // elaborated values: only flst = 1
        {7, 0, {}, "0000100003"},           // kinds 1-3, 5-7, 16 always flst = 1
        {9, 0, "0000200003", "0000200003"}, // ten characters: exactly two employees
        {50, 0, {}, ""},                    // a kind of no group finds nobody
        {8, 0, {}, ""},                     // no configuration: empty result
    };
    // Employee 2 has flst 0, so it appears only where every employee is taken: kind 9 from source
    // 0, and when listed by code.
    for (const auto& c : casi)
        EXPECT_EQ(ordina(c.tipo, c.fonte, c.codici), c.atteso) << c.tipo << " " << c.fonte;
}

TEST_F(OrdinaDipendentiTest, NamesTieOnTwentyCharactersAndUsersDoNotMix) {
    dipendente(2, "ABCDEFGHIJKLMNOPQRST", "ZZZ");
    dipendente(1, "ABCDEFGHIJKLMNOPQRST", "AAA");
    configura(9, 0, 0, "C", "C");
    // A row belonging to user 5; the run as user 4 must leave it in place, and the count below
    // checks that it is still there.
    working->execute(QStringLiteral("INSERT INTO W_Ordinamenti (IDUtente, CodDipendente) "
                                    "VALUES (5, 99)"));
    // The surnames are equal on all twenty characters, and the expected order 1, 2 follows both
    // the first names and the codes.
    EXPECT_EQ(ordina(9, 0, {}, 4), "0000100002");
    EXPECT_EQ(working
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM W_Ordinamenti WHERE "
                                          "IDUtente = 5"))
                  .toInt(),
              1);
}

TEST_F(OrdinaDipendentiTest, NoEmployeeWarnsUnlessQuiet) {
    configura(9, 0, 0, "C", "C");
    LivelliOrdinamento livelli;
    bool nessuno = false;
    OrdinaDipendenti o(*working, ui, 0);
    // With the flag false and no employee present, esegui returns an empty string, sets `nessuno`,
    // and shows the message.
    EXPECT_EQ(o.esegui({9, 1, 0, {}, false}, livelli, &nessuno), "");
    EXPECT_TRUE(nessuno);
    EXPECT_TRUE(ui.saw("Erogante 1\rNessun percipiente valido!"));
}
