/*
 * Tests cls_CUD_2::ImportaCULD, which reads the payroll values seeded through the fixture and
 * writes certification fields into MOD_CU, together with CreaCUVuoto and the deletion mode. Each
 * test seeds agent and employee data and calls importa with a selection string of five-digit
 * employee codes. It then reads fields back by name, sheet (modulo) and fiscal code. The fixture's
 * ui answers the questions the import asks from a script and records the messages it shows, so the
 * tests match exact texts.
 */
#include "FixturePaghe.h"
#include "cu/cls_CUD_2.h"

using namespace cu;

namespace {

const QString kCf = QStringLiteral("RSSMRA80A01H501U");

class ImportaCULDTest : public FixturePaghe {
protected:
    // Every test starts with agent 1 and employee 1; the checks on DB000000 and CodFisc show the
    // defaults give employee 1 the name ROSSI MARIO and the fiscal code kCf.
    void SetUp() override {
        erogante(1);
        dipendente(1);
    }
    // A new cls_CUD_2 is built on each call, and its count is copied into conteggio before it is
    // destroyed on return.
    bool importa(const QString& codes = QStringLiteral("00001")) {
        cls_CUD_2 cu(*working, ui, 0);
        const bool open = cu.ImportaCULD(1, codes, 0, 0);
        conteggio = cu.conteggio();
        return open;
    }
    // The number of certifications the last importa call wrote; it stays 0 until one runs.
    int conteggio = 0;
};

} // namespace

