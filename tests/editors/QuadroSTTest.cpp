/*
 * Drives the ST and SV quadro editors against the MOD_770 table, using the Editor770Fixture
 * helpers to write, read and clear stored rows and the fixture's scripted ui to answer questions
 * and record messages. Each test stores rows, calls Init to load them, then works the editor
 * through its methods: typing with testoDigitato, leaving cells with CT_Validate, then saving,
 * reordering, inserting or deleting rows and deleting sheets. It checks both the grid cells and
 * the stored values. posizioni maps each row's amount to its sheet and row, which lets the
 * row-moving tests follow where every row ends up.
 */
#include "Editor770Fixture.h"
#include "editors/QuadroRighe770.h"

#include <algorithm>
#include <random>

using namespace editors;

namespace {

class QuadroSTTest : public Editor770Fixture {
protected:
    // Built once per test from the fixture's contesto; tests call Init again whenever the stored
    // rows change.
    QuadroST st{contesto};

    int indice(const QString& campo) { return st.griglia().indiceDi(campo); }
    // indiceDi gives -1 for a field without a cell, and this index is passed on unchecked, so
    // callers pass only fields the grid shows.
    const Cella& cella(const QString& campo) { return st.griglia().cella(indice(campo)); }
    // Puts a text into a cell as a view hands it back, and leaves the cell; true: cancelled.
    bool lascia(const QString& campo, const QString& testo) {
        // Focus, typed text, then validation, in the order a view delivers them; CT_Validate's
        // result is the cancel flag the callers check.
        const int i = indice(campo);
        st.CT_GotFocus(i);
        st.testoDigitato(i, testo);
        return st.CT_Validate(i);
    }
    // The position of each row of the quadro, by its amount: amount -> "modulo/bis", with
    // every field of the row carrying its row digits.
    QMap<QString, QString> posizioni(const QString& quadro = QStringLiteral("ST")) {
        // Reads every stored field of the quadro for erogante 1.
        QMap<QString, QString> dove;
        QSqlQuery q =
            working->query("SELECT Modulo, Bis, Campo, Valore FROM MOD_770 WHERE " +
                               working->dialect().left("Campo", 2) + " = ? AND CodErogante = 1",
                           {quadro});
        while (q.next()) {
            const QString campo = q.value(2).toString();
            // The row digits of the field name must equal Bis: ST014011 gives 014, so Bis must be
            // 14.
            EXPECT_EQ(campo.mid(2, 3).toInt(), q.value(1).toInt()) << campo.toStdString();
            // Only the amount field (ending 002) keys the map, so "10,00" at sheet 1 row 2 gives
            // "10,00" to "1/2". Equal amounts would collapse into one key, which is why every test
            // gives each row its own amount.
            if (campo.mid(5) == QLatin1String("002"))
                dove.insert(
                    q.value(3).toString(),
                    QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt()));
        }
        return dove;
    }
};

// %1 takes the row number without padding, so row 3 reads "Riga: ST3".
const QString kIncompleto = QStringLiteral(
    "Periodo di riferimento incompleto!\nRiga: ST%1\nModificare i dati e ripetere il "
    "salvataggio!");

TEST_F(QuadroSTTest, TheSheetListAndTheShownPeriodCells) {
    // Two sheets with one row each. The stored period 012016 is shown split into a month cell (A)
    // and a year cell (B).
    riga770("ST", 1, 2, "012016", "1001", "10,00");
    riga770("ST", 2, 14, "022016", "3802", "20,00");
    ASSERT_TRUE(st.Init());
    EXPECT_EQ(st.ListF(), QStringList({"Mod n. 001", "Mod n. 002"}));
    EXPECT_EQ(st.descrizioneFoglio(), "Mod. 1  di 2");
    EXPECT_EQ(indice("ST002001"), -1); // the stored period has no cell of its own
    EXPECT_EQ(cella("ST002001A").testo, "01");
    EXPECT_EQ(cella("ST002001B").testo, "2016");
    EXPECT_EQ(cella("ST002002").testo, "10,00");
    ASSERT_TRUE(st.Successivo());
    EXPECT_EQ(st.descrizioneFoglio(), "Mod. 2  di 2");
    EXPECT_EQ(cella("ST014011").testo, "3802");
}

