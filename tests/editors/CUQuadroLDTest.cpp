/*
 * Tests for the CUQuadroLD sheet editor, built on EditorFixture's context, scripted ui and stored
 * rows. Each test seeds a payee's sheets with foglio, loads them with Init, and acts through the
 * editor: typing cells and leaving them, creating, moving between, deleting and saving sheets. The
 * stored rows are then checked with valore and righe, the shown cells with cella, the messages
 * with ui, and the registered changes with eventi. A question with no scripted answer is taken as
 * No, which tests use to check a refusal before scripting Yes.
 */
#include "editors/CUQuadroLD.h"
#include "EditorFixture.h"

using namespace editors;

namespace {

class CUQuadroLDTest : public EditorFixture {
protected:
    // The base class is built before this member, so contesto is ready when ld is constructed for
    // each test.
    CUQuadroLD ld{contesto};

    // Types a value into the cell of a field and leaves it; true when the cell may be left.
    bool lascia(const QString& campo, const QString& testo) { return ld.digita(campo, testo); }
    // Maps a field code to its grid index before reading the cell.
    const Cella& cella(const QString& campo) {
        return ld.griglia().cella(ld.griglia().indiceDi(campo));
    }
};

// A payee with only a DA sheet has no certification to show. The grid still holds 1310 cells.
TEST_F(CUQuadroLDTest, APayeeWithoutSheetsAndTheNewSheet) {
    foglio(1, {{"DA000000", "ROSSI MARIO"}, {"DA001002", "ROSSI"}}); // register sheet only
    ASSERT_TRUE(ld.Init(kCf, "ROSSI MARIO"));
    EXPECT_TRUE(ld.nessunaCertificazione());
    EXPECT_EQ(ld.didascalia(), "Percipiente: ROSSI MARIO");
    EXPECT_EQ(ld.griglia().count(), 1310); // DB, DC, DF, DN without the note row

    // Refusing the question writes nothing, so no DB000000 head row appears.
    EXPECT_FALSE(ld.NuovoFoglio()); // answered No
    EXPECT_TRUE(ui.saw(kNuovaComunicazione));
    EXPECT_EQ(righe("Campo = 'DB000000'"), 0);
    // With Yes scripted, sheet 1 is created and its head takes the name passed to Init.
    ui.script({base::Ui::Answer::Yes});
    ASSERT_TRUE(ld.NuovoFoglio());
    EXPECT_EQ(ld.fogli(), QList<int>({1}));
    EXPECT_EQ(ld.descrizioneFoglio(), "Mod. 1 di 1");
    EXPECT_EQ(valore("DB000000"), "ROSSI MARIO");
}

TEST_F(CUQuadroLDTest, LoadingShowsAmountsInTheirFormAndTheNoteAndEmployee) {
    // The stored "30000.5" is shown as "30.000,50", and "/" is shown as it is.
    foglio(1, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "30000.5"}, {"DB001010", "/"}});
    store::clsDatiCU dati(*working, ui);
    store::FieldValue nota;
    nota.tipo = store::kTipoCU;
    nota.campo = CUQuadroLD::kCampoNote;
    nota.payee = kCf;
    nota.note = "Nota del foglio";
    nota.forzaCreazione = true;
    // The note row is forced into storage directly. After moving to sheet 2, the note reads empty.
    dati.Addnew(1, 1, nota);
    foglio(2, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "5,00"}});
    ASSERT_TRUE(ld.Init(kCf));
    EXPECT_EQ(cella("DB001001").testo, "30.000,50");
    EXPECT_EQ(cella("DB001010").testo, "/");
    EXPECT_EQ(ld.note(), "Nota del foglio");
    // No seeded row carries 42, so the employee code comes from the fixture's data.
    EXPECT_EQ(ld.codDipendente(), "42");
    EXPECT_EQ(ld.descrizioneFoglio(), "Mod. 1 di 2");
    // Precedente fails on the first sheet, and Successivo fails on the last one.
    EXPECT_FALSE(ld.Precedente());
    ASSERT_TRUE(ld.Successivo());
    EXPECT_EQ(cella("DB001001").testo, "5,00");
    EXPECT_EQ(ld.note(), "");
    EXPECT_FALSE(ld.Successivo());
    EXPECT_EQ(ld.descrizioneFoglio(), "Mod. 2 di 2");
}

