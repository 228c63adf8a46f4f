/*
 * Checks Importo, a signed decimal built from a 128-bit coefficient and a scale of 0 to 18
 * decimals: its plain text, comparison across scales, exact arithmetic, rounding modes, division
 * and the errors it throws. Failures are AppError values whose numbers the tests compare: 5 for a
 * bad scale or an inexact rescale, 6 for overflow and 11 for division by zero.
 */
#include "base/Importo.h"
#include "base/ErrorReport.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace base;

namespace {

// Shifting an all-ones unsigned value right once gives 2^127 - 1,
// 170141183460469231731687303715884105727; the minimum is derived from it because its magnitude
// has no positive literal.
const Int128 int128Max = static_cast<Int128>(~UInt128(0) >> 1);
const Int128 int128Min = -int128Max - 1;

// The AppError number thrown by `action`, or 0 when it throws nothing.
template <typename Action> int errorNumber(Action action) {
    try {
        action();
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

// dec(150, 2) is 150 hundredths, 1.50, kept at scale 2.
Importo dec(long long coefficient, int scale) {
    return Importo(Int128(coefficient), scale);
}

} // namespace

TEST(Importo, PlainStringKeepsTheScaleAndTheSign) {
    struct Case {
        Int128 coefficient;
        int scale;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {0, 2, "0.00"},
        {123450, 2, "1234.50"},
        {-123450, 2, "-1234.50"},
        {-5, 3, "-0.005"},
        {5, 18, "0.000000000000000005"},
        {int128Max, 0, "170141183460469231731687303715884105727"},
        {int128Min, 0, "-170141183460469231731687303715884105728"},
        {int128Min, 18, "-170141183460469231731.687303715884105728"},
    };
    // The scale fixes the printed decimals, so 0 at scale 2 prints "0.00", and int128Min at scale
    // 18 prints 21 integer digits and 18 decimals.
    for (const Case& c : cases)
        EXPECT_EQ(Importo(c.coefficient, c.scale).toPlainString(), c.expected) << c.expected;
    EXPECT_EQ(Importo(-42).toPlainString(), "-42");
    EXPECT_EQ(Importo().toPlainString(), "0");
}

TEST(Importo, RejectsAScaleOutsideZeroToEighteen) {
    // Scale 19 is one past the maximum and -1 one below the minimum, whether given to the
    // constructor, rounded or divided.
    EXPECT_EQ(errorNumber([] { Importo(1, 19); }), 5);
    EXPECT_EQ(errorNumber([] { Importo(1, -1); }), 5);
    EXPECT_EQ(errorNumber([] { Importo(1).rounded(19, Rounding::Truncate); }), 5);
    EXPECT_EQ(errorNumber([] { Importo(1).divided(Importo(3), -1, Rounding::Truncate); }), 5);
}

// Values compare by numeric value, not by coefficient and scale, so 1.5 equals 1.50 and
// -0.000000000000000001 sorts below 0.
TEST(Importo, ComparesValuesAcrossScales) {
    struct Case {
        Importo a;
        Importo b;
        std::strong_ordering expected;
    };
    const Case cases[] = {
        {dec(15, 1), dec(150, 2), std::strong_ordering::equal},
        {dec(0, 0), dec(0, 3), std::strong_ordering::equal},
        {dec(149, 2), dec(15, 1), std::strong_ordering::less},
        {dec(-15, 1), dec(-149, 2), std::strong_ordering::less},
        {dec(-1, 18), dec(0, 0), std::strong_ordering::less},
        {dec(1, 18), dec(0, 0), std::strong_ordering::greater},
        // Aligning the coarse value would overflow: its magnitude dominates.
        {Importo(int128Max, 0), Importo(int128Max, 18), std::strong_ordering::greater},
        {Importo(int128Min, 0), Importo(int128Min, 18), std::strong_ordering::less},
        {Importo(int128Max, 18), Importo(int128Min, 0), std::strong_ordering::greater},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a <=> c.b, c.expected) << c.a << " vs " << c.b;
        // 0 <=> expected reverses the ordering, checking that swapping the operands flips the
        // result.
        EXPECT_EQ(c.b <=> c.a, 0 <=> c.expected) << c.b << " vs " << c.a;
        EXPECT_EQ(c.a == c.b, c.expected == std::strong_ordering::equal) << c.a << " vs " << c.b;
    }
}

// A product keeps the sum of the scales, so 1.5 × 0.25 has scale 1 + 2 = 3 and prints 0.375; sums
// and differences take the larger scale, so 1.50 + 2 = 3.50.
TEST(Importo, AddsSubtractsAndMultipliesExactly) {
    struct Case {
        Importo a;
        Importo b;
        const char* sum;
        const char* difference;
        const char* product;
    };
    const Case cases[] = {
        {dec(15, 1), dec(25, 2), "1.75", "1.25", "0.375"},
        {dec(150, 2), Importo(2), "3.50", "-0.50", "3.00"},
        {dec(-1, 1), dec(2, 1), "0.1", "-0.3", "-0.02"},
        {dec(1, 1), dec(-1, 1), "0.0", "0.2", "-0.01"},
        {Importo(0), dec(-5, 3), "-0.005", "0.005", "0.000"},
        // 10^-10 squared needs 20 decimals, but the trailing zeros can go.
        {dec(10, 10), dec(10, 10), "0.0000000020", "0.0000000000", "0.000000000000000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.a + c.b).toPlainString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((c.a - c.b).toPlainString(), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ((c.a * c.b).toPlainString(), c.product) << c.a << " * " << c.b;
    }
    Importo total = dec(10, 1);
    total += dec(5, 2);
    total -= Importo(1);
    total *= Importo(3);
    // Traced: 1.0 + 0.05 = 1.05, minus 1 gives 0.05, times 3 gives 0.15 at scale 2 + 0.
    EXPECT_EQ(total.toPlainString(), "0.15");
}

TEST(Importo, HasNoNegativeZero) {
    // Negation, cancellation, multiplying by 0, rounding -0.4 and dividing -0.001 to two decimals
    // must each lose the sign.
    const Importo zeros[] = {-dec(0, 2), dec(-1, 2) + dec(1, 2), dec(-5, 1) * Importo(0),
                             dec(-4, 1).rounded(0, Rounding::HalfAwayFromZero),
                             dec(-1, 3).divided(Importo(1), 2, Rounding::HalfToEven)};
    for (const Importo& zero : zeros) {
        EXPECT_TRUE(zero.isZero()) << zero;
        EXPECT_EQ(zero.sign(), 0) << zero;
        EXPECT_FALSE(zero.toPlainString().startsWith('-')) << zero;
        EXPECT_EQ(zero, Importo(0));
    }
}

TEST(Importo, SignAndAbsoluteValue) {
    EXPECT_EQ(dec(-150, 2).sign(), -1);
    EXPECT_EQ(dec(1, 18).sign(), 1);
    EXPECT_EQ(dec(-150, 2).abs().toPlainString(), "1.50");
    EXPECT_EQ(dec(150, 2).abs().toPlainString(), "1.50");
    EXPECT_EQ((-dec(150, 2)).toPlainString(), "-1.50");
}

// Half away from zero sends 2.5 to 3, half to even sends it to 2 and 3.5 to 4, and truncation
// drops digits toward zero, so -2.9 gives -2.
TEST(Importo, RoundsWithTheNamedMode) {
    struct Case {
        Importo value;
        int decimals;
        const char* halfAway;
        const char* halfEven;
        const char* truncated;
    };
    const Case cases[] = {
        {dec(25, 1), 0, "3", "2", "2"},
        {dec(-25, 1), 0, "-3", "-2", "-2"},
        {dec(35, 1), 0, "4", "4", "3"},
        {dec(-35, 1), 0, "-4", "-4", "-3"},
        {dec(251, 2), 0, "3", "3", "2"},
        {dec(24999, 4), 0, "2", "2", "2"},
        {dec(-29, 1), 0, "-3", "-3", "-2"},
        // Exactly representable here, unlike in binary floating point.
        {dec(1005, 3), 2, "1.01", "1.00", "1.00"},
        {dec(125, 3), 2, "0.13", "0.12", "0.12"},
        {dec(-125, 3), 2, "-0.13", "-0.12", "-0.12"},
        {dec(4, 1), 0, "0", "0", "0"},
        {dec(5, 1), 0, "1", "0", "0"},
        {dec(999995, 3), 2, "1000.00", "1000.00", "999.99"},
        // More decimals than the value has: padded, never changed.
        {dec(15, 1), 3, "1.500", "1.500", "1.500"},
        {Importo(int128Max, 18), 0, "170141183460469231732", "170141183460469231732",
         "170141183460469231731"},
    };
    // int128Max at scale 18 rounds up to 170141183460469231732, which fits because rounding to 0
    // decimals shrinks the coefficient.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.rounded(c.decimals, Rounding::HalfAwayFromZero).toPlainString(),
                  c.halfAway)
            << c.value;
        EXPECT_EQ(c.value.rounded(c.decimals, Rounding::HalfToEven).toPlainString(), c.halfEven)
            << c.value;
        EXPECT_EQ(c.value.rounded(c.decimals, Rounding::Truncate).toPlainString(), c.truncated)
            << c.value;
    }
}

