/*
 * Exercises the field stores clsDati and clsDatiCU against a fresh set of databases for each test.
 * Rows go in through Addnew, NuovoFoglio, AddnewRecB and AggiornaCampo. They are checked through
 * the stores' own readers (Init with Recordset, the MaxFoglio family, ListaCodFisc, ListaFogli) or
 * with direct SQL on MOD_CU and MOD_770. A ScriptedUi collects any message a store shows, so a
 * test can require that none appeared. Some tests run inside a db::Transaction to cover rows that
 * are held until commit.
 */
#include "base/ScriptedUi.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "store/clsDati.h"
#include "store/clsDatiCU.h"
#include "support/TestBackend.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace store;

namespace {

class FieldStoreTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Members are initialised in declaration order, so backend exists, with its schema, before
    // working and general are opened from it.
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    // Only tests that hand it to clsDati use this; they need it for the format lookups in the
    // general database.
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;

    // Builds a certification value of type kTipoCU for payee cf. importa marks the value as
    // imported rather than typed, which decides whether it may overwrite an existing row.
    FieldValue cu(const QString& cf, const QString& campo, const QString& valore,
                  bool importa = false) {
        FieldValue v;
        v.tipo = kTipoCU;
        v.campo = campo;
        v.valore = valore;
        v.payee = cf;
        v.importa = importa;
        return v;
    }
    // table is pasted into the statement while campo is bound as a parameter, so table must be one
    // of the fixed table names used here.
    QString valueOf(const QString& table, const QString& campo) {
        return working
            ->scalar(QStringLiteral("SELECT Valore FROM ") + table +
                         QStringLiteral(" WHERE Campo = ?"),
                     {campo})
            .toString();
    }
    int count(const QString& table) {
        return working->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

// kCf2 sorts before kCf1 alphabetically, which the sorted payee list in
// ListaCodFiscListsEachPayeeOnce relies on.
const QString kCf1 = QStringLiteral("RSSMRA80A01H501U");
const QString kCf2 = QStringLiteral("BNCLGU75B12F205X");

} // namespace

// Blank values are not stored, forzaCreazione stores even an empty one, and NuovoFoglio opens a
// sheet with an empty value, lifting the LD maximum to 2.
TEST_F(FieldStoreTest, AddnewWritesOnlyNonBlankValuesUnlessForced) {
    clsDatiCU dati(*working, ui);
    // A value of only spaces counts as blank, so no row is written.
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "   "));
    EXPECT_EQ(count("MOD_CU"), 0);
    FieldValue forced = cu(kCf1, "", "");
    forced.forzaCreazione = true;
    dati.Addnew(1, 1, forced);
    EXPECT_EQ(count("MOD_CU"), 1);
    dati.NuovoFoglio(1, 2, cu(kCf1, "DB000000", ""));
    EXPECT_EQ(count("MOD_CU"), 2);
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf1), 2);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The rule: an import never overwrites a typed value, a typed value overwrites anything, and an
// import overwrites an import. The key (agent, sheet, payee, field) keeps one row either way, so
// two fields leave two rows.
TEST_F(FieldStoreTest, OneRowPerKeyAndImportsNeverReplaceTypedValues) {
    clsDatiCU dati(*working, ui);
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "1.000,00", false)); // typed by the user
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "2.000,00", true));  // an import: skipped
    EXPECT_EQ(valueOf("MOD_CU", "DB001001"), "1.000,00");
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "3.000,00", false)); // typed again: replaces
    EXPECT_EQ(valueOf("MOD_CU", "DB001001"), "3.000,00");
    dati.Addnew(1, 1, cu(kCf1, "DB002001", "5,00", true));
    dati.Addnew(1, 1, cu(kCf1, "DB002001", "6,00", true)); // import over import: replaces
    EXPECT_EQ(valueOf("MOD_CU", "DB002001"), "6,00");
    EXPECT_EQ(count("MOD_CU"), 2);
}

