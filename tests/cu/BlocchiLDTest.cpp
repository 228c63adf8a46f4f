#include "FixturePaghe.h"
#include "cu/cls_CUD_2.h"

using namespace cu;

namespace {

// One employee's values and the fields the certification must (or must not) carry.
class BlocchiLDTest : public FixturePaghe {
protected:
    void SetUp() override {
        erogante(1);
        dipendente(1, {{"pcf1", "97000000021"},
                       {"pca1", "12345"},
                       {"pcf2", "97000000031"},
                       {"s31", "A"},
                       {"s19", "2"},
                       {"s32", ""}});
        // The three lookup tables each get entity code 3, tax code 97000000099 and name ENTE TRE.
        // The tests set code 3 on several payroll values and expect this tax code and name in the
        // certification.
        auto general = backend.open(db::names::Generale);
        for (const char* table : {"T_TabPrevCompl", "T_TabCasseAssistenza", "T_TabAltriEnti"})
            general->execute(QStringLiteral("INSERT INTO %1 (IDCodice, Cofi, Denomi) VALUES "
                                            "('3', '97000000099', 'ENTE TRE')")
                                 .arg(QString::fromLatin1(table)));
    }
    // On failure, the UI texts joined by "|" show why the import did not succeed. Being a gtest
    // fatal assertion inside a helper, it ends only this helper, not the calling test.
    void importa() {
        cls_CUD_2 cu(*working, ui, 0);
        cu.ImportaCULD(1, "00001", 0, 0);
        ASSERT_TRUE(cu.riuscita()) << ui.texts().join("|").toStdString();
    }
    struct Atteso {
        const char* campo;
        int modulo;
        const char* valore;
    };
    // Each failure names the field and the sheet, because many expectations share one test.
    void verifica(std::initializer_list<Atteso> attesi) {
        for (const Atteso& a : attesi)
            EXPECT_EQ(campo(a.campo, a.modulo), a.valore) << a.campo << " sheet " << a.modulo;
    }
};

} // namespace

// Some values spill onto sheet 2, which repeats the name as "ROSSI MARIO": Cogd " Rossi " comes
// out trimmed, in upper case and joined with Nomd. Sheet 2 carries the second fund code pcf2 where
// sheet 1 carries pcf1. The text "s" comes back as "S".
TEST_F(BlocchiLDTest, DeductionsCreditsAndFunds) {
    testo(1, 201, "s");
    numero(1, 2523, "3");
    numero(1, 972, "3");
    numero(1, 2501, "100");
    numero(1, 2507, "12.5");
    numero(1, 1125, "1");
    numero(1, 913, "10");
    numero(1, 921, "2");
    numero(1, 918, "5");
    numero(1, 936, "1.5");
    numero(1, 2502, "7");
    numero(1, 2508, "0.4");
    numero(1, 969, "1");
    numero(1, 2509, "1");
    numero(1, 928, "3");
    importa();
    verifica(
        {{"DB001411", 1, "S"},     {"DB001425", 1, "97000000099"}, {"DB001443", 1, "97000000099"},
         {"DB001395", 1, "13"},    {"DB001396", 1, "100,00"},      {"DB001399", 1, "97000000021"},
         {"DB001531", 1, "10,00"}, {"DB001532", 1, "5,00"},        {"DB001536", 1, "97000000021"},
         {"DB001538", 1, "10,00"}, {"DB001539", 1, "<none>"},      {"DB001585", 1, "97000000021"},
         {"DB001591", 1, "1,00"},  {"DB001601", 1, "A"},           {"DB001602", 1, "/"},
         {"DB001376", 1, "3"},     {"DB000000", 2, "ROSSI MARIO"}, {"DB001536", 2, "97000000031"},
         {"DB001539", 2, "5,00"},  {"DB001544", 2, "1,50"},        {"DB001395", 2, "0,40"},
         {"DB001396", 2, "7,00"}});
}

// Here the test expects eleven zeros in DB001425, where the previous test expects the code 3
// entity's tax code.
TEST_F(BlocchiLDTest, PensionFundCodeFallsBackToElevenZeros) {
    testo(1, 201, "X");
    numero(1, 931, "5");
    importa();
    verifica({{"DB001425", 1, "00000000000"}, {"DB001412", 1, "5,00"}});
}