struct CasoRegola {
    const char* campo;
    const char* digitato;
    bool accettato;
};

TEST_F(CUQuadroLDTest, FieldRulesOnLeavingACell) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}});
    ASSERT_TRUE(ld.Init(kCf));
    const CasoRegola casi[] = {
        {"DB001341", "19", false}, {"DB001341", "99", true}, {"DB001341", "42", true},
        {"DB001343", "37", false}, {"DB001432", "3", false}, {"DB001432", "21", true},
        {"DB001537", "7", false},  {"DB001537", "11", true}, {"DB001702", "14", false},
        {"DB001702", "30", true},  {"DN001005", "ab", true}, {"DN001005", "BA", false},
        {"DN001010", "ZZ", true},  {"DN001047", "GL", true}, {"DN001001", "A", false},
        {"DN001048", "QQ", true}, // beyond the annotation codes: no rule
    };
    for (const CasoRegola& c : casi) {
        // ui is cleared for each case, so saw() reports only this case's message.
        ui.clear();
        EXPECT_EQ(lascia(c.campo, c.digitato), c.accettato) << c.campo << " " << c.digitato;
        // A refused value must both colour the cell NonValido and show kDatoNonValido; an accepted
        // value must do neither.
        EXPECT_EQ(cella(c.campo).colore == Colore::NonValido, !c.accettato) << c.campo;
        EXPECT_EQ(ui.saw(kDatoNonValido), !c.accettato) << c.campo;
    }
}

TEST_F(CUQuadroLDTest, TheRuleTableAcceptsItsCodes) {
    // Checks the rule table without the editor: regolaDelCampo finds a field's rule and
    // valoreAmmesso tests a value against it. An empty value passes, and "f" fails where "F"
    // passes.
    const QList<RegolaCampo>& regole = regoleCampi("LD");
    const struct {
        const char* campo;
        const char* valore;
        bool accettato;
    } casi[] = {
        {"DB001051", "", true},       {"DB001051", "F", true},   {"DB001051", "G", false},
        {"DB001051", "f", false},     {"DB001477", "B", true},   {"DF001B97", "C", false},
        {"DC001047", "1E", true},     {"DC001047", "08", false}, {"DC001071", "Z", true},
        {"DC001071", "A", false},     {"DF001870", "L", true},   {"DF001885", "D", false},
        {"DB001341", "testo", true}, // a text is not tested by the numeric lists
        {"DB001537", "testo", false},
    };
    for (const auto& c : casi) {
        const RegolaCampo* regola = regolaDelCampo(regole, QString::fromLatin1(c.campo));
        // ASSERT stops the test when a field has no rule, before the null pointer is dereferenced.
        ASSERT_NE(regola, nullptr) << c.campo;
        EXPECT_EQ(valoreAmmesso(*regola, QString::fromLatin1(c.valore)), c.accettato)
            << c.campo << " " << c.valore;
    }
}

TEST_F(CUQuadroLDTest, ATickInALinkedCellEmptiesTheCellsItExcludes) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}});
    ASSERT_TRUE(ld.Init(kCf));
    const clsGestioneForms& g = ld.griglia();
    const int i2 = g.indiceDi("DC001002");
    // testoDigitato sets text by index without leaving the cell, so rules run only through lascia.
    ld.testoDigitato(i2 + 1, "/");
    ld.testoDigitato(i2 - 1, "X");
    // Ticking DC001002 empties the cell after it and leaves the one before it.
    ASSERT_TRUE(lascia("DC001002", "/"));
    EXPECT_EQ(g.cella(i2 + 1).testo, ""); // the cell after it
    EXPECT_EQ(g.cella(i2 - 1).testo, "X");

    ld.testoDigitato(i2, "/");
    // Ticking DC001003 empties DC001002 just before it.
    ASSERT_TRUE(lascia("DC001003", "/")); // the cell before it
    EXPECT_EQ(g.cella(i2).testo, "");

    const int i7 = g.indiceDi("DC001007");
    for (int k = 1; k <= 13; ++k)
        ld.testoDigitato(i7 + k, "1");
    // Ticking DC001007 empties the 12 cells after it, and the 13th keeps its "1".
    ASSERT_TRUE(lascia("DC001007", "/"));
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(g.cella(i7 + k).testo, "") << k;
    EXPECT_EQ(g.cella(i7 + 13).testo, "1");
}

