/*
 * Tests the import of self-employed payee data into MOD_CU: each payee's register record and the
 * fees of one year become form rows keyed by the payee's tax code. Every test seeds rows through
 * FixturePaghe, runs cls_CUD_2 on the working database and reads fields back with campo, by field
 * code, sheet number and tax code. One run puts fees with the same reason and rate on one sheet.
 * The register sheet is written once, even when the import is repeated.
 */
#include "FixturePaghe.h"
#include "cu/AnagraficaCU.h"
#include "cu/cls_CUD_2.h"

using namespace cu;

namespace {

class AnagraficaLATest : public FixturePaghe {
protected:
    // Payee 5 has a full register record under LA1. Payee 6 has an empty LA1 and only the
    // alternative code X123 in LA12, so the tests look up its rows under X123. The CO_Anagrafica
    // row links Roma/RM to H501, which the test expects in DA002022.
    void SetUp() override {
        erogante(1);
        inserisci("C_Anagrafica", {{"IDPercipiente", 5},
                                   {"LA1", "VRDLGI60A01H501X"},
                                   {"la2", "Verdi"},
                                   {"la3", "Luigi"},
                                   {"LA4", "M"},
                                   {"LA5", "1960-01-01"},
                                   {"LA8", "Roma"},
                                   {"LA9", "RM"}});
        inserisci("C_Anagrafica",
                  {{"IDPercipiente", 6}, {"LA1", ""}, {"LA12", "X123"}, {"la2", "D'Amico Studio"}});
        inserisci("CO_Anagrafica", {{"Comune", "Roma"}, {"Provincia", "RM"}, {"Codice", "H501"}});
    }
    void parcella(int payee, const char* causale, const char* aliquota, const char* lordo,
                  const char* nonsogg, const char* anno = "2016") {
        // Every fee carries Previd 0.10, Spese 0.20, Ritenuta 200 and an Imponibile equal to
        // LORDO, so within one test only reason, rate, amounts and year tell the fees apart.
        inserisci("C_Parcelle", {{"IDErogante", 1},
                                 {"IDPercipiente", payee},
                                 {"Anno770", anno},
                                 {"Causale", causale},
                                 {"Aliquota", aliquota},
                                 {"LORDO", lordo},
                                 {"NonSogg", nonsogg},
                                 {"Previd", "0.10"},
                                 {"Spese", "0.20"},
                                 {"Provv", "0"},
                                 {"Imponibile", lordo},
                                 {"Ritenuta", "200"},
                                 {"Contributi", "0"}});
    }
    // Payee codes are five digits and are written one after another, so "0000500006" selects
    // payees 5 and 6. The result is conteggio(), which these tests compare with the number of
    // sheets or payees written.
    int importa(const QString& payees, bool soloNomi = false) {
        cls_CUD_2 cu(*working, ui, 0);
        cls_CUD_2::OpzioniLA o;
        o.eroganti = "001";
        o.percipienti = payees;
        o.codiceNonSoggette = "7";
        o.soloNomi = soloNomi;
        cu.ImportaCULA(o);
        return cu.conteggio();
    }
};

} // namespace

// Trace: the four 2016 fees give three sheets. Sheet 1 holds rate 4 with 100. Sheet 2 joins the
// two A/20 fees: 1000 + 500.50 gives 1500,5, and 0.10 + 0.20 twice gives 0,6. Sheet 3 holds reason
// N. AU001006 carries the codiceNonSoggette passed by importa, "7".
TEST_F(AnagraficaLATest, OneSheetPerReasonAndRate) {
    parcella(5, "A", "20", "1000", "0");
    parcella(5, "A", "20", "500.50", "0");
    parcella(5, "A", "4", "100", "0");
    parcella(5, "N", "20", "300", "0");
    parcella(5, "A", "20", "999", "0", "2015"); // another year: ignored
    EXPECT_EQ(importa("00005"), 3);
    EXPECT_TRUE(ui.saw("Sono stati inserite n. 3 comunicazioni \rPer l'erogante 001"));
    const QString cf = "VRDLGI60A01H501X";
    EXPECT_EQ(campo("AU000000", 1, cf), "Verdi Luigi");
    EXPECT_EQ(campo("AU001004", 1, cf), "100"); // rate 4 comes before rate 20
    EXPECT_EQ(campo("AU001004", 2, cf), "1500,5");
    EXPECT_EQ(campo("AU001007", 2, cf), "0,6"); // exact: 0.1 + 0.2 twice
    EXPECT_EQ(campo("AU001006", 2, cf), "7");
    EXPECT_EQ(campo("AU001001", 3, cf), "N");
    // Register sheet, with the municipality of a reason "N".
    EXPECT_EQ(campo("DA002005", 1, cf), "01/01/1960");
    EXPECT_EQ(campo("DA002022", 1, cf), "H501");
    // A second run adds sheets above the first ones; the register sheet stays single.
    EXPECT_EQ(importa("00005"), 3);
    EXPECT_EQ(campo("AU001001", 6, cf), "N");
    EXPECT_EQ(righe("Campo = 'DA000000'"), 1);
}

