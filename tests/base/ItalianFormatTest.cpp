/*
 * Checks the number parsers and formatters: parseItalianNumber reads comma decimals with dot
 * thousands, parseDatabaseNumber reads dot decimals with an optional exponent, parseNumberText
 * picks one of the two by the separators present, and formatMask, toItalianAmount and
 * formatImporto write Italian text. Parsed results are compared through toPlainString, so the kept
 * scale is checked too, and the formatters and parsers are checked not to follow the process
 * locale.
 */
#include "base/ItalianFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace base;

namespace {

// A parse case: `expected` is the plain form of the result, or nullptr for a rejection.
struct ParseCase {
    const char* text;
    const char* expected;
};

void expectParses(std::optional<Importo> (*parse)(const QString&), const ParseCase& c) {
    const std::optional<Importo> result = parse(QString::fromUtf8(c.text));
    if (c.expected == nullptr) {
        // The message dereferences result, but gtest evaluates it only when the expectation fails,
        // which is when a value is present.
        EXPECT_FALSE(result.has_value()) << '"' << c.text << "\" gave " << *result;
    } else {
        // ASSERT returns before the dereference below when nothing was parsed.
        ASSERT_TRUE(result.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(result->toPlainString(), c.expected) << '"' << c.text << '"';
    }
}

const Int128 int128Max = static_cast<Int128>(~UInt128(0) >> 1);

} // namespace

TEST(ItalianFormat, ParsesItalianNumbersKeepingTheTypedScale) {
    // Dots must split the integer part into groups of exactly three digits, so "1.2345" and
    // "0.123" fail; up to 18 decimals are kept and 19 are rejected rather than rounded, and "-0"
    // gives a zero with no sign.
    const ParseCase cases[] = {
        {"1.234,56", "1234.56"},
        {"-12", "-12"},
        {"0,1", "0.1"},
        {"0,10", "0.10"},
        {"1234,5", "1234.5"},
        {"  12,00 ", "12.00"},
        {"\t-3,5\n", "-3.5"},
        {"+5", "5"},
        {"-0", "0"},
        {"-0,00", "0.00"},
        {"007", "7"},
        {"1.234", "1234"},
        {"12.345.678,9", "12345678.9"},
        {"999.999.999.999.999.999.999,99", "999999999999999999999.99"},
        {",5", "0.5"},
        {"-,5", "-0.5"},
        {"5,", "5"},
        {"0,123456789012345678", "0.123456789012345678"},
        {"170141183460469231731687303715884105727", "170141183460469231731687303715884105727"},
        // Rejected: not numbers, misplaced separators, more than one sign or comma.
        {"", nullptr},
        {"   ", nullptr},
        {"abc", nullptr},
        {"12a", nullptr},
        {"1,2,3", nullptr},
        {"1.23,4", nullptr},
        {"1234.567", nullptr},
        {"1.2345", nullptr},
        {"0.123", nullptr},
        {"1..234", nullptr},
        {".234", nullptr},
        {"1.234.", nullptr},
        {"1,234.5", nullptr},
        {"-", nullptr},
        {"+", nullptr},
        {",", nullptr},
        {"+-5", nullptr},
        {"- 5", nullptr},
        {"5-", nullptr},
        {"1 234", nullptr},
        {"1e3", nullptr},
        {"\u0661\u0662", nullptr},                            // Arabic-Indic digits
        {"0,1234567890123456789", nullptr},                   // 19 decimals
        {"170141183460469231731687303715884105728", nullptr}, // beyond 128 bits
    };
    for (const ParseCase& c : cases)
        expectParses(parseItalianNumber, c);
}

TEST(ItalianFormat, ParsesDatabaseNumbersExactly) {
    // Here the dot is the decimal point and an exponent moves it: "1.5E+2" is 150 and "123e-18" is
    // 0.000000000000000123. Results needing more than 18 decimals or more than 128 bits are
    // rejected, while trailing zeros beyond 18 decimals are dropped.
    const ParseCase cases[] = {
        {"1234.56", "1234.56"},
        {"-0.5", "-0.5"},
        {"12", "12"},
        {"+3", "3"},
        {" 7 ", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"0.10", "0.10"},
        {"1.5E+2", "150"},
        {"1e3", "1000"},
        {"1e-3", "0.001"},
        {"-1.25e1", "-12.5"},
        {"1.0e+20", "100000000000000000000"},
        {"1e00003", "1000"},
        {"0.1", "0.1"}, // what a double would turn into 0.1000000000000000055...
        {"0.100000000000000000000", "0.100000000000000000"},
        {"123e-18", "0.000000000000000123"},
        {"", nullptr},
        {"abc", nullptr},
        {"1,5", nullptr},
        {"1.234.567", nullptr},
        {"1.5.2", nullptr},
        {"--1", nullptr},
        {".", nullptr},
        {"inf", nullptr},
        {"nan", nullptr},
        {"0x10", nullptr},
        {"1e", nullptr},
        {"e5", nullptr},
        {"1e+", nullptr},
        {"1e1.5", nullptr},
        {"1e99999", nullptr},
        {"1e40", nullptr},  // beyond 128 bits
        {"1e-19", nullptr}, // beyond 18 decimals
        {"1.5 E2", nullptr},
    };
    for (const ParseCase& c : cases)
        expectParses(parseDatabaseNumber, c);
}

TEST(ItalianFormat, DecidesTheFormOfAnUnknownText) {
    // A comma or more than one dot means Italian; a single dot is read as a decimal point, so
    // "1.234" is 1.234 and not 1234.
    const ParseCase cases[] = {
        {"1.234,5", "1234.5"},    // comma: Italian
        {"1,5", "1.5"},           // comma: Italian
        {"1.234.567", "1234567"}, // several dots: Italian thousands
        {"1.234", "1.234"},       // one dot: a database number
        {"1.5E+2", "150"},        // one dot: a database number
        {"12", "12"},
        {"1.234.56", nullptr},
        {"x", nullptr},
    };
    for (const ParseCase& c : cases)
        expectParses(parseNumberText, c);
}

TEST(ItalianFormat, ReadsANonNumberAsZero) {
    EXPECT_EQ(fromItalianOrZero("abc"), Importo(0));
    EXPECT_EQ(fromItalianOrZero(""), Importo(0));
    // With one dot followed by a single digit, "1.5" is not a valid Italian number, so it reads as
    // zero.
    EXPECT_EQ(fromItalianOrZero("1.5"), Importo(0));
    EXPECT_EQ(fromItalianOrZero("1.234,5").toPlainString(), "1234.5");
}

TEST(ItalianFormat, FormatsWithMasks) {
    struct Case {
        const char* value;
        const char* mask;
        const char* expected;
    };
    // A 19-zero mask pads to 19 digits, and a wider value keeps all its digits.
    const QByteArray nineteenZeros(19, '0');
    // Values are accepted in either form: "1234.5" and "1.234,5" both give "1.234,50". Rounding is
    // half away from zero, so "-0,005" gives "-0,01", while "-0.004" rounds to zero and loses its
    // sign.
    const Case cases[] = {
        {"1234.5", "#,##0.00", "1.234,50"},
        {"1.234,5", "#,##0.00", "1.234,50"},
        {"-1234567,891", "#,##0.00", "-1.234.567,89"},
        {"999,995", "#,##0.00", "1.000,00"},
        {"-0.004", "#,##0.00", "0,00"},
        {"-0,005", "#,##0.00", "-0,01"},
        {"0", "#,##0.00", "0,00"},
        {"0,5", "#,##0.00", "0,50"},
        {"1234567.5", "#,##0", "1.234.568"},
        {"1.234.567", "#,##0", "1.234.567"},
        {"-0,4", "#,##0", "0"},
        {"100", "#,##0", "100"},
        {"1000", "#,##0", "1.000"},
        {"1234.5", "##0.00", "1234,50"},
        {"12345", "00", "12345"},
        {"7", "000", "007"},
        {"-7", "000", "-007"},
        {"-0", "00", "00"},
        {"0,5", "0000", "0001"},
        {"123", "00000000", "00000123"},
        {"2,5", "0", "3"},
        {"-2,5", "0", "-3"},
        {"1,23456", "0.000", "1,235"},
        {"-1,23449", "0.000", "-1,234"},
        {"1.234", "0.000", "1,234"},
        {"12", "0.00000", "12,00000"},
        {"1.5E+2", "0", "150"},
        {"1", nineteenZeros.constData(), "0000000000000000001"},
        {"12345678901234567890123", nineteenZeros.constData(), "12345678901234567890123"},
        {"-1", nineteenZeros.constData(), "-0000000000000000001"},
        {"1,5", "0.##", "1,5"},
        {"1", "0.##", "1"},
        {"1,234", "0.0#", "1,23"},
        {"1,2", "0.0#", "1,2"},
        // Not numbers, and masks this code does not know: returned as given.
        {"abc", "#,##0.00", "abc"},
        {"", "0", ""},
        {"  ", "0", "  "},
        {"12/05/2016", "0000", "12/05/2016"},
        {"1,2,3", "#,##0", "1,2,3"},
        {"12,5", "", "12,5"},
        {"12.5", "\u20AC 0.00", "12.5"},
        {"12,5", "0.00.0", "12,5"},
    };
    // In "0.##" and "0.0#" a "#" decimal is written only when it is not a trailing zero, so 1
    // gives "1", and 1,234 under "0.0#" rounds to "1,23".
    for (const Case& c : cases)
        EXPECT_EQ(formatMask(QString::fromUtf8(c.value), QString::fromUtf8(c.mask)), c.expected)
            << c.value << " with " << c.mask;
}

TEST(ItalianFormat, FormatsAmounts) {
    // toItalianAmount writes two decimals with dot thousands; -0.004 rounds to "0,00" with no
    // sign.
    EXPECT_EQ(toItalianAmount(Importo(Int128(123450), 2)), "1.234,50");
    EXPECT_EQ(toItalianAmount(Importo(-5)), "-5,00");
    EXPECT_EQ(toItalianAmount(Importo(Int128(-4), 3)), "0,00");
    EXPECT_EQ(toItalianAmount(Importo(int128Max, 0)),
              "170.141.183.460.469.231.731.687.303.715.884.105.727,00");
    // The mask "0.00000" writes no thousands separators, and an empty mask keeps the value's own
    // scale, giving "-1234,5".
    EXPECT_EQ(formatImporto(Importo(int128Max, 0), "0.00000"),
              "170141183460469231731687303715884105727,00000");
    EXPECT_EQ(formatImporto(Importo(Int128(-12345), 1), ""), "-1234,5");
    // A mask with 25 decimals, more than an Importo's 18, is padded with zeros.
    EXPECT_EQ(formatImporto(Importo(Int128(15), 1), "0." + QString(25, u'0')),
              "1," + QString("5") + QString(24, u'0'));
}

TEST(ItalianFormat, IgnoresTheProcessLocale) {
    // The process default locale is switched for each case and restored at the end so later tests
    // keep theirs.
    const QLocale original;
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany),
                               QLocale(QLocale::Arabic, QLocale::Egypt)};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        EXPECT_EQ(formatMask("1234567.891", "#,##0.00"), "1.234.567,89")
            << locale.name().toStdString();
        EXPECT_EQ(formatMask("7", "000"), "007") << locale.name().toStdString();
        EXPECT_EQ(parseItalianNumber("1.234,5")->toPlainString(), "1234.5")
            << locale.name().toStdString();
        EXPECT_EQ(parseDatabaseNumber("1234.5")->toPlainString(), "1234.5")
            << locale.name().toStdString();
    }
    QLocale::setDefault(original);
}
