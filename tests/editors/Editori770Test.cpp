/*
 * Tests the editors of the 770 return's quadri on Editor770Fixture's office. It covers the factory
 * creaEditor770, inserting and deleting sheets of multi-sheet quadri, the automatic values of
 * quadro SS drawn from ST and SV, and frontispiece BA with its fiscal-code comparison. Rows are
 * written straight into MOD_770 with the fixture helpers, then an editor is built on the shared
 * contesto and loaded with Init. The editor is driven through its public calls, with the
 * ScriptedUi answers scripted before each question. Results are read back from MOD_770 with
 * valore770.
 */
#include "editors/Editori770.h"
#include "Editor770Fixture.h"
#include "base/ItalianFormat.h"
#include "db/Seed.h"
#include "editors/QuadriFogli770.h"
#include "editors/Quadro770BA.h"

#include <QFile>
#include <QTemporaryDir>

using namespace editors;
using Answer = base::Ui::Answer;

namespace {

class Editori770Test : public Editor770Fixture {};

TEST_F(Editori770Test, TheFactoryKnowsEveryQuadroOfTheReturn) {
    for (const char* quadro : {"ST", "SV", "SX", "SY", "SF", "SK", "SI", "SS", "DI", "BA"}) {
        // The factory takes the quadro in lower case, while the definition reports it in upper
        // case.
        const auto editor = creaEditor770(QString::fromLatin1(quadro).toLower(), contesto);
        ASSERT_TRUE(editor) << quadro;
        EXPECT_EQ(editor->definizione().quadro, quadro);
    }
    // A quadro the factory does not know gives a null editor.
    EXPECT_FALSE(creaEditor770("LD", contesto));
    EXPECT_EQ(layoutEditor770("sy"), "770/SY");
}

TEST_F(Editori770Test, ANewSheetGoesAtTheCurrentPositionAfterTheLastOrNowhere) {
    struct Caso {
        const char* quadro;
        Answer risposta;
        bool aggiunto;
        QStringList valori; // SY001001 (SX001001) of sheets 1, 2, 3 afterwards
        int mostrato;
    } casi[] = {
        {"SY", Answer::Yes, true, {"A", "", "B"}, 2}, // the new sheet: its first field, empty
        {"SY", Answer::No, true, {"A", "B", ""}, 3},
        {"SY", Answer::Cancel, false, {"A", "B", "<none>"}, 2},
        {"SX", Answer::Yes, true, {"A", "B", ""}, 3}, // SX only appends
        {"SX", Answer::No, false, {"A", "B", "<none>"}, 2},
    };
    for (const Caso& c : casi) {
        // Clears both the table and the fixture's record of written headers, so each case starts
        // again from two sheets.
        svuota770();
        const QString campo = QString::fromLatin1(c.quadro) + "001001";
        campo770(1, campo, "A");
        campo770(2, campo, "B");
        auto editor = creaEditor770(c.quadro, contesto);
        // NuovoFoglio and foglioCorrente belong to QuadroFogli770, so the cast must succeed for
        // every quadro in the table.
        auto* fogli = dynamic_cast<QuadroFogli770*>(editor.get());
        ASSERT_TRUE(fogli && fogli->Init());
        // Sheet 2 becomes the current position, so Yes on SY inserts there and pushes "B" to sheet
        // 3; No appends after sheet 2.
        ASSERT_TRUE(fogli->VaiAlFoglio(2));
        ui.clear();
        ui.script({c.risposta});
        EXPECT_EQ(fogli->NuovoFoglio(), c.aggiunto) << c.quadro;
        // SX asks only about appending, so for SX No adds nothing, where for SY only Cancel does.
        EXPECT_EQ(ui.texts().first(),
                  QString::fromLatin1(c.quadro) == "SX"
                      ? "Si desidera inserire un nuovo foglio?\nIl foglio verrà accodato "
                        "all'ultimo foglio presente."
                      : "Si desidera inserire un foglio nella posizione corrente?\nRispondendo "
                        "[No] il foglio verrà accodato all'ultimo foglio presente.");
        for (int m = 1; m <= 3; ++m)
            EXPECT_EQ(valore770(campo, m), c.valori[m - 1]) << c.quadro << " sheet " << m;
        EXPECT_EQ(fogli->foglioCorrente(), c.mostrato) << c.quadro;
        EXPECT_EQ(fogli->fogli().size(), c.aggiunto ? 3 : 2);
    }
}

TEST_F(Editori770Test, AWholeSheetIsSavedAndDeletedWithItsRenumbering) {
    campo770(1, "SF001001", "1,00");
    campo770(2, "SF001001", "2,00");
    campo770(3, "SF001001", "3,00");
    auto sf = creaEditor770("SF", contesto);
    ASSERT_TRUE(sf->Init());
    ASSERT_TRUE(sf->VaiAlFoglio(3));
    // A value saved on sheet 3 of SF is stored with Bis 0, unlike ST and SV rows, whose Bis is
    // their row number.
    ASSERT_TRUE(sf->Imposta({{"SF001002", "12,50"}}));
    EXPECT_EQ(valore770("SF001002", 3), "12,50");
    EXPECT_EQ(working->scalar("SELECT Bis FROM MOD_770 WHERE Campo = 'SF001002'").toInt(), 0);
    ASSERT_TRUE(sf->VaiAlFoglio(2));
    ui.script({Answer::Yes});
    // Deleting sheet 2 renumbers sheet 3 as 2, taking both its imported value and the one just
    // saved.
    ASSERT_TRUE(sf->EliminaFoglio());
    EXPECT_EQ(sf->fogli(), QList<int>({1, 2}));
    EXPECT_EQ(valore770("SF001001", 2), "3,00");
    EXPECT_EQ(valore770("SF001002", 2), "12,50");
}

// Expected sums: SS001001 = 100,00 + 1.000,50 = 1.100,50 from the two ST rows with code 1001 on
// two sheets; SS001004 = 1,10 + 0,90 = 2,00; SS001010 keeps its stored 5,00.
TEST_F(Editori770Test, SummaryValuesComeFromTheWithholdingsOfSTAndSV) {
    riga770("ST", 1, 2, "012016", "1001", "100,00");
    riga770("ST", 2, 5, "022016", "1001", "1.000,50");
    riga770("ST", 1, 14, "012016", "3802", "30,00");
    riga770("SV", 1, 2, "012016", "3848", "7,25");
    campo770(1, "ST002008", "1,10");
    campo770(1, "SV002008", "0,90");
    campo770(1, "SS001010", "5,00");
    QuadroSS ss(contesto);
    ASSERT_TRUE(ss.Init());
    // The fixture's ScriptedUi answers No by default, so the first request to compute is declined.
    EXPECT_FALSE(ss.CalcolaValori()); // answered No
    EXPECT_TRUE(ui.saw("Si desidera calcolare i valori in automatico?"));
    ui.script({Answer::Yes});
    ASSERT_TRUE(ss.CalcolaValori());
    // The computed values stay in the editor until SalvaDati writes them to MOD_770.
    EXPECT_TRUE(ss.inModifica());
    ASSERT_TRUE(ss.SalvaDati());
    const std::pair<const char*, const char*> attesi[] = {{"SS001001", "1.100,50"},
                                                          {"SS001002", "30,00"},
                                                          {"SS001003", "7,25"},
                                                          {"SS001004", "2,00"},
                                                          {"SS001010", "5,00"}};
    // Both sides are parsed and formatted again, so "1.100,50" and a stored "1100,5" compare
    // equal.
    for (const auto& [campo, valore] : attesi)
        EXPECT_EQ(base::toItalianAmount(base::fromItalianOrZero(valore770(campo))),
                  base::toItalianAmount(base::fromItalianOrZero(valore)))
            << campo << " " << valore770(campo).toStdString();
}

TEST_F(Editori770Test, TheFrontispieceIsSavedAndItsFiscalCodesCompared) {
    QTemporaryDir cartella;
    QFile registro(cartella.filePath("comuni.csv"));
    ASSERT_TRUE(registro.open(QIODevice::WriteOnly));
    registro.write("Comune;Provincia;Codice\nRoma;RM;H501\n");
    registro.close();
    ASSERT_EQ(db::loadMunicipalities(*general, cartella.path()), 1);
    // Frontispiece rows are written with tipo "O" and no payee code; valore770 must be read with
    // the same tipo.
    campo770(1, "BA001002", "RSRLWX43Y41X667P", {}, "O");
    campo770(1, "BA001013", "ROSSI", {}, "O");
    campo770(1, "BA001014", "MARIO", {}, "O");
    QuadroBA ba(contesto);
    ASSERT_TRUE(ba.Init());
    EXPECT_EQ(ba.fogli(), QList<int>({1}));
    EXPECT_EQ(ba.griglia().cella(ba.griglia().indiceDi("BA001013")).testo, "ROSSI");
    // Importa is declined by the default No answer, and the question names quadro BA.
    EXPECT_FALSE(ba.Importa()); // answered No: nothing imported
    EXPECT_TRUE(ui.saw("Si desidera veramente importare i dati del quadro BA"));

    struct Caso {
        const char* nome;
        bool concordi;
    } casi[] = {{"MARIO", true}, {"LUIGI", false}};
    // With the name MARIO the stored code agrees with the data; with LUIGI a message is expected.
    for (const Caso& c : casi) {
        ui.clear();
        ASSERT_TRUE(ba.Imposta({{"BA001014", c.nome},
                                {"BA001018", "01/01/1980"},
                                {"BA001019", "1"},
                                {"BA001016", "ROMA"},
                                {"BA001017", "RM"}}))
            << c.nome << ui.texts().join('|').toStdString();
        EXPECT_EQ(valore770("BA001014", 1, "O"), c.nome);
        EXPECT_EQ(ba.ConfrontaCodiciFiscali(false), c.concordi) << c.nome;
        EXPECT_EQ(ui.messages().isEmpty(), c.concordi) << ui.texts().join('|').toStdString();
    }
}

} // namespace