TEST_F(AnagraficaLATest, AlternativeCodeAndNamesOnly) {
    parcella(6, "A", "20", "100", "0");
    importa("00006");
    EXPECT_EQ(campo("AU001005", 1, "X123"), "0,3");
    EXPECT_EQ(campo("AU001007", 1, "X123"), "<none>");
    EXPECT_EQ(campo("AU000000", 1, "X123"), "D'Amico Studio");
    // With soloNomi both selected payees are counted, and a name row is written for payee 5. Payee
    // 5 has no fees in this test, so there is no AU001004 row.
    EXPECT_EQ(importa("0000500006", true), 2);
    EXPECT_EQ(campo("AU000000", 1, "VRDLGI60A01H501X"), "Verdi Luigi");
    EXPECT_EQ(campo("AU001004", 1, "VRDLGI60A01H501X"), "<none>");
}

TEST_F(AnagraficaLATest, AgentBlockAndInpsNumber) {
    // A twelve-digit value keeps its first ten digits, "12345" gives "0000000123" and "12" gives
    // "0000000012".
    const struct {
        const char* main;
        const char* atteso;
    } matricole[] = {{"123456789012", "1234567890"}, {"12345", "0000000123"}, {"12", "0000000012"}};
    for (const auto& m : matricole)
        EXPECT_EQ(AnagraficaCU::matricolaDieciCifre(m.main), m.atteso);

    // The agent's values are stored in lower case to show that the DA001 block writes them in
    // upper case.
    working->execute("UPDATE G_AnaErog SET Picf = 'bnclgu75b12f205x', Ragn = 'Bianchi', "
                     "Reno = 'Luigi', pec = 'pec@x.it'");
    parcella(5, "A", "20", "100", "0");
    importa("00005");
    const QString cf = "VRDLGI60A01H501X";
    EXPECT_EQ(campo("DA001001", 1, cf), "BNCLGU75B12F205X");
    EXPECT_EQ(campo("DA001002", 1, cf), "BIANCHI");
    EXPECT_EQ(campo("DA001003", 1, cf), "LUIGI");
    EXPECT_EQ(campo("DA001008", 1, cf), "<none>");
    EXPECT_EQ(campo("DA001009", 1, cf), "PEC@X.IT");
}

// The first address ends on 2016-06-30 and the second one, abroad with province "EE", has no end
// date. The test expects both to appear in DA002020 to DA002025, with no DA002024 row for the
// foreign address.
TEST_F(AnagraficaLATest, AddressHistoryOfAnEmployeeWhoMovedAbroad) {
    dipendente(1);
    numero(1, 935, "1");
    inserisci("z_Indirizzi", {{"CodErogante", 1},
                              {"CodDipendente", 1},
                              {"cmre", "MILANO"},
                              {"pvre", "MI"},
                              {"Coco", "F205"},
                              {"DataInizio", "2010-01-01"},
                              {"DataFine", "2016-06-30"}});
    inserisci("z_Indirizzi", {{"CodErogante", 1},
                              {"CodDipendente", 1},
                              {"cmre", "FRANCIA"},
                              {"pvre", "EE"},
                              {"Coco", "Z110"},
                              {"DataInizio", "2016-07-01"}});
    cls_CUD_2 cu(*working, ui, 0);
    cu.ImportaCULD(1, "00001", 0, 0);
    EXPECT_EQ(campo("DA002020"), "MILANO");
    EXPECT_EQ(campo("DA002022"), "F205");
    EXPECT_EQ(campo("DA002023"), "FRANCIA");
    EXPECT_EQ(campo("DA002024"), "<none>");
    EXPECT_EQ(campo("DA002025"), "Z110");
}