TEST(Importo, MultipliesWithRounding) {
    // 1234.56 × 0.23 is exactly 283.9488, rounded at 2 decimals to 283.95.
    EXPECT_EQ(dec(123456, 2).multiplied(dec(23, 2), 2, Rounding::HalfAwayFromZero).toPlainString(),
              "283.95"); // 283.9488
    EXPECT_EQ(dec(1, 10).multiplied(dec(1, 10), 18, Rounding::HalfAwayFromZero).toPlainString(),
              "0.000000000000000000");
    // 5e-10 × 1e-9 is 5e-19, exactly half of the last place at 18 decimals: away from zero it
    // rounds up to 1e-18, to even it rounds down to 0.
    EXPECT_EQ(dec(5, 10).multiplied(dec(1, 9), 18, Rounding::HalfAwayFromZero).toPlainString(),
              "0.000000000000000001");
    EXPECT_EQ(dec(5, 10).multiplied(dec(1, 9), 18, Rounding::HalfToEven).toPlainString(),
              "0.000000000000000000");
    EXPECT_EQ(dec(-25, 1).multiplied(Importo(1), 0, Rounding::HalfAwayFromZero).toPlainString(),
              "-3");
}

// The quotient carries exactly the requested decimals; a negative quotient truncates toward zero,
// so 2 / -3 gives -0.66, and 1 / 0.03 gives 33.33.
TEST(Importo, DividesToTheRequestedDecimals) {
    struct Case {
        Importo dividend;
        Importo divisor;
        int decimals;
        Rounding mode;
        const char* expected;
    };
    const Case cases[] = {
        {Importo(10), Importo(3), 2, Rounding::HalfAwayFromZero, "3.33"},
        {Importo(2), Importo(3), 2, Rounding::HalfAwayFromZero, "0.67"},
        {Importo(-2), Importo(3), 2, Rounding::HalfAwayFromZero, "-0.67"},
        {Importo(2), Importo(-3), 2, Rounding::Truncate, "-0.66"},
        {Importo(-2), Importo(-3), 2, Rounding::Truncate, "0.66"},
        {Importo(1), Importo(8), 2, Rounding::HalfToEven, "0.12"},
        {Importo(1), Importo(8), 2, Rounding::HalfAwayFromZero, "0.13"},
        {Importo(-1), Importo(8), 2, Rounding::HalfAwayFromZero, "-0.13"},
        {Importo(5), Importo(2), 0, Rounding::HalfToEven, "2"},
        {Importo(7), Importo(2), 0, Rounding::HalfToEven, "4"},
        {Importo(1), dec(3, 2), 2, Rounding::HalfAwayFromZero, "33.33"},
        {dec(75, 1), dec(25, 1), 0, Rounding::Truncate, "3"},
        {dec(123456, 3), Importo(1), 1, Rounding::HalfAwayFromZero, "123.5"},
        {dec(1, 6), Importo(1000), 2, Rounding::HalfAwayFromZero, "0.00"},
        {dec(5, 3), Importo(1), 2, Rounding::HalfAwayFromZero, "0.01"},
        {Importo(1), Importo(3), 18, Rounding::HalfAwayFromZero, "0.333333333333333333"},
        {Importo(2), Importo(3), 18, Rounding::HalfAwayFromZero, "0.666666666666666667"},
        // Remainders close to 2^127: the next digit cannot be found by multiplying by ten.
        {Importo(int128Max - 1, 0), Importo(int128Max, 0), 18, Rounding::Truncate,
         "0.999999999999999999"},
        {Importo(int128Max - 1, 0), Importo(int128Max, 0), 18, Rounding::HalfAwayFromZero,
         "1.000000000000000000"},
        {Importo(int128Min, 0), Importo(int128Min, 0), 18, Rounding::Truncate,
         "1.000000000000000000"},
        {Importo(1, 18), Importo(int128Max, 0), 18, Rounding::HalfAwayFromZero,
         "0.000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dividend.divided(c.divisor, c.decimals, c.mode).toPlainString(), c.expected)
            << c.dividend << " / " << c.divisor;
}

TEST(Importo, DivisionByZeroIsReported) {
    try {
        Importo(1).divided(dec(0, 2), 2, Rounding::HalfAwayFromZero);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), 11);
        // Number 11 and "Division by zero" are raised even though the zero divisor has scale 2.
        EXPECT_EQ(error.description(), "Division by zero");
    }
}