TEST_F(FieldStoreTest, ValuesHeldInATransactionEndAsIfWrittenOneByOne) {
    // Each case writes the same key twice (typed = false, imported = true) in one transaction,
    // where the rows travel together: the later value wins unless it is an import over a
    // typed one, as when each row is its own statement.
    const struct {
        bool firstImported;
        bool secondImported;
        const char* expected;
    } cases[] = {{false, true, "1"}, {true, false, "2"}, {true, true, "2"}, {false, false, "2"}};
    for (const auto& c : cases) {
        // Empties the table so that each case starts without the previous case's row.
        working->execute("DELETE FROM MOD_CU");
        clsDatiCU dati(*working, ui);
        db::Transaction transaction(*working);
        dati.Addnew(1, 1, cu(kCf1, "DB001001", "1", c.firstImported));
        dati.Addnew(1, 1, cu(kCf1, "DB001001", "2", c.secondImported));
        transaction.commit();
        EXPECT_EQ(valueOf("MOD_CU", "DB001001"), c.expected)
            << c.firstImported << " " << c.secondImported;
        EXPECT_EQ(count("MOD_CU"), 1);
    }
    // A typed row already in the table keeps its value against a held import.
    clsDatiCU dati(*working, ui);
    db::Transaction transaction(*working);
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "3", true));
    transaction.commit();
    EXPECT_EQ(valueOf("MOD_CU", "DB001001"), "2");
}

// RicordaFogli loads one agent's sheet maxima and DA presence into memory. Later writes update
// that memory, so the answers need no further reads until a Delete makes the store go back to the
// table.
TEST_F(FieldStoreTest, AnAgentsSheetsRememberedFollowTheWritesWithoutReadingAgain) {
    clsDatiCU dati(*working, ui);
    // kCf1 has an income sheet 2 but no DA000000 row; kCf2 has DA000000 on sheet 1 but no income
    // sheet. Hence the answers 2/0 and false/true below.
    dati.Addnew(1, 2, cu(kCf1, "DB001001", "1,00"));
    dati.Addnew(1, 1, cu(kCf2, "DA000000", "BIANCHI LUIGI"));
    db::Transaction transaction(*working);
    dati.RicordaFogli(1);
    // Statements counted from here show that the remembered answers, unlike the writes, issue
    // none.
    const qint64 read = working->statementCount();
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf1), 2);
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf2), 0);
    EXPECT_FALSE(dati.PresenteDA(1, kCf1));
    EXPECT_TRUE(dati.PresenteDA(1, kCf2));
    dati.Addnew(1, 5, cu(kCf2, "DC001001", "X"));
    // A DA field on sheet 7 does not raise kCf2's maximum, which stays at 5 from the DC field
    // written just before.
    dati.Addnew(1, 7, cu(kCf2, "DA001001", "X")); // a register field: no income sheet
    dati.Addnew(1, 1, cu(kCf1, "DA000000", "ROSSI MARIO"));
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf2), 5);
    EXPECT_TRUE(dati.PresenteDA(1, kCf1));
    // Nothing read: on the server the three rows are still held, the embedded files took them.
    const bool server = working->dialect().type() == db::BackendType::Postgres;
    // On Postgres the three Addnew rows are still held, so no statement has run yet; on the
    // embedded files each write ran one statement, hence 3.
    EXPECT_EQ(working->statementCount() - read, server ? 0 : 3);
    // Deleting forgets them: the answers come from the table again.
    DeleteSelectionCU sheet;
    sheet.modulo = 5;
    sheet.codFisc = kCf2;
    dati.Delete(1, sheet);
    // Sheet 5 is gone and sheet 7 carries only a register field, so the table answers 0 for kCf2.
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf2), 0);
    EXPECT_EQ(dati.MaxFoglioLD(1, kTipoCU, kCf1), 2);
    transaction.commit();
    EXPECT_TRUE(ui.messages().isEmpty());
}

