// Quadri ST and SV from F24 lines: placement across sheets and sections, the line rules and
// the repeatability of the imports.
#include "F24Fixture.h"

#include "store/clsDatiCU.h"

namespace {

// Helpers that open 2016 periods and build their YYYYMM texts.
class ImportaSTSVTest : public F24Fixture {
protected:
    // Opens one 2016 period per month through the fixture's modulo; mesi(1, 12) gives 201601 to
    // 201612.
    void mesi(int from, int to) {
        for (int m = from; m <= to; ++m)
            modulo(QStringLiteral("2016%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // Month as YYYYMM of 2016: peri(3) is "201603".
    static QString peri(int month) {
        return QStringLiteral("2016%1").arg(month, 2, 10, QLatin1Char('0'));
    }
};

struct Field {
    int modulo;
    const char* campo;
    const char* valore; // "-": no row
};

// Checks each field through read; "-" expects no row.
void expectFields(F24Fixture* fixture, std::initializer_list<Field> fields,
                  const std::function<QString(int, const QString&)>& read) {
    Q_UNUSED(fixture);
    for (const Field& f : fields)
        EXPECT_EQ(read(f.modulo, QString::fromLatin1(f.campo)), QString::fromUtf8(f.valore))
            << f.modulo << " " << f.campo;
}

TEST_F(ImportaSTSVTest, SectionIRowsAcrossSheetsAndTheLineRules) {
    frontespizio();
    mesi(1, 12);
    modulo(QStringLiteral("201701"));
    // 100.005 is rounded to 100,01 in ST002002.
    erario({peri(1), "1001", "2016", "100.005", "100"});
    erario({peri(1), "1001", "2016", "50", "50"}); // the same month and code: own row
    erario({QStringLiteral("201701"), "1712", "2017", "40", "40"}); // paid in January 2017
    erario({peri(2), "1001", "2014", "10", "10"});                  // another year: skipped
    erario({peri(2), "1004", "002016", "20", "20", "20"});          // offset by credits: empty row
    erario({peri(3), "1038", "2016", "30", "30"}); // no self-employment certificates
    erario({peri(4), "9999", "2016", "30", "30"}); // not in the list
    erario({peri(5), "1655", "2016", "0", "5"});
    erario({peri(6), "1632", "2016", "0", "7"}); // not in the list either
    for (int m = 7; m <= 12; ++m)
        erario({peri(m), "1001", "2016", "10", "0", "0", m == 7 ? 1 : 0});
    erario({peri(12), "1002", "2016", "1", "1"});
    erario({peri(12), "1004", "2016", "1", "1"}); // the thirteenth row
    // A line with only agent and period must be skipped without an error.
    working->execute(QStringLiteral("INSERT INTO F_F24Erario (CodErogante, PERI) VALUES (?, ?)"),
                     {kErogante, peri(8)}); // null code and amounts

    ASSERT_TRUE(importazioni.ImportaST(kErogante));
    EXPECT_TRUE(ui.messages().isEmpty());
    auto read = [this](int m, const QString& c) { return valore(m, c); };
    expectFields(
        this,
        {{1, "ST001001", "01234567897"}, // sheet headers
         {2, "ST001001", "01234567897"}, {1, "ST002001", "012016"},     {1, "ST002001A", "01"},
         {1, "ST002001B", "2016"},       {1, "ST002002", "100,01"},     {1, "ST002007", "100,00"},
         {1, "ST002011", "1001"},        {1, "ST002014", "16/02/2016"}, {1, "ST003002", "50,00"},
         {1, "ST004001", "122016"},                            // 1712 goes to December
         {1, "ST004011", "1712"},        {1, "ST005001", "-"}, // the credit line's row stays empty
         {1, "ST005011", "-"},           {1, "ST006011", "1655"},       {1, "ST006002", "5,00"},
         {1, "ST007011", "1001"},        {1, "ST007009", "/"}, // late payment
         {1, "ST007014", "-"},                                 // nothing paid: no date
         {1, "ST012011", "1001"},        {1, "ST013001", "122016"},     {1, "ST013011", "1002"},
         {2, "ST002011", "1004"},        {2, "ST003011", "-"}},
        read);
    // None of the skipped codes appears anywhere.
    EXPECT_EQ(working
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Valore = "
                                          "'1038' OR Valore = '9999' OR Valore = '1632'"))
                  .toInt(),
              0);
    // Every ST row of the agent carries the same payee code.
    EXPECT_EQ(working
                  ->scalar(QStringLiteral("SELECT COUNT(DISTINCT CFSI) FROM MOD_770 WHERE ") +
                           working->dialect().left(QStringLiteral("Campo"), 2) +
                           QStringLiteral(" = 'ST'"))
                  .toInt(),
              1);

    // Repeating the import gives the same rows.
    const int before = righe(QStringLiteral("ST"));
    ASSERT_TRUE(importazioni.ImportaST(kErogante));
    EXPECT_EQ(righe(QStringLiteral("ST")), before);
    EXPECT_EQ(valore(2, QStringLiteral("ST002011")), "1004");
}

// 1038 is taken only with a CU certificate, here one AU field. Without a frontispiece there is no
// CFSI, so the header stays unwritten.
TEST_F(ImportaSTSVTest, SelfEmploymentCodesNeedCertificates) {
    mesi(1, 1);
    erario({peri(1), "1038", "2016", "30", "30"});
    // Zero withholdings: no row.
    erario({peri(1), "1040", "2016", "0", "30"}); // no withholdings
    store::clsDatiCU cu(*working, ui);
    store::FieldValue au;
    au.tipo = store::kTipoCU;
    au.campo = QStringLiteral("AU001001");
    au.valore = QStringLiteral("X");
    au.payee = QStringLiteral("RSSMRA80A01H501U");
    cu.Addnew(kErogante, 1, au);
    ASSERT_TRUE(importazioni.ImportaST(kErogante));
    EXPECT_EQ(valore(1, QStringLiteral("ST002011")), "1038");
    EXPECT_EQ(valore(1, QStringLiteral("ST003011")), "-");
    EXPECT_EQ(valore(1, QStringLiteral("ST001001")), "-"); // no CFSI: no header
}

// A hand-typed row on sheet 1 makes the import start on sheet 2. A second run still writes sheet 2
// and leaves sheet 3 empty, so the earlier imported rows do not push the next run further.
TEST_F(ImportaSTSVTest, TypedRowsSurviveAndTheImportStartsOnTheNextSheet) {
    frontespizio();
    mesi(1, 1);
    erario({peri(1), "1001", "2016", "10", "10"});
    store::clsDati dati(*working, ui);
    store::FieldValue typed;
    typed.bis = 5;
    typed.campo = QStringLiteral("ST005011");
    typed.valore = QStringLiteral("1001");
    typed.payee = kCfsi;
    dati.Addnew(kErogante, 1, typed);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(importazioni.ImportaST(kErogante));
        EXPECT_EQ(valore(1, QStringLiteral("ST005011")), "1001");
        EXPECT_EQ(valore(2, QStringLiteral("ST002011")), "1001");
        EXPECT_EQ(valore(3, QStringLiteral("ST002011")), "-") << "run " << run;
    }
}

// Section II starts at row 14. Regioni lines sort by period and then by code, and the thirteenth
// fills row 14 of sheet 2. From the Corrente database's January 2017 lines only 1713 is taken,
// placed as December 2016 in section I.
TEST_F(ImportaSTSVTest, SectionIIAndTheCurrentPayrollPass) {
    frontespizio();
    mesi(1, 12);
    erario({peri(1), "1001", "2016", "10", "10"});
    // The last value, 08, ends up in column 013 of the row.
    linea(QStringLiteral("F_F24Regioni"), {peri(1), "3802", "2016", "10", "10", "0", 0, "08"});
    // This line's year is 2015, so its row has no S in column 010.
    linea(QStringLiteral("F_F24Regioni"), {peri(2), "3802", "2015", "5", "5", "0", 0, "08"});
    linea(QStringLiteral("F_F24Regioni"), {peri(3), "3802", "2016", "3", "3", "3", 0, "08"});
    for (int m = 1; m <= 11; ++m) // with the two above, the thirteenth opens sheet 2
        linea(QStringLiteral("F_F24Regioni"), {peri(m), "3803", "2016", "1", "0"});
    modulo(QStringLiteral("201701"), db::names::Corrente);
    erario({QStringLiteral("201701"), "1713", "2017", "8", "8"}, db::names::Corrente);
    erario({QStringLiteral("201701"), "1013", "2017", "9", "9"}, db::names::Corrente);
    erario({QStringLiteral("201701"), "1001", "2016", "9", "9"}, db::names::Corrente);

    ASSERT_TRUE(importazioni.ImportaST(kErogante));
    EXPECT_TRUE(ui.messages().isEmpty());
    auto read = [this](int m, const QString& c) { return valore(m, c); };
    expectFields(this,
                 {{1, "ST002011", "1001"},
                  {1, "ST003001", "122016"}, // 1713 of January 2017 continues section I
                  {1, "ST003011", "1713"},
                  {1, "ST003002", "8,00"},
                  {1, "ST004011", "-"}, // 1013 of 2017 and 1001 are not taken
                  {1, "ST014001", "012016"},
                  {1, "ST014010", "S"},
                  {1, "ST014013", "08"},
                  {1, "ST015011", "3803"}, // January's 3803 sorts before February's 3802
                  {1, "ST016010", "-"},    // 3802 of 2015
                  {2, "ST014011", "3803"},
                  {2, "ST015011", "-"}},
                 read);
}

// Lines of the same month and code add up: 10 + 10,5 = 20,50, while a line with zero withholdings
// is not added. The 2014 line keeps row 4 empty, so May's line lands in row 5.
TEST_F(ImportaSTSVTest, SvSumsLinesOfTheSameGroup) {
    frontespizio();
    mesi(1, 5);
    const QString comuni = QStringLiteral("F_F24Comuni");
    linea(comuni, {peri(1), "3848", "2016", "10", "10"});
    linea(comuni, {peri(1), "3848", "2016", "10.5", "10.5"});
    linea(comuni, {peri(1), "3848", "2016", "0", "99"}); // no withholdings: not summed
    // The late flag gives "/" in column 009, with no S and no date.
    linea(comuni, {peri(2), "3847", "2015", "5", "0", "0", 1});
    linea(comuni, {peri(3), "1001", "2016", "5", "5"}); // not an SV code: no row
    linea(comuni, {peri(4), "3848", "2014", "7", "7"}); // takes its row, writes nothing
    linea(comuni, {peri(5), "3848", "2016", "4", "4"});
    ASSERT_TRUE(importazioni.ImportaSV(kErogante));
    auto read = [this](int m, const QString& c) { return valore(m, c); };
    expectFields(this,
                 {{1, "SV001001", "01234567897"},
                  {1, "SV002002", "20,50"},
                  {1, "SV002007", "20,50"},
                  {1, "SV002010", "S"},
                  {1, "SV002014", "16/02/2016"},
                  {1, "SV003011", "3847"},
                  {1, "SV003009", "/"},
                  {1, "SV003010", "-"},
                  {1, "SV003014", "-"},
                  {1, "SV004011", "-"},
                  {1, "SV005011", "3848"},
                  {1, "SV005001", "052016"}},
                 read);
    // A repeated SV import gives the same rows.
    const int before = righe(QStringLiteral("SV"));
    ASSERT_TRUE(importazioni.ImportaSV(kErogante));
    EXPECT_EQ(righe(QStringLiteral("SV")), before);
}

// A non-numeric amount makes the second import fail. It reports its procedure and leaves the first
// import's rows as they were.
TEST_F(ImportaSTSVTest, AFailingImportKeepsTheEarlierRows) {
    // Skipped on PostgreSQL, where the insert itself already refuses the amount.
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "the server refuses a non-numeric amount already";
    frontespizio();
    mesi(1, 2);
    erario({peri(1), "1001", "2016", "10", "10"});
    ASSERT_TRUE(importazioni.ImportaST(kErogante));
    const int before = righe(QStringLiteral("ST"));
    erario({peri(2), "1001", "2016", "dieci", "10"});
    EXPECT_FALSE(importazioni.ImportaST(kErogante));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(
        QStringLiteral("in procedure ImportaST of Modulo astImportazioni")));
    EXPECT_EQ(righe(QStringLiteral("ST")), before);
    EXPECT_EQ(valore(1, QStringLiteral("ST002011")), "1001");
}

} // namespace