TEST_F(ImportaCULDTest, IncomeBlocksAndTheFinalQuestion) {
    numero(1, 935, "30000.5");
    numero(1, 944, "-12.3"); // a negative amount keeps its sign
    numero(1, 1040, "0");    // a slot of 0 writes no row
    testo(1, 267, "01/03/2016");
    numero(1, 2510, "1");
    numero(1, 2506, "365");
    numero(1, 1291, "50");
    ui.script({base::Ui::Answer::Yes});
    EXPECT_TRUE(importa());
    EXPECT_EQ(conteggio, 1);
    EXPECT_TRUE(ui.saw("Sono stati inserite n.1 comunicazioni.\r\nSi desidera aprire il quadro "
                       "Lavoro Dipendente?"));
    const struct {
        const char* campo;
        const char* valore;
    } casi[] = {
        {"DB000000", "ROSSI MARIO"}, {"DB001001", "30.000,50"},  {"DB001021", "-12,30"},
        {"DB001006", "<none>"},      {"DB001008", "01/03/2016"}, {"DB001010", "/"},
        {"DB001011", "365"},         {"DB610001", "50,00"},      {"DA002001", "rssmra80a01h501u"},
        {"DA001002", "ALFA SRL"},    {"DA001008", "061234567"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(campo(c.campo), c.valore) << c.campo;
    // No imported row is left with Importa = 0, and every row carries employee 1's fiscal code.
    EXPECT_EQ(righe("Importa = 0"), 0);
    EXPECT_EQ(righe("CodFisc <> '" + kCf + "'"), 0);
}

// A row typed by hand on sheet 3 and a row set to Importa = 0 on sheet 1 both survive a second
// import. The newly imported DB001001 leaves sheet 1 and goes to sheet 4.
TEST_F(ImportaCULDTest, ReimportKeepsTypedRowsAndTheRegisterSheet) {
    numero(1, 935, "100");
    importa();
    store::clsDatiCU dati(*working, ui);
    store::FieldValue typed;
    typed.tipo = store::kTipoCU;
    typed.campo = "DB001002";
    typed.valore = "7,00";
    typed.payee = kCf;
    dati.Addnew(1, 3, typed); // typed by the user on a sheet of its own
    // Importa = 0 marks the row so that the second importa keeps its value instead of replacing
    // it.
    working->execute("UPDATE MOD_CU SET Valore = 'TIPIZZATO', Importa = 0 WHERE Campo = "
                     "'DA001002'");
    importa();
    EXPECT_EQ(campo("DB001002", 3), "7,00");
    EXPECT_EQ(campo("DA001002", 1), "TIPIZZATO");
    EXPECT_EQ(campo("DB001001", 1), "<none>");
    EXPECT_EQ(campo("DB001001", 4), "100,00"); // above the highest remaining sheet
    EXPECT_EQ(righe("Campo = 'DA000000'"), 1);
}

// The three employees cover three skip and redirect cases, and the selection also names employee
// 99.
TEST_F(ImportaCULDTest, SkippedEmployeesHeirsAndErrors) {
    // Kind "E" with nothing to certify: skipped silently.
    dipendente(2, {{"Cofi", "BNCLGU75B12F205X"}});
    testo(2, 122, "E");
    // An heir without fiscal code: message, nothing written, not counted.
    dipendente(3, {{"Cofi", "VRDGNN50A01F205Z"}, {"erco", "VERDI"}});
    numero(3, 935, "10");
    // An heir with fiscal code: the certification goes to the heir.
    dipendente(4, {{"Cofi", "NRIPLA40A01F205Y"},
                   {"erco", "Neri"},
                   {"erno", "Anna"},
                   {"Ercf", "nrinna70a41f205x"},
                   {"ERSX", "F"}});
    numero(4, 935, "20");
    numero(4, 1065, "1"); // the heir's certification carries no INPS section
    testo(4, 267, "01/01/2016");
    // Employees 2, 3, 4 and 99 are selected. Only employee 4 is counted, and its rows are keyed by
    // the heir's fiscal code in upper case, with the heir's name and sex.
    importa("00002000030000400099");
    EXPECT_EQ(conteggio, 1);
    EXPECT_TRUE(ui.saw("Impossibile importare!\r\n  Erogante: 1\r\n  Percipiente: 3\r\nMancanza "
                       "codice fiscale erede."));
    EXPECT_EQ(righe("CodDipendente IN (2, 3)"), 0);
    EXPECT_EQ(campo("DB000000", 1, "NRINNA70A41F205X"), "NERI ANNA");
    EXPECT_EQ(campo("DB001008", 1, "NRINNA70A41F205X"), "<none>"); // heirs have no start date
    EXPECT_EQ(campo("DA002004", 1, "NRINNA70A41F205X"), "F");
    EXPECT_EQ(campo("DN001001", 1, "NRINNA70A41F205X"), "AB");
    EXPECT_EQ(campo("DC001001", 1, "NRINNA70A41F205X"), "<none>");
}

// One valid import is done first, and its row count is the baseline.
TEST_F(ImportaCULDTest, AnErrorRollsTheWholeRunBack) {
    numero(1, 935, "100");
    importa();
    const int before = righe();
    ui.clear();
    numero(1, 3005, "1"); // a payroll code outside 101-3000
    importa();
    // After the failing run the message is shown, the row count equals the baseline and conteggio
    // is 0, so the run removed none of the earlier rows on the way.
    EXPECT_TRUE(ui.saw("Si sono verificati degli errori durante l'importazione!\rImportazione "
                       "non eseguita."));
    EXPECT_EQ(righe(), before); // the earlier certification is intact
    EXPECT_EQ(conteggio, 0);
}

// Two Z_TabO1M rows for employee 1 give two sheets beyond the income sheet, so conteggio is 3.
// Sheet 1 holds the amounts and the first certificate. On sheet 2, DC001001 is the first ten
// characters of the Main value of filiale 7, whose Codice matches that row's DP1026.
TEST_F(ImportaCULDTest, InpsCertificatesGiveOneMoreCertificationEach) {
    numero(1, 935, "1000");
    testo(1, 150, "S");
    numero(1, 962, "50");
    for (int nuri : {1, 2}) {
        QVariantMap row{{"CodErogante", 1}, {"CodDipendente", 1},
                        {"Nuri", nuri},     {"DP1065", "1"},
                        {"DP1002", "0"},    {"DP1026", nuri == 2 ? "7" : "0"}};
        // DP1010 to DP1020 are "1" in both rows; DP1021 is "1" only in the second.
        for (int code = 1010; code <= 1021; ++code)
            row.insert(QStringLiteral("DP%1").arg(code), code < 1021 || nuri == 2 ? "1" : "0");
        inserisci("Z_TabO1M", row);
    }
    inserisci("z_Filiali", {{"CodErogante", 1}, {"Codice", 7}, {"Main", "9876543210XX"}});
    importa();
    EXPECT_EQ(conteggio, 3);
    EXPECT_EQ(campo("DB001001", 1), "1.000,00");
    EXPECT_EQ(campo("DF001801", 1), "50,00");
    EXPECT_EQ(campo("DC001001", 1), "1234567890");
    EXPECT_EQ(campo("DC001003", 1), "/");
    EXPECT_EQ(campo("DC001008", 1), "000000000001");
    for (int sheet : {2, 3}) {
        EXPECT_EQ(campo("DB001001", sheet), "<none>");
        EXPECT_EQ(campo("DF001801", sheet), "<none>");
    }
    EXPECT_EQ(campo("DC001001", 2), "9876543210");
    EXPECT_EQ(campo("DC001007", 2), "/");
    EXPECT_EQ(campo("DC001008", 2), "<none>");
    EXPECT_EQ(campo("DC001001", 3), "<none>"); // the last one runs without a certificate
}

// Twenty-two family rows, Progr 0 to 21, are added for employee 1. In the checks, sheet 1 fills
// slots 601 to 609 up to CF9, while sheets 2 and 3 start at slot 603 (CF10 to CF16, then CF17 to
// CF20). Slot 4 of sheet 1, whose rows have C1 "0", stays empty.
TEST_F(ImportaCULDTest, FamilyRowsSpreadOverThreeSheets) {
    numero(1, 935, "1");
    for (int p = 0; p <= 21; ++p)
        inserisci("z_AnaFami", {{"CodErogante", 1},
                                {"CodDipendente", 1},
                                {"Progr", p},
                                {"C1", p == 4 ? "0" : "1"},
                                {"C2", p == 3 ? "1" : "0"},
                                {"C3", p == 2 ? "1" : "0"},
                                {"Cofi", QStringLiteral("CF%1").arg(p)},
                                {"mesi", "12"},
                                {"Codi", p == 5 ? "C" : ""},
                                {"perc", "50"},
                                {"Affi", p == 6 ? "S" : ""}});
    // A second row under Progr 4, with only C1 set to "0".
    inserisci("z_AnaFami", {{"CodErogante", 1}, {"CodDipendente", 1}, {"Progr", 4}, {"C1", "0"}});
    // A first child with both child flags: "F", the second flag counts from the second child.
    const QString primoFiglio = QStringLiteral("BNCLGU75B12F205X");
    dipendente(2, {{"Cofi", primoFiglio}});
    numero(2, 935, "1");
    inserisci("z_AnaFami", {{"CodErogante", 1},
                            {"CodDipendente", 2},
                            {"Progr", 2},
                            {"C1", "1"},
                            {"C2", "1"},
                            {"C3", "0"}});
    importa(QStringLiteral("0000100002"));
    const struct {
        const char* campo;
        int modulo;
        const char* valore;
    } casi[] = {
        {"DB601001", 1, "/"},      {"DB601004", 1, "CF1"},         {"DB601A07", 1, "<none>"},
        {"DB602001", 1, "D"},      {"DB603001", 1, "A"},           {"DB604004", 1, "<none>"},
        {"DB605A07", 1, "C"},      {"DB606A07", 1, "50"},          {"DB606008", 1, "/"},
        {"DB609004", 1, "CF9"},    {"DB000000", 2, "ROSSI MARIO"}, {"DB603004", 2, "CF10"},
        {"DB609004", 2, "CF16"},   {"DB603004", 3, "CF17"},        {"DB606004", 3, "CF20"},
        {"DB607004", 3, "<none>"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(campo(c.campo, c.modulo, kCf), c.valore) << c.campo << " " << c.modulo;
    EXPECT_EQ(campo("DB602001", 1, primoFiglio), "F");
}

// Mode 1 asks before deleting: the first call leaves the rows in place, and a scripted Yes then
// removes every row.
TEST_F(ImportaCULDTest, DeletionModeRemovesEveryDRowOfTheFiscalCodes) {
    numero(1, 935, "1");
    importa();
    ASSERT_GT(righe(), 0);
    cls_CUD_2 cu(*working, ui, 0);
    cu.ImportaCULD(1, "00001", 0, 1); // answered No
    EXPECT_GT(righe(), 0);
    ui.script({base::Ui::Answer::Yes});
    cu.ImportaCULD(1, "00001", 0, 1);
    EXPECT_EQ(righe(), 0);
}

// Employees 1 and 2 are selected, but only employee 2 has no certification, so only it gets an
// empty one, its name in upper case. An empty agent selection only shows a message.
TEST_F(ImportaCULDTest, EmptyCertificationsOnlyForPayeesWithout) {
    dipendente(2, {{"Cofi", "BNCLGU75B12F205X"}, {"Cogd", "bianchi"}, {"Nomd", "luca"}});
    numero(1, 935, "1");
    importa();
    cls_CUD_2 cu(*working, ui, 0);
    cu.CreaCUVuoto("001", "0000100002");
    EXPECT_EQ(cu.conteggio(), 1);
    EXPECT_EQ(campo("DB000000", 1, "BNCLGU75B12F205X"), "BIANCHI LUCA");
    cu.CreaCUVuoto("", "00001");
    EXPECT_TRUE(ui.saw("Nessun erogante selezionato!"));
}

// Agent 2's Picf is a single blank and agent 9 does not exist. Each call returns false with
// riuscita false and shows its exact message, and neither writes a row.
TEST_F(ImportaCULDTest, AgentsThatCannotBeCertified) {
    erogante(2, {{"Picf", " "}});
    dipendente(1, {}, 2);
    numero(1, 935, "1", 2);
    const struct {
        int agente;
        const char* messaggio;
    } casi[] = {
        {2, "Impossibile importare!\r\n  Erogante: 2\r\nMancanza codice fiscale erogante."},
        {9, "Impossibile importare!\r\n  Erogante: 9\r\nErogante non presente in anagrafica."},
    };
    for (const auto& c : casi) {
        cls_CUD_2 cu(*working, ui, 0);
        EXPECT_FALSE(cu.ImportaCULD(c.agente, "00001", 0, 0));
        EXPECT_FALSE(cu.riuscita());
        EXPECT_TRUE(ui.saw(c.messaggio)) << c.agente;
    }
    EXPECT_EQ(righe(), 0);
}
