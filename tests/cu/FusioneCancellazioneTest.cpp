/*
 * Tests operations on rows already in MOD_CU. These are merging an employee's sheets into the
 * first one (the field rules of FusioneLD::fondi and FondiCULD), deleting one group of fields for
 * an agent after confirmation, and filling two employment-type fields from the employee record.
 * riga writes MOD_CU rows directly for tax code kCf, year 2017, agent 1 and employee 1. formato
 * registers a field's output format in the general database, which the merge reads to choose how
 * to combine values.
 */
#include "FixturePaghe.h"
#include "cu/FusioneLD.h"
#include "cu/cls_CUD_2.h"

using namespace cu;

namespace {

const QString kCf = QStringLiteral("RSSMRA80A01H501U");

class FusioneCancellazioneTest : public FixturePaghe {
protected:
    void riga(int modulo, const QString& campo, const QString& valore, bool importa = true,
              const QString& note = {}, const QString& cf = kCf) {
        // An empty value or note is written as NULL rather than as an empty string.
        inserisci("MOD_CU", {{"Anno", 2017},
                             {"CodErogante", 1},
                             {"CodFisc", cf},
                             {"Modulo", modulo},
                             {"Bis", 0},
                             {"Tipo", "C"},
                             {"Campo", campo},
                             {"Valore", valore.isEmpty() ? QVariant() : QVariant(valore)},
                             {"CodDipendente", 1},
                             {"Importa", importa ? 1 : 0},
                             {"Note", note.isEmpty() ? QVariant() : QVariant(note)}});
    }
    void formato(const QString& campo, const QString& formatoOut) {
        auto general = backend.open(db::names::Generale);
        // The NOT EXISTS guard lets formato be called several times without adding a second 'X'
        // format.
        general->execute("INSERT INTO MOD_TabellaFormato (Formato) SELECT 'X' WHERE NOT EXISTS "
                         "(SELECT 1 FROM MOD_TabellaFormato WHERE Formato = 'X')");
        general->execute("INSERT INTO MOD_770_T (Anno, Quadro, Campo, FormatoIn, FormatoOUT) "
                         "VALUES (2017, 'CLD', ?, 'X', ?)",
                         {campo, formatoOut});
    }
};

} // namespace