TEST_F(CUQuadroLDTest, DeletingSheetTwoOfThreeRenumbersTheLastOne) {
    // Three sheets of five rows each; the DB001001 amount marks which sheet a row came from.
    for (int m = 1; m <= 3; ++m)
        foglio(m, {{"DB000000", "ROSSI MARIO"},
                   {"DB001001", QString::number(m).toLatin1().constData()},
                   {"DC001001", "x"},
                   {"DF001801", "y"},
                   {"DN001001", "AA"}});
    // Adds a DA register sheet as sheet 1, next to the three DB sheets.
    foglio(1, {{"DA000000", "ROSSI MARIO"}});
    ASSERT_TRUE(ld.Init(kCf, "ROSSI MARIO"));
    // Moves to sheet 2 before deleting it.
    ASSERT_TRUE(ld.Successivo());
    EXPECT_FALSE(ld.EliminaFoglio()); // answered No
    EXPECT_TRUE(ui.saw("Si conferma la cancellazione del foglio corrente?\nL'operazione non "
                       "potrà essere annullata."));
    EXPECT_EQ(ui.messages().last().title, "Eliminazione LD - " + kCf + " ROSSI MARIO");
    ui.script({base::Ui::Answer::Yes});
    // After the deletion, the old sheet 3 is renumbered 2: Modulo 2 holds its five rows, Modulo 3
    // holds none, and it becomes the shown sheet.
    ASSERT_TRUE(ld.EliminaFoglio());
    EXPECT_EQ(ld.fogli(), QList<int>({1, 2}));
    EXPECT_EQ(valore("DB001001", 1), "1");
    EXPECT_EQ(valore("DB001001", 2), "3");
    EXPECT_EQ(righe("Modulo = 2"), 5);
    EXPECT_EQ(righe("Modulo = 3"), 0);
    EXPECT_EQ(valore("DA000000", 1), "ROSSI MARIO"); // the register sheet stays
    EXPECT_EQ(cella("DB001001").testo, "3,00");      // the shown sheet is the old third
    // The deletion is registered once, with the erogante code and the sheet's title.
    EXPECT_EQ(eventi(403), QStringList{"Erogante: 001 Eliminazione LD - " + kCf + " ROSSI MARIO"});
}

TEST_F(CUQuadroLDTest, SavingWritesTheCellsKeepsImportMarksAndRegistersTheChange) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "100,00"}, {"DB001002", "5,00"}});
    ASSERT_TRUE(ld.Init(kCf, "ROSSI MARIO"));
    // Modifica enters edit mode, and a successful SalvaDati leaves it.
    ld.Modifica();
    EXPECT_EQ(ld.titoloModifica(), "Modifica LD - " + kCf + " ROSSI MARIO");
    ASSERT_TRUE(lascia("DB001001", "1234.5"));
    ASSERT_TRUE(lascia("DB001002", ""));
    ASSERT_TRUE(lascia("DB001003", "7"));
    ld.setNote("Da controllare");
    EXPECT_TRUE(ld.modificato());
    ASSERT_TRUE(ld.SalvaDati());
    EXPECT_FALSE(ld.inModifica());
    EXPECT_EQ(valore("DB001001"), "1.234,50");
    EXPECT_EQ(valore("DB001002"), "<none>");
    EXPECT_EQ(valore("DB001003"), "7,00");
    EXPECT_EQ(valore("DB000000"), "ROSSI MARIO");
    // The note is stored in a DN001100 row.
    EXPECT_EQ(righe("Campo = 'DN001100' AND Note = 'Da controllare'"), 1);
    // Every row of the sheet must carry employee code 42.
    EXPECT_EQ(righe("CodDipendente = 42"), righe());
    // the head keeps its import mark, the typed values are the clerk's
    EXPECT_EQ(righe("Importa = 1"), 1);
    // Only the head keeps its import mark; every row written from the grid is stored with Importa
    // 0.
    EXPECT_EQ(righe("Campo = 'DB000000' AND Importa = 1"), 1);
    EXPECT_EQ(eventi(404), QStringList{"Erogante: 001 Modifica LD - " + kCf + " ROSSI MARIO"});
}

