/*
 * Tests ValueEncoder, which turns a stored field text and its format code into slot pieces for the
 * CU or 770 file, along with decodeValue, dateForFile and the amount options. Every format case
 * runs against both file kinds. render flattens the pieces into one string, so a single expected
 * text covers piece count, text and alignment. An empty expected text means no pieces: the field
 * is left out.
 */
#include "telematico/ValueEncoder.h"

#include <gtest/gtest.h>

using namespace telematico;

namespace {

struct Case {
    const char* formato;
    const char* valore;
    const char* cu;   // "" = left out; pieces joined by "|"; ">" marks right alignment
    const char* m770; // the same for the 770 file
};

// For example, a right-aligned "ABC" followed by "+D" renders as ">ABC|+D".
QString render(const QList<SlotText>& pieces) {
    QStringList parts;
    for (const SlotText& piece : pieces)
        parts << (piece.rightAligned ? QStringLiteral(">") : QString()) + piece.text;
    return parts.join(QLatin1Char('|'));
}

} // namespace

TEST(ValueEncoderTest, EncodesEachOutputFormat) {
    // The kinds differ only for NU: "12" gives ">12" for CU but ">12,00" for 770. Zero, unreadable
    // or invalid values give no pieces, as do an unknown or empty format. N3 passes "abc" through
    // unchanged. D6 turns "201612" into "122016". CR LF inside AN text becomes two spaces.
    const Case cases[] = {
        {"NP", "1.234,56", ">1234,56", ">1234,56"},
        {"VP", "1.234,5", ">1234,50", ">1234,50"},
        {"NP", "0,00", "", ""},
        {"NP", "0,004", "", ""},
        {"NP", "abc", "", ""},
        {"NP", "", "", ""},
        {"NP", "-12,5", ">-12,50", ">-12,50"},
        {"NU", "12", ">12", ">12,00"},
        {"NU", " 0 ", "", ""},
        {"NU", "x", "", ""},
        {"CF", " rssmra80a01h501u ", "rssmra80a01h501u", "rssmra80a01h501u"},
        {"CB", "/", ">1", ">1"},
        {"CB", "X", "", ""},
        {"CB", "1", "", ""},
        {"N1", "7", ">7", ">7"},
        {"N2", "5", ">05", ">05"},
        {"N12", "123", ">000000000123", ">000000000123"},
        {"N4", "16", ">0016", ">0016"},
        {"DA", "2016", ">2016", ">2016"},
        {"N3", "abc", ">abc", ">abc"},
        {"PC", "12,5", ">12,500", ">12,500"},
        {"QU", "0,1", ">0,10000", ">0,10000"},
        {"PR", "RM", "RM", "RM"},
        {"D6", "201612", ">122016", ">122016"},
        {"DT", "31/12/2016", ">31122016", ">31122016"},
        {"DT", "2016/13/45", "", ""},
        {"DT", "31/02/2016", "", ""},
        {"D4", "05/03", ">0503", ">0503"},
        {"D4", "31/02", "", ""},
        {"AN", "ROSSI", "ROSSI", "ROSSI"},
        {"AN", "", "", ""},
        {"AN", "line one\r\nline", "line one  line", "line one  line"},
        {"XX", "1", "", ""},
        {"", "1", "", ""},
    };
    // Both encoders are built once and reused across every case.
    const ValueEncoder cu(FileKind::CU);
    const ValueEncoder m770(FileKind::M770);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.valore);
        EXPECT_EQ(render(cu.encode(QString::fromUtf8(c.valore), QString::fromUtf8(c.formato))),
                  QString::fromUtf8(c.cu));
        EXPECT_EQ(render(m770.encode(QString::fromUtf8(c.valore), QString::fromUtf8(c.formato))),
                  QString::fromUtf8(c.m770));
    }
}

