#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace base {

// The GNU 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// How a value that falls between two representable ones is brought to fewer decimals.
// All three are symmetric around zero: -2.5 goes where 2.5 goes, with the sign kept.
enum class Rounding {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3 (the usual rule for amounts)
    HalfToEven,       // 2.5 -> 2, 3.5 -> 4
    Truncate          // towards zero: 2.9 -> 2, -2.9 -> -2
};

// An exact decimal amount: coefficient / 10^scale, with the coefficient in 128 bits and a
// scale of 0..18 decimals. Money and rates never pass through binary floating point.
//
// The scale is part of the value as written ("12,50" keeps two decimals) but not of its
// identity: 12.5 == 12.50 and ordering compares numerical values across scales.
//
// Every operation either gives the exact result or throws AppError: 6 "Overflow" when the
// result does not fit (never a silent wrap), 11 "Division by zero", and 5 "Invalid procedure
// call or argument" for a scale out of 0..18 or a lossy withScale.
class Importo {
public:
    static constexpr int maxScale = 18;

    // Zero with no decimals.
    Importo() = default;
    explicit Importo(long long value);
    // The value coefficient / 10^scale.
    Importo(Int128 coefficient, int scale);

    Int128 coefficient() const { return m_coefficient; }
    int scale() const { return m_scale; }

    bool isZero() const { return m_coefficient == 0; }
    // -1, 0 or 1.
    int sign() const;
    Importo abs() const;

    Importo operator-() const;
    // Exact: the result has the larger scale of the two.
    Importo operator+(const Importo& other) const;
    Importo operator-(const Importo& other) const;
    // Exact: the scales add up. A product that would need more than 18 decimals (after
    // dropping trailing zeros) throws Overflow; use multiplied() to round it instead.
    Importo operator*(const Importo& other) const;
    Importo& operator+=(const Importo& other);
    Importo& operator-=(const Importo& other);
    Importo& operator*=(const Importo& other);

    // The exact product rounded to `decimals` decimals.
    Importo multiplied(const Importo& other, int decimals, Rounding mode) const;
    // this / divisor with `decimals` decimals, rounded from the exact quotient.
    Importo divided(const Importo& divisor, int decimals, Rounding mode) const;

    // The value with exactly `decimals` decimals (more decimals are padded with zeros).
    Importo rounded(int decimals, Rounding mode) const;
    // The same value with another scale. Lowering the scale is allowed only when the digits
    // dropped are zeros; otherwise it throws (choose a rounding with rounded()).
    Importo withScale(int decimals) const;

    // The integer part, truncated towards zero; throws Overflow outside the 64-bit range.
    std::int64_t toInt64() const;

    // "-1234.50": dot for decimals, no grouping, all the decimals of the scale.
    QString toPlainString() const;

    bool operator==(const Importo& other) const;
    std::strong_ordering operator<=>(const Importo& other) const;

private:
    Int128 m_coefficient = 0;
    int m_scale = 0;
};

// Writes toPlainString(), so that test failures and logs show the value.
std::ostream& operator<<(std::ostream& out, const Importo& value);

} // namespace base