// RicordaFogli with a payee list remembers only those payees. Questions about any other payee must
// still go to the table instead of being answered as "no sheets".
TEST_F(FieldStoreTest, SheetsRememberedForSomePayeesLeaveTheOthersToTheTable) {
    clsDatiCU dati(*working, ui);
    dati.Addnew(1, 3, cu(kCf1, "AU001001", "A"));
    dati.Addnew(1, 2, cu(kCf2, "AU001001", "B"));
    dati.Addnew(1, 1, cu(kCf2, "DA000000", "BIANCHI LUIGI"));
    db::Transaction transaction(*working);
    dati.RicordaFogli(1, {kCf1});
    EXPECT_EQ(dati.MaxFoglio("AU", 1, kTipoCU, kCf1), 3);
    // Not among those read: answered by the table, not as a payee without sheets.
    EXPECT_EQ(dati.MaxFoglio("AU", 1, kTipoCU, kCf2), 2);
    EXPECT_TRUE(dati.PresenteDA(1, kCf2));
    EXPECT_FALSE(dati.PresenteDA(1, kCf1));
    // A write on sheet 4 for a remembered payee lifts its remembered maximum from 3 to 4.
    dati.Addnew(1, 4, cu(kCf1, "AU001001", "C"));
    EXPECT_EQ(dati.MaxFoglio("AU", 1, kTipoCU, kCf1), 4);
    transaction.commit();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(FieldStoreTest, AQuadroIsEveryFieldCodeBeginningWithItsLetters) {
    // On the server a quadro is read as a range of field codes: the codes next to the range,
    // and quadri whose range would end on a punctuation mark, find what the cut of the first
    // letters finds.
    clsDati dati(*working, ui);
    // Each code goes on its own sheet, numbered 1 to 11 in list order. So BAZ00001 is on sheet 7,
    // the highest sheet among the BA codes, which is the 7 that MaxFoglio must return below.
    const QStringList campi{"BA000000", "BA999999", "BB000001", "B9000001", "AZ000001", "A9000001",
                            "BAZ00001", "ba000001", "B",        "BZ000001", "C0000001"};
    int modulo = 0;
    for (const QString& campo : campi) {
        FieldValue v;
        v.campo = campo;
        v.valore = QStringLiteral("x");
        dati.Addnew(1, ++modulo, v);
    }
    // Init loads the quadro's rows for agent 1 into Recordset. Sorting removes any dependence on
    // the order in which the rows are read.
    const auto read = [&](const QString& quadro) {
        dati.Init(quadro, 1);
        QStringList found;
        for (const FieldRow& row : dati.Recordset())
            found << row.campo;
        found.sort();
        return found;
    };
    // The neighbouring codes BB000001 and B9000001, and the one-letter code "B", must stay out of
    // BA. The lowercase ba000001 must stay out too, since matching is case-sensitive.
    EXPECT_EQ(read("BA"), QStringList({"BA000000", "BA999999", "BAZ00001"}));
    // AZ, A9 and BZ are prefixes whose last character is followed, in character order, by a
    // punctuation mark rather than a letter or digit.
    EXPECT_EQ(read("AZ"), QStringList({"AZ000001"}));
    EXPECT_EQ(read("A9"), QStringList({"A9000001"}));
    EXPECT_EQ(read("BZ"), QStringList({"BZ000001"}));
    EXPECT_EQ(read("ba"), QStringList({"ba000001"}));
    EXPECT_EQ(read("LD"), QStringList());
    EXPECT_EQ(dati.MaxFoglio("BA", 1, QString()), 7);
}

// InitDichiarazione reads the whole return ordered by sheet, then by field code, whatever the CFSI
// value. The only frontispiece rows it takes are those of quadro BA.
TEST_F(FieldStoreTest, AReturnIsReadSheetBySheetAndFieldByFieldWhateverItsFiscalCodes) {
    clsDati dati(*working, ui);
    struct Riga {
        const char* cfsi;
        int modulo;
        const char* tipo;
        const char* campo;
    };
    // Two payees, A and B, share sheet 1 on purpose. B's ST001001 must come before A's ST002001,
    // which shows that the order follows the field code and not the fiscal code. The row of DI,
    // although of type O, must be left out.
    const Riga righe[] = {{"B", 2, "", "ST001001"}, {"A", 1, "", "ST002001"},
                          {"B", 1, "", "ST001001"}, {"", 1, "O", "BA001001"},
                          {"", 1, "O", "DI001001"}, {"A", 1, "", "SV001001"}};
    for (const Riga& r : righe) {
        FieldValue v;
        v.payee = QString::fromLatin1(r.cfsi);
        v.tipo = QString::fromLatin1(r.tipo);
        v.campo = QString::fromLatin1(r.campo);
        v.valore = QStringLiteral("x");
        dati.Addnew(1, r.modulo, v);
    }
    dati.InitDichiarazione(1);
    QStringList letti;
    for (const FieldRow& row : dati.Recordset())
        letti << QStringLiteral("%1 %2").arg(row.modulo).arg(row.campo);
    // The frontispiece's rows only of quadro BA.
    EXPECT_EQ(letti,
              QStringList({"1 BA001001", "1 ST001001", "1 ST002001", "1 SV001001", "2 ST001001"}));
}

// The apostrophe in O'NEILL must be stored as written. Updating with an empty value deletes the
// row instead of storing a blank.
TEST_F(FieldStoreTest, AggiornaCampoReplacesAndAnEmptyValueDeletes) {
    clsDatiCU dati(*working, ui);
    dati.Addnew(1, 1, cu(kCf1, "DA001002", "ROSSI", true));
    dati.AggiornaCampo(1, 1, kTipoCU, "DA001002", "O'NEILL", kCf1);
    EXPECT_EQ(valueOf("MOD_CU", "DA001002"), "O'NEILL");
    dati.AggiornaCampo(1, 1, kTipoCU, "DA001002", "", kCf1);
    EXPECT_EQ(count("MOD_CU"), 0);
}

// Three sheets of kCf1 yield a single entry. The empty payee, the payee that has only AU rows and
// the payee of agent 2 are all excluded from the LD list for agent 1.
TEST_F(FieldStoreTest, ListaCodFiscListsEachPayeeOnceSortedAndSkipsEmptyCodes) {
    clsDatiCU dati(*working, ui);
    for (int sheet : {1, 2, 3})
        dati.NuovoFoglio(1, sheet, cu(kCf1, "DB000000", ""));
    dati.NuovoFoglio(1, 1, cu(kCf2, "DB000000", ""));
    dati.NuovoFoglio(1, 1, cu("", "DB000000", ""));
    dati.NuovoFoglio(1, 1, cu("ZZZZZZ00Z00Z000Z", "AU000000", ""));
    dati.NuovoFoglio(2, 1, cu("AAAAAA00A00A000A", "DB000000", ""));
    EXPECT_EQ(dati.ListaCodFisc("LD", 1), QStringList({kCf2, kCf1}));
    EXPECT_EQ(dati.ListaCodFisc("AU", 1), QStringList({"ZZZZZZ00Z00Z000Z"}));
    EXPECT_EQ(dati.ListaFogliCULD(kCf1, 1), QList<int>({1, 2, 3}));
}

// For certifications, LD excludes register fields (DA). Init returns only DB001001 and MaxFoglioLD
// gives 1, yet MaxFoglio("LD") still counts the DA001002 on sheet 4 and gives 4. The plain clsDati
// keeps both rows.
TEST_F(FieldStoreTest, LdSelectorExcludesTheRegisterSheetOnlyForCertifications) {
    clsDatiCU cuDati(*working, ui);
    cuDati.Addnew(1, 1, cu(kCf1, "DA001001", kCf1));
    cuDati.Addnew(1, 1, cu(kCf1, "DB001001", "1,00"));
    cuDati.Addnew(1, 4, cu(kCf1, "DA001002", "X"));
    cuDati.Init("LD", 1);
    ASSERT_EQ(cuDati.Recordset().size(), 1);
    EXPECT_EQ(cuDati.Recordset()[0].campo, "DB001001");
    EXPECT_EQ(cuDati.MaxFoglioLD(1), 1);
    EXPECT_EQ(cuDati.MaxFoglio("LD", 1), 4);

    clsDati dati(*working, ui);
    FieldValue da;
    da.campo = "DA001001";
    da.valore = "X";
    dati.Addnew(1, 1, da);
    da.campo = "DB001001";
    dati.Addnew(1, 1, da);
    dati.Init("LD", 1);
    EXPECT_EQ(dati.Recordset().size(), 2);
}

// Every maximum answers 0 on empty tables, and no error message is shown.
TEST_F(FieldStoreTest, MaximaAnswerZeroWithoutRows) {
    clsDati dati(*working, ui);
    EXPECT_EQ(dati.MaxFoglio("ST", 1), 0);
    EXPECT_EQ(dati.MaxFoglioSTSV("ST", 1), 0);
    EXPECT_EQ(dati.MaxRigaSTSV("ST", 1, 1), 0);
    EXPECT_EQ(dati.MaxFoglioAnnoPrec("SX", 1, *working), 0);
    clsDatiCU cuDati(*working, ui);
    EXPECT_EQ(cuDati.MaxFoglio("AU", 1), 0);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Inserted directly with a NULL Tipo. ListaFogli reports its sheet 3, while MaxFoglio and Init see
// no row.
TEST_F(FieldStoreTest, NullTipoIsFoundByListaFogliButNotByInitOrMaxFoglio) {
    working->execute(
        "INSERT INTO MOD_770 (Anno, CodErogante, CFSI, Modulo, Bis, Tipo, Campo, Valore, "
        "Importa) VALUES (2017, 1, '', 3, 0, NULL, 'SF001001', 'X', 0)");
    clsDati dati(*working, ui);
    EXPECT_EQ(dati.ListaFogli("SF", 1), QList<int>({3}));
    EXPECT_EQ(dati.MaxFoglio("SF", 1), 0);
    dati.Init("SF", 1);
    EXPECT_TRUE(dati.Recordset().isEmpty());
}

TEST_F(FieldStoreTest, STSVMaximaFollowTheFrontispieceFiscalCode) {
    // The general connection is passed because the frontispiece write consults the formats table.
    clsDati dati(*working, ui, general.get());
    FieldValue front;
    front.tipo = "O";
    front.campo = "BA001200";
    front.valore = "01234567890";
    // The frontispiece fiscal code of agent 7 is what the STSV maxima compare payees against.
    dati.AddnewRecB(7, front);
    FieldValue row;
    row.campo = "ST005001";
    row.valore = "1";
    row.bis = 5;
    row.payee = "01234567890";
    dati.Addnew(7, 2, row);
    row.campo = "ST009001";
    row.bis = 9;
    row.payee = "";
    dati.Addnew(7, 4, row);
    // By default only rows whose payee equals the frontispiece code count, giving sheet 2. With
    // the last argument true the row with an empty payee counts too, giving sheet 4. MaxRigaSTSV
    // on sheet 2 returns that row's bis, 5.
    EXPECT_EQ(dati.MaxFoglioSTSV("ST", 7), 2);
    EXPECT_EQ(dati.MaxFoglioSTSV("ST", 7, {}, true), 4);
    EXPECT_EQ(dati.MaxRigaSTSV("ST", 7, 2), 5);
}

// A delete with importa removes only kCf1's imported LD rows, so the typed DB002001 survives.
TEST_F(FieldStoreTest, DeleteWithImportaKeepsTheUsersRows) {
    clsDatiCU dati(*working, ui);
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "1,00", true));
    dati.Addnew(1, 1, cu(kCf1, "DB002001", "2,00", false));
    DeleteSelectionCU imported;
    imported.noBis = true;
    imported.importa = true;
    imported.quadro = "LD";
    imported.codFisc = kCf1;
    dati.Delete(1, imported);
    EXPECT_EQ(count("MOD_CU"), 1);
    EXPECT_EQ(valueOf("MOD_CU", "DB002001"), "2,00");
}