TEST_F(BlocchiLDTest, SocialSecurityOfSeparateManagementAndOtherEntities) {
    // The z_CampiDP rows with type "C" let these numeric-range codes take text values, as
    // CaricatoreDPTest shows for code 2600. Without them, the testo calls for 2601 to 2603 would
    // not be loaded.
    for (int dp : {2601, 2602, 2603, 2604})
        inserisci("z_CampiDP", {{"CodErogante", 1}, {"IDDP", dp}, {"Tipo", "C"}});
    numero(1, 1065, "100");
    numero(1, 893, "900");
    for (int code = 1010; code <= 1020; ++code)
        numero(1, code, "1");
    testo(1, 2602, "3");
    testo(1, 2603, "A");
    numero(1, 2609, "1");
    testo(1, 121, "S");
    testo(1, 2601, "2");
    // From the date 15/03/2016 only day and month are expected (DC001073). No DC001074 row is
    // expected for 31/12/2015.
    testo(1, 271, "15/03/2016");
    testo(1, 272, "31/12/2015");
    importa();
    verifica({{"DC001041", 1, "900,00"},
              {"DC001045", 1, "<none>"},
              {"DC001046", 1, "000000000001"},
              {"DC001047", 1, "2"},
              {"DC001048", 1, "A"},
              {"DC001049", 1, "97000000099"},
              {"DC001050", 1, "ENTE TRE"},
              {"DC001052", 1, "A"},
              {"DC001058", 1, "/"},
              {"DC001071", 1, "2"},
              {"DC001073", 1, "15/03"},
              {"DC001074", 1, "<none>"},
              {"DC001001", 1, "<none>"}});
}

TEST_F(BlocchiLDTest, SeveranceFields) {
    testo(1, 150, "S");
    testo(1, 122, "E"); // severance is certified even for an employee of kind "E"
    testo(1, 267, "01/02/2010");
    testo(1, 273, "not a date");
    testo(1, 141, " A ");
    testo(1, 203, " B ");
    numero(1, 962, "1000");
    numero(1, 935, "5000");
    numero(1, 1152, "12.5");
    numero(1, 1155, "3.125");
    numero(1, 1151, "-2.5");
    numero(1, 990, "7");
    numero(1, 580, "3");
    numero(1, 1153, "4");
    numero(1, 1160, "1");
    numero(1, 901, "10");
    numero(1, 902, "2.5");
    numero(1, 1161, "100.005");
    numero(1, 1162, "0");
    numero(1, 1104, "8");
    numero(1, 980, "23");
    importa();
    verifica({{"DF001801", 1, "1.000,00"}, {"DB001001", 1, "<none>"}, {"DF001814", 1, "01/02/2010"},
              {"DF001815", 1, "<none>"},   {"DF001A35", 1, "12"},     {"DF001B35", 1, "50"},
              {"DF001A37", 1, "3"},        {"DF001B37", 1, "12"}, // 12.5 half to even
              {"DF001A57", 1, "-3"},       {"DF001B57", 1, "50"},     {"DF001845", 1, "7"},
              {"DF001809", 1, "3,00"},     {"DF001816", 1, "4,00"},   {"DF001818", 1, "/"},
              {"DF001863", 1, "A"},        {"DF001868", 1, "12,50"},  {"DF001869", 1, "100,01"},
              {"DF001B96", 1, "B"},        {"DF001A96", 1, "23,00"},  {"DF001920", 1, "8,00"}});
}

// The third argument 1 restricts the import to flagged employees. Employee 2 has flst 0, so only
// one employee is counted and no row carries CodDipendente 2.
TEST_F(BlocchiLDTest, RestrictionLimitsToFlaggedEmployees) {
    dipendente(2, {{"Cofi", "BNCLGU75B12F205X"}, {"flst", 0}});
    numero(1, 935, "1");
    numero(2, 935, "1");
    cls_CUD_2 cu(*working, ui, 0);
    cu.ImportaCULD(1, "0000100002", 1, 0);
    EXPECT_EQ(cu.conteggio(), 1);
    EXPECT_EQ(righe("CodDipendente = 2"), 0);
}