// The result depends on both the format and the field. VP and NU sum values (100 and 65 give 165),
// but DB001011 keeps its first value. DB001008 and DC001073 keep the earlier date, DB001009 and
// DF001814 the later, and an unreadable date gives way to a valid one. CB keeps "/" if either side
// has it.
TEST_F(FusioneCancellazioneTest, MergeRulesByOutputFormat) {
    const struct {
        const char* campo;
        const char* formato;
        const char* primo;
        const char* altro;
        const char* atteso;
    } casi[] = {
        {"DB001001", "VP", "1.000,00", "500,50", "1.500,50"},
        {"DB001010", "CB", "", "/", "/"},
        {"DB001010", "CB", "/", "", "/"},
        {"DB001051", "AN", "A", "", "A"},
        {"DB001051", "AN", "A", "B", "B"},
        {"DB001008", "DT", "01/03/2016", "01/01/2016", "01/01/2016"},
        {"DB001008", "DT", "01/01/2016", "xx", "01/01/2016"},
        {"DB001008", "DT", "xx", "01/05/2016", "01/05/2016"},
        {"DB001009", "DT", "30/06/2016", "31/12/2016", "31/12/2016"},
        {"DF001814", "DT", "01/01/2016", "02/02/2016", "02/02/2016"},
        {"DB001006", "NU", "100", "65", "165"},
        {"DC001073", "AN", "01/03", "15/01", "15/01"},
        {"DC001074", "AN", "01/03", "15/01", "01/03"},
        {"DB001011", "NU", "5", "6", "5"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FusioneLD::fondi(c.campo, c.formato, c.primo, c.altro), c.atteso)
            << c.campo << " " << c.primo << " " << c.altro;
}

// Only DB001001 gets a registered format (VP), so its 1.000,00 and 500,50 are expected to be
// summed to 1.500,50.
TEST_F(FusioneCancellazioneTest, MergeMovesFieldsAndKeepsOneAnnotation) {
    formato("DB001001", "VP");
    riga(1, "DB000000", "ROSSI MARIO");
    riga(1, "DB001001", "1.000,00");
    riga(1, "DN001100", "", true, "AH-UNO\r\n");
    riga(2, "DB000000", "ROSSI MARIO");
    riga(2, "DB001001", "500,50");
    riga(2, "DB001002", "7,00", false); // typed by hand: moves with its mark
    riga(2, "DN001100", "", true, "AH-UNO\r\n");
    riga(3, "DN001100", "", true, "CF-DUE\r\n");
    riga(1, "DA000000", "ROSSI MARIO"); // the register sheet is not an LD sheet
    cls_CUD_2 cu(*working, ui, 0);
    // After the merge, no row stays on sheets above 1. A note is kept once when it is duplicated
    // (AH-UNO), and a different note is added after a blank line. The row typed by hand keeps
    // Importa = 0, and the register row DA000000 is untouched.
    ASSERT_TRUE(cu.FondiCULD(1, {}, true));
    EXPECT_EQ(campo("DB001001"), "1.500,50");
    EXPECT_EQ(campo("DB001002"), "7,00");
    EXPECT_EQ(righe("Campo = 'DB001002' AND Importa = 0"), 1);
    EXPECT_EQ(working->scalar("SELECT Note FROM MOD_CU WHERE Campo = 'DN001100'").toString(),
              "AH-UNO\r\n\r\nCF-DUE\r\n");
    EXPECT_EQ(righe("Modulo > 1"), 0);
    EXPECT_EQ(righe("Campo = 'DA000000'"), 1);
}

// Each case writes seven rows for agent 1 (one of them for another tax code) and one for agent 2,
// eight in all. CancellaCULA leaves 6 of agent 1's rows, CancellaCULD leaves 2 and
// CancellaCUAnagrafica leaves none. Agent 2's row always stays.
TEST_F(FusioneCancellazioneTest, BulkDeletionsTakeTheirQuadriOnly) {
    const struct {
        bool (cls_CUD_2::*operazione)(int);
        int restano;
    } casi[] = {{&cls_CUD_2::CancellaCULA, 6},
                {&cls_CUD_2::CancellaCULD, 2},
                {&cls_CUD_2::CancellaCUAnagrafica, 0}};
    for (const auto& c : casi) {
        working->execute("DELETE FROM MOD_CU");
        riga(1, "DA000000", "X");
        riga(1, "DB001001", "1", false);
        riga(2, "DC001001", "1");
        riga(1, "DF001801", "1");
        riga(1, "DN001001", "AH");
        riga(1, "AU001004", "1");
        riga(1, "DB001001", "1", true, {}, "ALTRO");
        inserisci("MOD_CU", {{"Anno", 2017},
                             {"CodErogante", 2},
                             {"CodFisc", kCf},
                             {"Modulo", 1},
                             {"Bis", 0},
                             {"Tipo", "C"},
                             {"Campo", "DB001001"},
                             {"Importa", 0}});
        cls_CUD_2 cu(*working, ui, 0);
        // The fixture's default answer No refuses the confirmation: the call returns false and all
        // eight rows remain.
        EXPECT_FALSE((cu.*c.operazione)(1)); // answered No
        EXPECT_EQ(righe(), 8);
        ui.script({base::Ui::Answer::Yes});
        EXPECT_TRUE((cu.*c.operazione)(1));
        EXPECT_EQ(righe("CodErogante = 1"), c.restano);
        EXPECT_EQ(righe("CodErogante = 2"), 1);
    }
}

TEST_F(FusioneCancellazioneTest, EmploymentTypeFillsOnlyMissingRows) {
    erogante(1);
    dipendente(1, {{"s19", "2"}, {"s31", "X"}});
    riga(1, "DB000000", "ROSSI MARIO");
    riga(1, "DC001041", "10,00");
    riga(2, "DB000000", "ROSSI MARIO");
    riga(2, "DC001041", "10,00");
    riga(2, "DC001047", "9", false);
    riga(3, "DB000000", "ROSSI MARIO");
    // The third constructor argument, 7, comes back as IDUtente in the event row checked below.
    cls_CUD_2 cu(*working, ui, 7);
    // DC001047 is taken from s19 only on sheets that have DC001041 and no DC001047, so the 9 typed
    // by hand on sheet 2 stays. DC001048 is written from s31 on both of those sheets. Sheet 3 has
    // no DC001041 and gets nothing.
    EXPECT_TRUE(cu.CompilaTipoRapporto("001"));
    EXPECT_EQ(campo("DC001047", 1), "2");
    EXPECT_EQ(campo("DC001048", 1), "X");
    EXPECT_EQ(campo("DC001047", 2), "9");
    EXPECT_EQ(campo("DC001048", 2), "X");
    EXPECT_EQ(campo("DC001047", 3), "<none>");
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join("|").toStdString();
    auto general = backend.open(db::names::Generale);
    EXPECT_EQ(general
                  ->scalar("SELECT Descrizione FROM A_RegistroEventi WHERE Evento = 404 AND "
                           "IDUtente = 7")
                  .toString(),
              "Erogante: 001 Compilazione automatica Tipo Rapporto Gestione Separata");
}