TEST_F(CUQuadroLDTest, AnUnchangedValueKeepsItsImportMark) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "100,00"}, {"DB001002", "5,00"}});
    ASSERT_TRUE(ld.Init(kCf));
    ASSERT_TRUE(lascia("DB001002", "6"));
    ASSERT_TRUE(ld.SalvaDati());
    // The unchanged DB001001 keeps Importa 1, while the retyped DB001002 gets 0.
    EXPECT_EQ(righe("Campo = 'DB001001' AND Importa = 1"), 1);
    EXPECT_EQ(righe("Campo = 'DB001002' AND Importa = 0"), 1);
}

TEST_F(CUQuadroLDTest, SavingAnAllEmptySheetLeavesOnlyItsHead) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "100,00"}, {"DC001001", "x"}});
    ASSERT_TRUE(ld.Init(kCf));
    // Every grid cell is blanked, yet the DB000000 head row survives with its stored value.
    for (int i = 0; i < ld.griglia().count(); ++i)
        ld.testoDigitato(i, QString());
    ASSERT_TRUE(ld.SalvaDati());
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(valore("DB000000"), "ROSSI MARIO");
}

TEST_F(CUQuadroLDTest, ASaveThatFailsHalfwayRollsBackAndSaysSo) {
    foglio(1, {{"DB000000", "ROSSI MARIO"}, {"DB001001", "100,00"}, {"DF001801", "9,00"}});
    // The database refuses one row of the sheet: everything written before it is undone.
    if (testsupport::TestBackend::isPostgres()) {
        // PostgreSQL needs a trigger function that raises an error, while SQLite raises inside the
        // trigger body. Both refuse only the DF001801 insert.
        working->execute("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE "
                         "EXCEPTION 'riga rifiutata'; END $$ LANGUAGE plpgsql");
        working->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON MOD_CU FOR EACH ROW WHEN "
                         "(NEW.Campo = 'DF001801') EXECUTE FUNCTION rifiuta()");
    } else {
        working->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON MOD_CU WHEN NEW.Campo = "
                         "'DF001801' BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END");
    }
    ASSERT_TRUE(ld.Init(kCf));
    ASSERT_TRUE(lascia("DB001001", "200"));
    // The failed save rolls back: the amounts keep their old values, the row count stays at 3, and
    // no change is registered.
    EXPECT_FALSE(ld.SalvaDati());
    EXPECT_TRUE(ui.saw("Conferma non eseguita correttamente!\nRipetere l'operazione."));
    EXPECT_EQ(ui.messages().last().icon, base::Ui::Icon::Exclamation);
    EXPECT_EQ(valore("DB001001"), "100,00");
    EXPECT_EQ(valore("DF001801"), "9,00");
    EXPECT_EQ(righe(), 3);
    EXPECT_TRUE(eventi(404).isEmpty());
}

TEST_F(CUQuadroLDTest, OpeningThePayeeDataSectionIsRegistered) {
    ASSERT_TRUE(ld.Init(kCf, "ROSSI MARIO"));
    // Opening the payee data section registers the erogante code with the payee's fiscal code and
    // name.
    ld.ApriDatiAnagrafici();
    EXPECT_EQ(eventi(402), QStringList{"Erogante: 001 " + kCf + " ROSSI MARIO"});
}

} // namespace
