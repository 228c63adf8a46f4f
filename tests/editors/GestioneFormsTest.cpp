/*
 * Tests clsGestioneForms, the grid that joins a quadro's field definitions to each cell's typing
 * rules and checks. SetUp writes five format rows into MOD_TabellaFormato and six field
 * definitions of quadro ZZC for 2017 into MOD_770_T, then Init builds the cells from the listed
 * codes. Tests type with CT_GotFocus and CT_KeyPress, as the view would, and leave a cell with
 * CT_Validate. CT_Validate rewrites the text, sets the colour and sends any message to the
 * ScriptedUi.
 */
#include "editors/GestioneForms.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

using namespace editors;

namespace {

// A small quadro "ZZ" with one field of each kind the framework treats differently.
class GestioneFormsTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    // Declared after general and ui because it keeps references to both.
    clsGestioneForms griglia{*general, ui};

    void SetUp() override {
        for (const auto& [formato, allineamento] :
             {std::pair{"AN", "S"}, {"NP", "D"}, {"DT", "C"}, {"CF", "S"}, {"N2", "D"}})
            general->execute("INSERT INTO MOD_TabellaFormato (Formato, Allineamento) VALUES (?, ?)",
                             {formato, allineamento});
        campo("ZZ001001", "AN", 8);
        campo("ZZ001002", "NP", 16);
        campo("ZZ001003", "DT", 10);
        campo("ZZ001004", "CF", 16);
        campo("ZZ001005", "N2", 2, "1", "12");
        // A format without a row in MOD_TabellaFormato leaves the cell with no format and length
        // 0, so no rule applies to it.
        campo("ZZ001006", "QQ", 3); // an input format without a row: no format
        ASSERT_TRUE(griglia.Init(
            "ZZC", {"ZZ001001", "ZZ001002", "ZZ001003", "ZZ001004", "ZZ001005", "ZZ001006", ""}));
    }
    void campo(const QString& codice, const QString& formato, int dimensione,
               const QVariant& minimo = {}, const QVariant& massimo = {}) {
        // Only ZZ001005 has bounds (1 to 12); the other fields pass null minimum and maximum.
        general->execute("INSERT INTO MOD_770_T (Anno, Quadro, Campo, FormatoIn, FormatoOUT, "
                         "Dimensione, minimo, massimo) VALUES (2017, 'ZZC', ?, ?, ?, ?, ?, ?)",
                         {codice, formato, formato, dimensione, minimo, massimo});
    }
    // Types `testo` key by key into cell `i`; the text the cell shows.
    QString digita(int i, const QString& testo) {
        // Focus first, as the view does, so the cell takes the focus colour before the keys
        // arrive.
        griglia.CT_GotFocus(i);
        for (const QChar c : testo)
            griglia.CT_KeyPress(i, c.unicode());
        return griglia.cella(i).testo;
    }
};

TEST_F(GestioneFormsTest, CellsArePreparedFromTheFormatTable) {
    // The maximum length comes from Dimensione, and the alignment codes S, D and C map to
    // Sinistra, Destra and Centro.
    EXPECT_EQ(griglia.cella(0).lunghezzaMax, 8);
    EXPECT_EQ(griglia.cella(0).allineamento, Allineamento::Sinistra);
    EXPECT_EQ(griglia.cella(1).allineamento, Allineamento::Destra);
    EXPECT_EQ(griglia.cella(2).allineamento, Allineamento::Centro);
    EXPECT_EQ(griglia.cella(5).formato, nullptr);
    EXPECT_EQ(griglia.cella(5).lunghezzaMax, 0);
    EXPECT_EQ(griglia.indiceDi("ZZ001004"), 3);
    EXPECT_EQ(griglia.indiceDi("ZZ009999"), -1);
    EXPECT_EQ(griglia.campiInOrdine({"ZZ"}).size(), 5);

    griglia.setTesto(0, "ABC");
    griglia.setColore(0, Colore::NonValido);
    // Clears from index 1 on, so cell 0 keeps its text; with no argument every cell is cleared and
    // its colour reset to Finestra.
    griglia.PulisciFoglio(1); // from the second cell on
    EXPECT_EQ(griglia.cella(0).testo, "ABC");
    griglia.PulisciFoglio();
    EXPECT_EQ(griglia.cella(0).testo, "");
    EXPECT_EQ(griglia.cella(0).colore, Colore::Finestra);
}