TEST_F(QuadroSTTest, ThePeriodIsStoredOnlyWhenMonthAndYearMakeSixCharacters) {
    struct Caso {
        int riga;
        const char* mese;
        const char* anno;
        const char* salvato; // nullptr: refused with the row in the message
    } casi[] = {
        {3, "3", "2016", nullptr},    {3, "03", "2016", "032016"}, {15, "12", "201", nullptr},
        {15, "12", "2015", "122015"}, {4, "", "", "<none>"},       {5, "", "2016", nullptr},
    };
    riga770("ST", 1, 2, "012016", "1001", "10,00");
    for (const Caso& c : casi) {
        // A fresh Init per case keeps an earlier saved period from carrying over into the next
        // case.
        ASSERT_TRUE(st.Init());
        ui.clear();
        const QString campo = campoRiga("ST", c.riga, "001");
        st.Modifica();
        st.testoDigitato(indice(campo + "A"), c.mese);
        st.testoDigitato(indice(campo + "B"), c.anno);
        EXPECT_EQ(st.SalvaDati(), c.salvato != nullptr) << c.riga << c.mese << c.anno;
        if (c.salvato) {
            EXPECT_EQ(valore770(campo), c.salvato);
        } else {
            EXPECT_TRUE(ui.saw(kIncompleto.arg(c.riga))) << ui.texts().join('|').toStdString();
            EXPECT_EQ(valore770(campo), "<none>"); // nothing of the sheet was written
            // A refused save leaves the editor in edit mode, so Annulla is needed before the next
            // Init.
            st.Annulla();
        }
    }
    // The command line's way: the stored period typed as one value.
    ASSERT_TRUE(st.Init());
    // Imposta accepts the joined period as one value and still stores its halves, 042016 giving 04
    // and 2016. The code field of the row is stored with the CFSI from kCfsi.
    ASSERT_TRUE(st.Imposta({{"ST006001", "042016"}, {"ST006011", "1004"}}));
    EXPECT_EQ(valore770("ST006001"), "042016");
    EXPECT_EQ(valore770("ST006001A"), "04");
    EXPECT_EQ(valore770("ST006001B"), "2016");
    EXPECT_EQ(working->scalar("SELECT CFSI FROM MOD_770 WHERE Campo = 'ST006011'").toString(),
              kCfsi);
}

// A field carrying a second CFSI makes the editor disable the row commands while keeping sheet
// deletion available.
TEST_F(QuadroSTTest, TwoCfsiValuesStopTheRowOperationsButNotTheSheetDelete) {
    struct Caso {
        const char* secondoCfsi;
        bool righe;
    } casi[] = {{"01234567890", true}, {"98765432109", false}};
    for (const Caso& c : casi) {
        svuota770();
        riga770("ST", 1, 2, "012016", "1001", "10,00");
        campo770(1, "ST003002", "5,00", c.secondoCfsi);
        ASSERT_TRUE(st.Init());
        using P = QuadroRighe770;
        EXPECT_EQ(st.pulsanteAbilitato(P::EliminaRigaCorrente), c.righe) << c.secondoCfsi;
        EXPECT_EQ(st.pulsanteAbilitato(P::Riordino), c.righe);
        EXPECT_EQ(st.pulsanteAbilitato(P::Inserisci), c.righe);
        EXPECT_TRUE(st.pulsanteAbilitato(P::EliminaFoglioCorrente));
        ui.clear();
        ui.script({base::Ui::Answer::Yes});
        // The scripted Yes is only used when the command is enabled. When it is disabled,
        // EliminaRiga returns false before any question, so no message is recorded.
        EXPECT_EQ(st.EliminaRiga(2), c.righe);
        EXPECT_EQ(ui.messages().size(), c.righe ? 1 : 0); // disabled: not even asked
    }
}

TEST_F(QuadroSTTest, TributeCodesAreRefusedOutsideTheirSectionAndNotesWarned) {
    struct Caso {
        const char* campo;
        const char* testo;
        bool annulla;
        Colore colore;
    } casi[] = {
        {"ST003010", "AB", false, Colore::Finestra},
        {"ST015010", "AB", false, Colore::Avviso},
        {"ST015010", "bd", false, Colore::Finestra},
        {"ST003010", "X", false, Colore::Avviso},
        {"ST003011", "3802", true, Colore::NonValido},
        {"ST003011", "1001", false, Colore::Finestra},
        {"ST015011", "3802", false, Colore::Finestra},
        {"ST015011", "1001", true, Colore::NonValido},
        {"ST003011", "", false, Colore::Finestra},
    };
    riga770("ST", 1, 2, "012016", "1001", "10,00");
    ASSERT_TRUE(st.Init());
    for (const Caso& c : casi) {
        EXPECT_EQ(lascia(c.campo, c.testo), c.annulla) << c.campo << " " << c.testo;
        const Colore colore = cella(c.campo).colore;
        // Finestra here means only "neither warned nor invalid"; the cell's exact default colour
        // is not checked.
        if (c.colore == Colore::Finestra)
            EXPECT_TRUE(colore != Colore::Avviso && colore != Colore::NonValido)
                << c.campo << " " << c.testo;
        else
            EXPECT_EQ(colore, c.colore) << c.campo << " " << c.testo;
    }
}