// Moving sheet 1 to 2 and row 5 to 7 rewrites ST005001A into ST007001A. The digits after the two
// quadro letters change and the suffix is kept; Modulo becomes 2 and Bis becomes 7.
TEST_F(FieldStoreTest, RinumeraRewritesTheRowDigitsOfTheFieldCode) {
    clsDati dati(*working, ui);
    FieldValue v;
    v.campo = "ST005001A";
    v.valore = "X";
    v.bis = 5;
    dati.Addnew(1, 1, v);
    dati.Rinumera("ST", 1, 1, 2, {}, 5, 7, true);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(
        working->scalar("SELECT Campo || '/' || Modulo || '/' || Bis FROM MOD_770").toString(),
        "ST007001A/2/7");
}

TEST_F(FieldStoreTest, AParameterCannotChangeTheStatementAndAFailureIsReported) {
    clsDatiCU dati(*working, ui);
    dati.Addnew(1, 1, cu(kCf1, "DB001001", "1,00"));
    const QString hostile = "x' OR '1'='1";
    // The quoted text in the selection's last member must act as a plain value. It matches no row
    // and causes no failure, instead of widening the filter.
    dati.Init("LD", 1, SelectionCU{kTipoCU, 0, 0, {}, {}, hostile});
    EXPECT_TRUE(dati.Recordset().isEmpty());
    EXPECT_FALSE(dati.failed());

    // An ordering that carries a second statement is refused. Init sets failed(), shows exactly
    // one message with error 5, and the table keeps its row.
    dati.Init("LD", 1, SelectionCU{kTipoCU, 0, 0, {}, "Modulo; DROP TABLE MOD_CU", {}});
    EXPECT_TRUE(dati.failed());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(
        ui.messages()[0].text.startsWith("Error 5 (Ordinamento non valido) in procedure Init "
                                         "of Modulo di classe clsDatiCU"));
    EXPECT_EQ(count("MOD_CU"), 1);
}