TEST(Importo, DetectsOverflowInsteadOfWrapping) {
    const Importo max(int128Max, 0);
    const Importo min(int128Min, 0);
    // Each lambda must throw number 6 rather than wrap: max.withScale(1) needs max × 10, and 1e-10
    // squared needs 20 decimals with no trailing zero to drop.
    const std::function<void()> overflows[] = {
        [&] { max + Importo(1); },
        [&] { min - Importo(1); },
        [&] { max* Importo(2); },
        [&] { -min; },
        [&] { min.abs(); },
        [&] { max.withScale(1); },
        [&] { max.rounded(1, Rounding::Truncate); },
        [&] { max + dec(1, 1); }, // aligning the scales
        [&] { Importo(int128Max, 18).rounded(0, Rounding::HalfAwayFromZero).withScale(18); },
        [&] { dec(1, 10) * dec(1, 10); }, // 20 decimals, none of them zero
        [&] { max.divided(dec(1, 1), 0, Rounding::Truncate); },
        [&] { Importo(int128Max / 10 + 1, 0).divided(Importo(1), 1, Rounding::Truncate); },
        [&] { max.divided(Importo(-1), 0, Rounding::Truncate) - Importo(2); },
        [&] { Importo(std::numeric_limits<long long>::max()).operator+(Importo(1)).toInt64(); },
        [&] { (Importo(std::numeric_limits<long long>::min()) - Importo(1)).toInt64(); },
    };
    // The last two cases stay within 128 bits and throw only in toInt64, whose result must fit a
    // long long.
    for (std::size_t i = 0; i < std::size(overflows); ++i)
        EXPECT_EQ(errorNumber(overflows[i]), 6) << "case " << i;
    // Overflow also carries the description "Overflow"; the loop above already required the throw.
    try {
        max + Importo(1);
    } catch (const AppError& error) {
        EXPECT_EQ(error.description(), "Overflow");
    }
}

TEST(Importo, ChangesScaleOnlyExactly) {
    EXPECT_EQ(dec(150, 2).withScale(1).toPlainString(), "1.5");
    EXPECT_EQ(dec(15, 1).withScale(3).toPlainString(), "1.500");
    EXPECT_EQ(dec(-1000, 3).withScale(0).toPlainString(), "-1");
    // 1.55 cannot drop to one decimal without losing a digit, so withScale reports number 5
    // instead of rounding.
    EXPECT_EQ(errorNumber([] { dec(155, 2).withScale(1); }), 5);
}

TEST(Importo, TruncatesToInt64) {
    // Conversion drops the decimals toward zero: 12.99 gives 12 and -12.99 gives -12.
    EXPECT_EQ(dec(1299, 2).toInt64(), 12);
    EXPECT_EQ(dec(-1299, 2).toInt64(), -12);
    EXPECT_EQ(Importo(std::numeric_limits<long long>::min()).toInt64(),
              std::numeric_limits<long long>::min());
}