TEST(ValueEncoderTest, LongCuTextsContinueInSlotsOfFifteenCharacters) {
    // For CU, the 40 characters split into 16, then '+' plus 15, then '+' plus 9. The 770 encoder
    // keeps only the first 16 characters.
    const QString forty = QStringLiteral("ABCDEFGHIJKLMNOP0123456789abcdeQRSTUVWXY");
    ASSERT_EQ(forty.size(), 40);
    const auto pieces = ValueEncoder(FileKind::CU).encode(forty, QStringLiteral("AN"));
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].text, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(pieces[1].text, QStringLiteral("+0123456789abcde"));
    EXPECT_EQ(pieces[2].text, QStringLiteral("+QRSTUVWXY"));
    const auto one = ValueEncoder(FileKind::M770).encode(forty, QStringLiteral("AN"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].text, QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// Troncati drops the decimals: 1234.56 gives 1234 and -1234.56 gives -1235. NonTroncati with no
// separator writes cents, so 1234.56 gives 123456. The two exact halves 0.125 and 0.135 round to
// 12 and 14. Punto writes two decimals, so 1234.5 gives 1234.50.
TEST(ValueEncoderTest, CuAmountOptions) {
    using V = AmountOptions::Valori;
    using S = AmountOptions::Separatore;
    struct Option {
        V valori;
        S separatore;
        const char* value;
        const char* expected;
    } cases[] = {
        {V::Troncati, S::Virgola, "1234.56", "1234"},
        {V::Troncati, S::Nessuno, "-1234.56", "-1235"},
        {V::NonTroncati, S::Nessuno, "1234.56", "123456"},
        {V::NonTroncati, S::Nessuno, "0.125", "12"},
        {V::NonTroncati, S::Nessuno, "0.135", "14"},
        {V::NonTroncati, S::Virgola, "1234.56", "1234,56"},
        {V::NonTroncati, S::Punto, "1234.56", "1234.56"},
        {V::NonTroncati, S::Punto, "1234.5", "1234.50"},
    };
    for (const Option& c : cases) {
        SCOPED_TRACE(c.value);
        const ValueEncoder encoder(FileKind::CU, {c.valori, c.separatore});
        // The case values use a point as decimal mark. The parse result is dereferenced, so each
        // value must parse.
        EXPECT_EQ(encoder.formatAmount(*parseStoredNumber(QString::fromUtf8(c.value))),
                  QString::fromUtf8(c.expected));
    }
    // The 770 encoder, built without options, writes this amount as 1234,50: a comma and two
    // decimals.
    EXPECT_EQ(ValueEncoder(FileKind::M770).formatAmount(base::Importo(12345, 1)),
              QStringLiteral("1234,50"));
    // A truncated amount below one is a zero amount: the field is left out.
    EXPECT_TRUE(ValueEncoder(FileKind::CU, {V::Troncati, S::Virgola})
                    .encode(QStringLiteral("0,99"), QStringLiteral("NP"))
                    .isEmpty());
}

// decodeValue reverses a slot. It trims the padding and turns 31122016 back into 31/12/2016, and
// CB "1" back into "/". An impossible date or a CB "0" reads back as empty.
TEST(ValueEncoderTest, ReadsSlotValuesBack) {
    struct Back {
        const char* slot;
        const char* formato;
        const char* stored;
    } cases[] = {
        {"        31122016", "DT", "31/12/2016"}, {"        31132016", "DT", ""},
        {"               1", "CB", "/"},          {"               0", "CB", ""},
        {"            0503", "D4", "05/03"},      {"            3102", "D4", ""},
        {"ROSSI           ", "AN", "ROSSI"},      {"         1234,56", "NP", "1234,56"},
    };
    for (const Back& c : cases)
        EXPECT_EQ(decodeValue(QString::fromUtf8(c.slot), QString::fromUtf8(c.formato)),
                  QString::fromUtf8(c.stored))
            << c.slot;
    // Text that is not a date gives as many zeros as the width asked for, eight here.
    EXPECT_EQ(dateForFile(QStringLiteral("nodate"), 8), QStringLiteral("00000000"));
}