TEST_F(QuadroSTTest, ReorderingPutsEachSectionInPeriodAndCodeOrderInOneTransaction) {
    // Three sheets with gaps: 24 rows of section I and 15 of section II, shuffled.
    const QStringList codiciI = {"1001", "1004", "1012", "1040"};
    const QStringList codiciII = {"3802", "3803"};
    struct Riga {
        QString periodo, codice, importo;
        int sezione;
    };
    QList<Riga> righe;
    for (int i = 0; i < 24; ++i)
        righe << Riga{
            QStringLiteral("%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(2015 + i % 2),
            codiciI[i % 4], QStringLiteral("%1,00").arg(100 + i), 1};
    for (int i = 0; i < 15; ++i)
        righe << Riga{QStringLiteral("%1%2").arg(i % 5 + 1, 2, 10, QLatin1Char('0')).arg(2016),
                      codiciII[i % 2], QStringLiteral("%1,00").arg(500 + i), 2};
    // The fixed seed makes the shuffled order, and so the starting layout, the same on every run.
    std::shuffle(righe.begin(), righe.end(), std::mt19937(7));
    int prossima[2][4] = {{0, 2, 2, 2}, {0, 14, 14, 14}};
    int foglio[2] = {1, 1};
    for (const Riga& r : righe) {
        int& s = foglio[r.sezione - 1];
        const int libere = 10; // a few rows of each sheet left empty
        if (prossima[r.sezione - 1][s] - (r.sezione == 1 ? 2 : 14) >= libere && s < 3)
            ++s;
        riga770("ST", s, prossima[r.sezione - 1][s]++, r.periodo, r.codice, r.importo);
    }
    const QMap<QString, QString> prima = posizioni();
    ASSERT_EQ(prima.size(), 39);
    ASSERT_TRUE(st.Init());
    ASSERT_EQ(st.fogli().size(), 3);

    ui.script({base::Ui::Answer::Yes});
    ASSERT_TRUE(st.Riordina()) << ui.texts().join('|').toStdString();
    EXPECT_TRUE(ui.saw("Si conferma il riordino in base a periodo e codice tributo?\n"
                       "L'operazione non potrà essere annullata."));
    const QMap<QString, QString> dopo = posizioni();
    EXPECT_EQ(dopo.keys(), prima.keys()); // no row lost: every amount is still there once

    // Each section packed from its first row of sheet 1 on, in period (year, month) and
    // code order.
    for (int sezione = 1; sezione <= 2; ++sezione) {
        QList<Riga> attese;
        for (const Riga& r : righe)
            if (r.sezione == sezione)
                attese << r;
        std::stable_sort(attese.begin(), attese.end(), [](const Riga& a, const Riga& b) {
            const QString pa = a.periodo.mid(2) + a.periodo.left(2) + a.codice;
            const QString pb = b.periodo.mid(2) + b.periodo.left(2) + b.codice;
            return pa < pb;
        });
        for (qsizetype k = 0; k < attese.size(); ++k) {
            const int modulo = int(k / 12) + 1;
            const int bis = (sezione == 1 ? 2 : 14) + int(k % 12);
            const QString campo = campoRiga("ST", bis, "");
            EXPECT_EQ(valore770(campo + "001", modulo).mid(2) +
                          valore770(campo + "001", modulo).left(2) +
                          valore770(campo + "011", modulo),
                      attese[k].periodo.mid(2) + attese[k].periodo.left(2) + attese[k].codice)
                << sezione << " " << k;
            EXPECT_EQ(valore770(campo + "001A", modulo), attese[k].periodo.left(2));
        }
    }
    // Two sheets are enough now: the third and its header are gone.
    EXPECT_EQ(st.fogli(), QList<int>({1, 2}));
    // Both remaining sheets keep their header with kCfsi, nothing is left above sheet 2, and the
    // W_TmpStampa table of the general database is left empty.
    EXPECT_EQ(valore770("ST001001", 1), kCfsi);
    EXPECT_EQ(valore770("ST001001", 2), kCfsi);
    EXPECT_EQ(working->scalar("SELECT COUNT(*) FROM MOD_770 WHERE Modulo > 2").toInt(), 0);
    EXPECT_EQ(general->scalar("SELECT COUNT(*) FROM W_TmpStampa").toInt(), 0);
}

TEST_F(QuadroSTTest, AReorderingThatFailsHalfwayLeavesTheQuadroAsBefore) {
    // Sheet 1 rows 2 to 13 and sheet 2 rows 2 and 3, with periods running from 12 downwards, so
    // the reordering has to rewrite rows on both sheets.
    for (int i = 0; i < 14; ++i)
        riga770("ST", 1 + i / 12, 2 + i % 12,
                QStringLiteral("%1").arg(12 - i % 12, 2, 10, QLatin1Char('0')) + "2016", "1001",
                QStringLiteral("%1,00").arg(i + 1));
    const QStringList prima = quadro770("ST");
    // The database refuses one of the renumberings, after others went through (on the server
    // the rows are taken out and put back at their places).
    if (testsupport::TestBackend::isPostgres()) {
        working->execute("CREATE FUNCTION rifiuta() RETURNS trigger AS $$ BEGIN RAISE "
                         "EXCEPTION 'riga rifiutata'; END $$ LANGUAGE plpgsql");
        working->execute("CREATE TRIGGER rifiuta BEFORE INSERT OR UPDATE ON MOD_770 FOR EACH ROW "
                         "WHEN (NEW.Modulo = 2 AND NEW.Bis = 3) EXECUTE FUNCTION rifiuta()");
    } else {
        working->execute("CREATE TRIGGER rifiuta BEFORE UPDATE ON MOD_770 WHEN NEW.Modulo = 2 "
                         "AND NEW.Bis = 3 BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END");
    }
    ASSERT_TRUE(st.Init());
    ui.script({base::Ui::Answer::Yes});
    // Riordina fails, the trigger's message reaches the ui, and the stored quadro and the sheet
    // list are as before.
    EXPECT_FALSE(st.Riordina());
    EXPECT_TRUE(ui.texts().join('|').contains("riga rifiutata"))
        << ui.texts().join('|').toStdString();
    EXPECT_EQ(quadro770("ST"), prima);
    EXPECT_EQ(st.fogli(), QList<int>({1, 2}));
}

TEST_F(QuadroSTTest, InsertAndDeleteAtTheEndsOfSheetsMoveTheFollowingRows) {
    struct Caso {
        const char* nome;
        bool inserisci;
        int modulo, riga;
        // The rows written first: sheet, first row, last row; amounts number them in order.
        QList<std::tuple<int, int, int>> righe;
        // Where some amounts end: amount -> "modulo/bis" ("" for gone).
        QList<std::pair<const char*, const char*>> attese;
    } casi[] = {
        {"insert at row 13 of a full sheet 1",
         true,
         1,
         13,
         {{1, 2, 13}, {2, 2, 13}},
         {{"12", "2/2"}, {"11", "1/12"}, {"13", "2/3"}, {"24", "3/2"}}},
        {"insert at row 25 of the last sheet",
         true,
         1,
         25,
         {{1, 14, 25}},
         {{"12", "2/14"}, {"11", "1/24"}}},
        {"delete row 14 of sheet 1 pulls sheet 2 up",
         false,
         1,
         14,
         {{1, 14, 25}, {2, 14, 16}},
         {{"1", ""}, {"2", "1/14"}, {"13", "1/25"}, {"14", "2/14"}, {"15", "2/15"}}},
        {"delete row 13 of the last sheet",
         false,
         2,
         13,
         {{1, 2, 13}, {2, 2, 13}},
         {{"24", ""}, {"23", "2/12"}, {"12", "1/13"}}},
    };
    for (const Caso& c : casi) {
        svuota770();
        int numero = 0;
        for (const auto& [modulo, da, a] : c.righe)
            for (int r = da; r <= a; ++r)
                riga770("ST", modulo, r, "012016", r < 14 ? "1001" : "3802",
                        QString::number(++numero));
        ASSERT_TRUE(st.Init());
        ASSERT_TRUE(st.VaiAlFoglio(c.modulo));
        ui.clear();
        ui.script({base::Ui::Answer::Yes});
        // Worked case: with sheets 1 and 2 full at rows 2 to 13, inserting at row 13 of sheet 1
        // pushes amount 12 to 2/2 and 13 to 2/3, and amount 24 opens sheet 3 at row 2.
        ASSERT_TRUE(c.inserisci ? st.InserisciRiga(c.riga) : st.EliminaRiga(c.riga)) << c.nome;
        EXPECT_TRUE(ui.saw(c.inserisci ? "Inserire una riga alla posizione corrente?"
                                       : "Si conferma la cancellazione della riga corrente?"));
        EXPECT_EQ(ui.messages().first().title, "RIGA ST");
        const QMap<QString, QString> dove = posizioni();
        // An insertion keeps every amount; a deletion drops exactly the one of the deleted row.
        EXPECT_EQ(dove.size(), numero - (c.inserisci ? 0 : 1)) << c.nome;
        for (const auto& [importo, posizione] : c.attese)
            EXPECT_EQ(dove.value(importo), posizione) << c.nome << ": " << importo;
        // Every sheet keeps (or, opened by the move, gets) its header.
        EXPECT_EQ(working
                      ->scalar("SELECT COUNT(DISTINCT Modulo) FROM MOD_770 WHERE Campo = "
                               "'ST001001' AND CFSI = ?",
                               {kCfsi})
                      .toInt(),
                  st.fogli().size())
            << c.nome;
    }
}

TEST_F(QuadroSTTest, DeletingASheetRenumbersTheLaterOnes) {
    // Three sheets whose amounts "1", "2" and "3" name their sheet.
    riga770("ST", 1, 2, "012016", "1001", "1");
    riga770("ST", 2, 2, "022016", "1001", "2");
    riga770("ST", 3, 2, "032016", "1001", "3");
    ASSERT_TRUE(st.Init());
    ASSERT_TRUE(st.VaiAlFoglio(2));
    // With no scripted answer the question gets No and nothing is deleted.
    EXPECT_FALSE(st.EliminaFoglio()); // answered No
    ui.script({base::Ui::Answer::Yes});
    ASSERT_TRUE(st.EliminaFoglio());
    EXPECT_EQ(st.fogli(), QList<int>({1, 2}));
    // After sheet 2 is deleted, sheet 3 becomes sheet 2 and keeps its header.
    EXPECT_EQ(posizioni(), (QMap<QString, QString>{{"1", "1/2"}, {"3", "2/2"}}));
    EXPECT_EQ(valore770("ST001001", 2), kCfsi);
}

} // namespace

