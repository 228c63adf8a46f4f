/*
 * Tests CaricatoreDP::CaricaDPGenPLUS, which loads one employee's payroll values for one agent
 * into a ValoriDP. Each code's kind comes from its range (text, date, number) or from a z_CampiDP
 * row of the agent, and a row is taken only when its table matches that kind. Values left from an
 * earlier load are cleared, and rows of other employees or agents are ignored. The second argument
 * chooses the source table. A code outside every range, or text in a numeric column, makes the
 * load fail with an error report in the UI.
 */
#include "cu/CaricatoreDP.h"
#include "FixturePaghe.h"

using namespace cu;

using CaricatoreDPTest = FixturePaghe;

TEST_F(CaricatoreDPTest, SlotsTakeOnlyValuesOfTheirType) {
    inserisci(QStringLiteral("z_CampiDP"), {{"CodErogante", 1}, {"IDDP", 2500}, {"Tipo", "D"}});
    inserisci(QStringLiteral("z_CampiDP"), {{"CodErogante", 1}, {"IDDP", 2600}, {"Tipo", "C"}});
    numero(7, 120, "5"); // a number under a text code: not taken
    testo(7, 122, "E");
    testo(7, 123, "   "); // blanks: the slot stays empty
    testo(7, 266, "01/02/1980");
    numero(7, 935, "-1234.56");
    testo(7, 935, "99"); // a text under a number code: not taken
    testo(7, 2600, "ABC");
    testo(7, 250, "ultimo testo");
    testo(7, 251, "01/01/2016");
    testo(7, 300, "31/12/2016");
    numero(7, 300, "5"); // the last date code takes no number
    numero(7, 301, "4");
    testo(7, 301, "abc");   // the first number code takes no text
    numero(8, 935, "1");    // another employee
    numero(7, 935, "7", 2); // another agent

    ValoriDP v;
    // This value sets up the check at 384, which expects a new load to clear it.
    v.impostaNumero(936, base::Importo(5)); // left from the previous employee
    CaricatoreDP loader(*working, ui, 1);
    // The rows for employee 8 and for agent 2 must not change slot 935, which still holds -1234.56
    // afterwards.
    ASSERT_TRUE(loader.CaricaDPGenPLUS(7, 1, v));
    EXPECT_FALSE(v.impostato(120));
    EXPECT_EQ(v.testo(122), "E");
    EXPECT_FALSE(v.impostato(123));
    EXPECT_EQ(v.testo(266), "01/02/1980");
    EXPECT_EQ(v.numero(935), base::Importo(-123456, 2));
    EXPECT_EQ(v.formattato(935, "#,##0.00"), "-1.234,56");
    EXPECT_FALSE(v.impostato(936));
    // z_CampiDP type "D" turns code 2500 into a date. The next code, 2501, keeps the kind of its
    // range.
    EXPECT_EQ(v.tipo(2500), ValoriDP::Tipo::Data);
    EXPECT_EQ(v.tipo(2501), ValoriDP::Tipo::Numero);
    // the kinds of the code ranges, on both sides of each boundary
    const struct {
        int dp;
        ValoriDP::Tipo tipo;
    } tipi[] = {{101, ValoriDP::Tipo::Testo},   {250, ValoriDP::Tipo::Testo},
                {251, ValoriDP::Tipo::Data},    {300, ValoriDP::Tipo::Data},
                {301, ValoriDP::Tipo::Numero},  {2000, ValoriDP::Tipo::Numero},
                {2001, ValoriDP::Tipo::Numero}, {3000, ValoriDP::Tipo::Numero}};
    for (const auto& t : tipi)
        EXPECT_EQ(v.tipo(t.dp), t.tipo) << t.dp;
    EXPECT_EQ(v.testo(250), "ultimo testo");
    EXPECT_EQ(v.testo(251), "01/01/2016");
    EXPECT_EQ(v.testo(300), "31/12/2016");
    EXPECT_EQ(v.numero(301), base::Importo(4));
    EXPECT_EQ(v.testo(2600), "ABC");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CaricatoreDPTest, PeriodSourceAndUnknownSource) {
    inserisci(QStringLiteral("z_NumDP_Per"),
              {{"CodErogante", 1}, {"CodDipendente", 7}, {"CodDP", 935}, {"ValoreDP", "3"}});
    numero(7, 935, "9");
    ValoriDP v;
    CaricatoreDP loader(*working, ui, 1);
    // Source 0 reads z_NumDP_Per, so 935 comes back as 3 rather than the 9 in z_NumDP_Ela.
    ASSERT_TRUE(loader.CaricaDPGenPLUS(7, 0, v));
    EXPECT_EQ(v.numero(935), base::Importo(3));
    // An unknown source still succeeds, but loads nothing and clears what the previous load had
    // set.
    ASSERT_TRUE(loader.CaricaDPGenPLUS(7, 5, v));
    EXPECT_FALSE(v.impostato(935));
}

TEST_F(CaricatoreDPTest, BadRowsEndTheLoadingWithTheStandardReport) {
    const struct {
        int dp;
        const char* value;
        const char* message;
    } casi[] = {
        {3001, "1",
         "Error 9 (Subscript out of range) in procedure CaricaDPGenPLUS of Modulo "
         "UtilDatabase"},
        {100, "1",
         "Error 9 (Subscript out of range) in procedure CaricaDPGenPLUS of Modulo "
         "UtilDatabase"},
    };
    // Each case uses a new employee, so the bad row of one case cannot affect the next one, and
    // ui.clear() lets each message be checked on its own.
    int dip = 10;
    for (const auto& c : casi) {
        numero(dip, c.dp, QString::fromLatin1(c.value));
        ValoriDP v;
        CaricatoreDP loader(*working, ui, 1);
        EXPECT_FALSE(loader.CaricaDPGenPLUS(dip, 1, v));
        EXPECT_TRUE(ui.saw(QString::fromLatin1(c.message))) << ui.texts().join("|").toStdString();
        ui.clear();
        ++dip;
    }
    // PostgreSQL refuses "abc" in the numeric column, so this case runs only on other backends.
    if (!testsupport::TestBackend::isPostgres()) {
        // Text in a numeric column (possible only where the column type lets it in).
        numero(20, 935, "abc");
        ValoriDP v;
        CaricatoreDP loader(*working, ui, 1);
        EXPECT_FALSE(loader.CaricaDPGenPLUS(20, 1, v));
        EXPECT_TRUE(ui.saw("Error 13 (Type mismatch) in procedure CaricaDPGenPLUS of Modulo "
                           "UtilDatabase"));
    }
}