// After a sheet is deleted, RinumeraRecordElimina moves each later sheet of the same payee down by
// one. Sheets 2, 3 and 4 become 1, 2 and 3 with their values, and the other payee's sheet 3 stays
// where it is.
TEST_F(FieldStoreTest, DeletingASheetMovesTheLaterSheetsDownWhateverTheirOrder) {
    clsDatiCU dati(*working, ui);
    // Written from the last sheet to the first, so that the rows are not read in sheet order.
    for (int sheet : {4, 3, 2, 1})
        dati.Addnew(1, sheet, cu(kCf1, "DB001001", QString::number(sheet)));
    dati.Addnew(1, 3, cu(kCf2, "DB001001", "other payee"));
    DeleteSelectionCU sheetOne;
    sheetOne.modulo = 1;
    sheetOne.noBis = true;
    sheetOne.codFisc = kCf1;
    dati.Delete(1, sheetOne);
    EXPECT_TRUE(dati.RinumeraRecordElimina(1, "DB", 1, kCf1));
    EXPECT_TRUE(ui.messages().isEmpty());
    QSqlQuery q = working->query(
        "SELECT Modulo, Valore FROM MOD_CU WHERE CodFisc = ? ORDER BY Modulo", {kCf1});
    QStringList sheets;
    while (q.next())
        sheets << q.value(0).toString() + "=" + q.value(1).toString();
    EXPECT_EQ(sheets, QStringList({"1=2", "2=3", "3=4"}));
    EXPECT_EQ(dati.ListaFogliCULD(kCf2, 1), QList<int>({3}));
}