namespace {

class QuadroSVTest : public Editor770Fixture {
protected:
    QuadroSV sv{contesto};
    const Cella& cella(const QString& campo) {
        return sv.griglia().cella(sv.griglia().indiceDi(campo));
    }
};

// SV has one chain of rows 2 to 13. Code 1001 is refused there, and a period of month "5" and year
// "2016" is refused, naming row SV4. Row 14 cannot be inserted. Riordina puts 012016 before
// 022016, swapping the two rows while the header keeps kCfsi.
TEST_F(QuadroSVTest, TheMunicipalSurchargeRowsByTheirDifferencesFromST) {
    riga770("SV", 1, 2, "022016", "3848", "2,00");
    riga770("SV", 1, 3, "012016", "3847", "1,00");
    ASSERT_TRUE(sv.Init());
    EXPECT_EQ(sv.griglia().indiceDi("SV014001A"), -1); // one chain of rows 2 to 13
    EXPECT_TRUE(sv.digita("SV003011", "3848"));
    EXPECT_FALSE(sv.digita("SV003011", "1001")); // a treasury code: red
    EXPECT_EQ(cella("SV003011").colore, Colore::NonValido);
    sv.Annulla();

    sv.Modifica();
    sv.testoDigitato(sv.griglia().indiceDi("SV004001A"), "5");
    sv.testoDigitato(sv.griglia().indiceDi("SV004001B"), "2016");
    EXPECT_FALSE(sv.SalvaDati());
    EXPECT_TRUE(ui.saw("Periodo di riferimento incompleto!\nRiga: SV4\nModificare i dati e "
                       "ripetere il salvataggio!"));
    sv.Annulla();

    EXPECT_FALSE(sv.InserisciRiga(14)); // no such row in SV
    ui.clear();
    ui.script({base::Ui::Answer::Yes});
    ASSERT_TRUE(sv.Riordina());
    EXPECT_EQ(ui.messages().first().title, "RIGA SV");
    EXPECT_EQ(valore770("SV002001"), "012016");
    EXPECT_EQ(valore770("SV002002"), "1,00");
    EXPECT_EQ(valore770("SV003001"), "022016");
    EXPECT_EQ(valore770("SV001001"), kCfsi);
}

} // namespace
