/*
 * Tests clsFormato, which pairs each field definition in MOD_770_T with the alignment that
 * MOD_TabellaFormato gives its input format. It also tests how clsDati uses those formats to skip
 * zero whole numbers on the frontispiece. SetUp fills the general database with five formats and
 * seven field definitions, and every test reads from them.
 */
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "store/clsDati.h"
#include "store/clsFormato.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

using namespace store;

namespace {

class FormatoTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    base::ScriptedUi ui;

    void SetUp() override {
        // NU has a NULL alignment; clsFormato is expected to read that as left ("S").
        for (const auto& [formato, allineamento] : {std::pair{"NP", QVariant("D")},
                                                    {"AN", QVariant("S")},
                                                    {"NU", QVariant()},
                                                    {"CN", QVariant("C")},
                                                    {"DT", QVariant("C")}})
            general->execute("INSERT INTO MOD_TabellaFormato (Formato, Allineamento) VALUES (?, ?)",
                             {formato, allineamento});
        addField(2017, "ST", "ST002008", "NP", "VP", 16);
        addField(2017, "SX", "SX001001", "NP", "VP", 16);
        // Input format ZZ has no row in MOD_TabellaFormato, so this field must be missing from
        // every load.
        addField(2017, "ST", "ST002099", "ZZ", "AN", 5); // an input format without a row
        addField(2017, "BAO", "BA001005", "NU", "NU", 3);
        addField(2017, "BAO", "BA001006", "NU", "CN", 3);
        addField(2017, "BAO", "BA001002", "AN", "AN", 60);
        // The previous year's definition, with dimension 14, is the one InitAnnoPrec must return.
        addField(2016, "ST", "ST002008", "NP", "VP", 14);
    }
    void addField(int anno, const QString& quadro, const QString& campo, const QString& in,
                  const QString& out, int dimensione) {
        general->execute("INSERT INTO MOD_770_T (Anno, Quadro, Campo, FormatoIn, FormatoOUT, "
                         "Dimensione) VALUES (?, ?, ?, ?, ?, ?)",
                         {anno, quadro, campo, in, out, dimensione});
    }
};

} // namespace

TEST_F(FormatoTest, InitLoadsTheYearOrOneQuadroAndSkipsFormatsWithoutARow) {
    clsFormato all(*general, ui);
    ASSERT_TRUE(all.Init());
    // Six fields of the current year, minus the ZZ one, leave 5.
    EXPECT_EQ(all.Recordset().size(), 5); // the 2016 row and the "ZZ" field are not there
    EXPECT_EQ(all.find("ST002099"), nullptr);

    clsFormato st(*general, ui);
    st.Init("ST");
    ASSERT_EQ(st.Recordset().size(), 1);
    // The lookup ignores case, so the lowercase code finds ST002008.
    const FormatoCampo* amount = st.find("st002008"); // looked up as "campo = '...'" too
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->dimensione, 16);
    EXPECT_EQ(amount->allineamento, "D");
    EXPECT_TRUE(amount->minimoIsNull);

    clsFormato previous(*general, ui);
    previous.InitAnnoPrec("ST");
    ASSERT_NE(previous.find("ST002008"), nullptr);
    EXPECT_EQ(previous.find("ST002008")->dimensione, 14);

    clsFormato front(*general, ui);
    front.Init("BAO");
    EXPECT_EQ(front.find("BA001005")->allineamento, "S"); // a null alignment counts as left
}

// In a frontispiece field whose input format is NU, a value of zero or one that is not a number is
// dropped. An AN field stores "0" but drops a blank value.
TEST_F(FormatoTest, FrontispieceWholeNumbersAtZeroAreNotWritten) {
    clsDati dati(*working, ui, general.get());
    struct Case {
        const char* campo;
        const char* valore;
        bool written;
    } cases[] = {{"BA001005", "0", false},   {"BA001005", "000", false}, {"BA001005", "7", true},
                 {"BA001006", "0", false},   {"BA001006", "12", true},   {"BA001002", "0", true},
                 {"BA001002", "   ", false}, {"BA001005", "abc", false}};
    for (const Case& c : cases) {
        FieldValue value;
        value.tipo = "O";
        value.campo = c.campo;
        value.valore = c.valore;
        dati.AddnewRecB(3, value);
        // Matching Modulo 1, Bis 0 and Tipo O also checks where AddnewRecB places a frontispiece
        // value.
        const int rows = working
                             ->scalar("SELECT COUNT(*) FROM MOD_770 WHERE Campo = ? AND Valore = ? "
                                      "AND Modulo = 1 AND Bis = 0 AND Tipo = 'O'",
                                      {c.campo, c.valore})
                             .toInt();
        EXPECT_EQ(rows, c.written ? 1 : 0) << c.campo << " " << c.valore;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// With the formats table dropped, Init returns false and reports exactly one message naming the
// procedure. find afterwards returns nullptr instead of stale data.
TEST_F(FormatoTest, ADatabaseErrorIsReportedAndTheCallerGoesOn) {
    general->execute("DROP TABLE MOD_TabellaFormato");
    clsFormato formato(*general, ui);
    EXPECT_FALSE(formato.Init("ST"));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.endsWith("in procedure Init of Modulo di classe clsFormato"));
    EXPECT_EQ(formato.find("ST002008"), nullptr);
}