TEST_F(GestioneFormsTest, TypingFollowsTheKeyClassAndTheLength) {
    // AN types in capitals and has a length of 8, so the ninth key is dropped.
    EXPECT_EQ(digita(0, "abcdefghi"), "ABCDEFGH"); // the ninth character does nothing
    EXPECT_EQ(griglia.CT_KeyPress(0, kTastoInvio).azione, EsitoTasto::Azione::Avanza);
    griglia.CT_KeyPress(0, kTastoBackspace);
    EXPECT_EQ(griglia.cella(0).testo, "ABCDEFG");
    EXPECT_EQ(griglia.cella(0).colore, Colore::Focus);

    // In the NP amount cell a full stop becomes the comma, and the second separator is dropped.
    EXPECT_EQ(digita(1, "1.5,"), "1,5");
    griglia.setTesto(1, "");
    // A minus typed after the digits is moved in front.
    EXPECT_EQ(digita(1, "12-"), "-12");
    EXPECT_EQ(digita(5, "x%!"), "x%!"); // no format: every key
    // a view with a selection asks with the text that stays
    EXPECT_EQ(griglia.decidiTasto(0, 'z', "").azione, EsitoTasto::Azione::Scrivi);
}

TEST_F(GestioneFormsTest, LeavingACellChecksRewritesAndColours) {
    digita(1, "1234.5");
    // CT_Validate returns false when the cell may be left; 1234.5 typed is rewritten as
    // "1.234,50".
    EXPECT_FALSE(griglia.CT_Validate(1));
    EXPECT_EQ(griglia.cella(1).testo, "1.234,50");
    EXPECT_EQ(griglia.cella(1).colore, Colore::Finestra);

    digita(2, "31022016");
    // 31 February is refused: the text is still rewritten with slashes, but the focus stays and a
    // message is shown.
    EXPECT_TRUE(griglia.CT_Validate(2)); // the focus stays
    EXPECT_EQ(griglia.cella(2).testo, "31/02/2016");
    EXPECT_EQ(griglia.cella(2).colore, Colore::NonValido);
    EXPECT_TRUE(ui.saw(kDatoNonValido));

    ui.clear();
    // Fifteen characters are one short of a fiscal code, so the generic invalid-data message is
    // shown.
    digita(3, "RSSMRA80A01H501");
    EXPECT_TRUE(griglia.CT_Validate(3));
    EXPECT_EQ(ui.texts(), QStringList{kDatoNonValido});
    griglia.setTesto(3, "");
    ui.clear();
    // Typing capitalises the code; a wrong last character is only a warning, so the cell can be
    // left.
    digita(3, "rssmra80a01h501v");
    EXPECT_FALSE(griglia.CT_Validate(3)); // a warning: the cell can be left
    EXPECT_EQ(griglia.cella(3).colore, Colore::Avviso);
    EXPECT_EQ(ui.texts(), QStringList{kCodiceFiscaleErrato});
}

TEST_F(GestioneFormsTest, BoundsOfTheFormatTable) {
    struct Caso {
        const char* testo;
        bool annulla;
    } casi[] = {{"13", true}, {"12", false}, {"1", false}, {"0", true}, {"", false}};
    for (const Caso& c : casi) {
        griglia.setTesto(4, c.testo);
        EXPECT_EQ(griglia.CT_Validate(4), c.annulla) << c.testo;
    }
    // the field without format is not tested
    griglia.setTesto(5, "anything");
    EXPECT_FALSE(griglia.CT_Validate(5));
}

TEST_F(GestioneFormsTest, VisMsgBoxStopKeepsTheColoursAndShowsNothing) {
    // Stops messages only: the colour is still set and the focus still kept.
    griglia.io().setVisMsgBoxStop(true);
    digita(2, "31022016");
    EXPECT_TRUE(griglia.CT_Validate(2));
    EXPECT_EQ(griglia.cella(2).colore, Colore::NonValido);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(GestioneFormsTest, TheViewIsToldOfEveryChangedCell) {
    QList<int> cambiate;
    griglia.cellaCambiata = [&](int i) { cambiate << i; };
    digita(0, "A");
    griglia.CT_Validate(0);
    // One focus, one key and one check give three notifications, all for cell 0.
    EXPECT_EQ(cambiate, QList<int>({0, 0, 0}));
}

} // namespace
