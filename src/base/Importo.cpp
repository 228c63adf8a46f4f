/*
 * Implements exact decimal arithmetic on a 128-bit coefficient and a scale. Sums and differences
 * align both operands to the larger scale, and products add the scales. Rounding, division and
 * rescaling work on unsigned magnitudes, so the most negative coefficient needs no negation, and
 * fromMagnitude puts the sign back. Overflow is caught with compiler builtins or explicit bounds
 * and thrown as AppError 6 instead of wrapping. A bad scale gives AppError 5 and a zero divisor
 * gives AppError 11.
 */
#include "base/Importo.h"

#include "base/ErrorReport.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace base {

namespace {

// 2^127 - 1, the largest Int128; magnitudes are checked against it before they become signed
// again.
constexpr Int128 int128Max = static_cast<Int128>(~UInt128(0) >> 1);
// 10^38 is the largest power of ten a signed 128-bit integer holds.
constexpr int maxPowerOfTen = 38;

[[noreturn]] void throwOverflow() {
    throw AppError(6, QStringLiteral("Overflow"));
}

[[noreturn]] void throwInvalidArgument() {
    throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
}

void checkScale(int scale) {
    if (scale < 0 || scale > Importo::maxScale)
        throwInvalidArgument();
}

// Every caller here passes at most 38, where the power still fits in 128 bits.
UInt128 powerOfTen(int exponent) {
    UInt128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// |value| without the overflow that negating the most negative coefficient would cause.
UInt128 magnitude(Int128 value) {
    // For the most negative coefficient, -2^127, the unsigned subtraction yields 2^127 exactly.
    return value < 0 ? UInt128(0) - static_cast<UInt128>(value) : static_cast<UInt128>(value);
}

Int128 fromMagnitude(UInt128 magnitudeValue, bool negative) {
    if (magnitudeValue > static_cast<UInt128>(int128Max))
        throwOverflow();
    const auto value = static_cast<Int128>(magnitudeValue);
    return negative ? -value : value;
}

// value * 10^exponent, or false when it does not fit.
bool tryScaleUp(Int128 value, int exponent, Int128& result) {
    // Past 10^38 the factor itself cannot be formed, and only zero scales to a result that fits.
    if (exponent > maxPowerOfTen) {
        result = 0;
        return value == 0;
    }
    return !__builtin_mul_overflow(value, static_cast<Int128>(powerOfTen(exponent)), &result);
}

Int128 scaleUp(Int128 value, int exponent) {
    Int128 result = 0;
    if (!tryScaleUp(value, exponent, result))
        throwOverflow();
    return result;
}

// The magnitude of a quotient whose integer part is `quotient` and whose fraction is
// remainder / divisor (remainder < divisor), brought to an integer by `mode`.
UInt128 roundQuotient(UInt128 quotient, UInt128 remainder, UInt128 divisor, Rounding mode) {
    if (remainder == 0 || mode == Rounding::Truncate)
        return quotient;
    // Comparing remainder with divisor - remainder avoids doubling the remainder.
    const UInt128 rest = divisor - remainder;
    // With divisor 10, remainder 6 has rest 4 and goes up; remainder 5 ties, and goes up under
    // HalfAwayFromZero, or under HalfToEven only for an odd quotient, so 2.5 gives 2 and 3.5 gives
    // 4.
    const bool up = remainder > rest || (remainder == rest &&
                                         (mode == Rounding::HalfAwayFromZero || quotient % 2 == 1));
    // A quotient already past the signed maximum is refused here, before one is added to it.
    if (up && quotient > static_cast<UInt128>(int128Max))
        throwOverflow();
    return up ? quotient + 1 : quotient;
}

// A coefficient at scale `from` re-expressed at scale `to`; `from` may exceed maxScale (an
// exact product has up to twice as many decimals).
Int128 rescale(Int128 coefficient, int from, int to, Rounding mode) {
    if (to >= from)
        return scaleUp(coefficient, to - from);
    const int drop = from - to;
    if (drop > maxPowerOfTen) {
        // The divisor exceeds any coefficient: the quotient is below one half.
        return 0;
    }
    // For 1.2345 (coefficient 12345, scale 4) taken to 2 decimals, the divisor is 100, the
    // quotient 123 and the remainder 45, which is below half, so the result is 1.23.
    const UInt128 divisor = powerOfTen(drop);
    const UInt128 value = magnitude(coefficient);
    return fromMagnitude(roundQuotient(value / divisor, value % divisor, divisor, mode),
                         coefficient < 0);
}

// Next decimal digit of remainder / divisor: returns floor(10 * remainder / divisor) and
// leaves 10 * remainder mod divisor in `remainder`. Adds the remainder ten times modulo the
// divisor, so that no intermediate value can exceed 128 bits.
int nextQuotientDigit(UInt128& remainder, UInt128 divisor) {
    // Example: remainder 3 and divisor 7 wrap four times in ten additions, which gives digit 4 and
    // remainder 2, as 30 = 4 * 7 + 2.
    const UInt128 step = remainder;
    UInt128 accumulated = 0;
    int digit = 0;
    for (int i = 0; i < 10; ++i) {
        // Subtracting divisor - step, rather than adding and then reducing, means accumulated +
        // step is never formed once it would reach the divisor.
        if (accumulated >= divisor - step) {
            accumulated -= divisor - step;
            ++digit;
        } else {
            accumulated += step;
        }
    }
    remainder = accumulated;
    return digit;
}

} // namespace

Importo::Importo(long long value) : m_coefficient(value) {}

Importo::Importo(Int128 coefficient, int scale) : m_coefficient(coefficient), m_scale(scale) {
    checkScale(scale);
}

int Importo::sign() const {
    return m_coefficient > 0 ? 1 : (m_coefficient < 0 ? -1 : 0);
}

Importo Importo::abs() const {
    // abs of the most negative coefficient throws Overflow through unary minus.
    return m_coefficient < 0 ? -*this : *this;
}

Importo Importo::operator-() const {
    Int128 negated = 0;
    // Negating -2^127 does not fit in Int128, so it throws 6.
    if (__builtin_sub_overflow(Int128(0), m_coefficient, &negated))
        throwOverflow();
    return Importo(negated, m_scale);
}

Importo Importo::operator+(const Importo& other) const {
    const int scale = std::max(m_scale, other.m_scale);
    Int128 sum = 0;
    // Example: 1.5 + 0.25 aligns 15 to 150 at scale 2 and gives 175, that is 1.75; the alignment
    // itself can also throw.
    if (__builtin_add_overflow(scaleUp(m_coefficient, scale - m_scale),
                               scaleUp(other.m_coefficient, scale - other.m_scale), &sum))
        throwOverflow();
    return Importo(sum, scale);
}

Importo Importo::operator-(const Importo& other) const {
    const int scale = std::max(m_scale, other.m_scale);
    Int128 difference = 0;
    if (__builtin_sub_overflow(scaleUp(m_coefficient, scale - m_scale),
                               scaleUp(other.m_coefficient, scale - other.m_scale), &difference))
        throwOverflow();
    return Importo(difference, scale);
}

Importo Importo::operator*(const Importo& other) const {
    Int128 product = 0;
    if (__builtin_mul_overflow(m_coefficient, other.m_coefficient, &product))
        throwOverflow();
    int scale = m_scale + other.m_scale;
    // Trailing zeros are dropped only while the scale exceeds 18, so 0.5 * 0.2 keeps scale 2 and
    // gives 0.10.
    while (scale > maxScale && product % 10 == 0) {
        product /= 10;
        --scale;
    }
    if (scale > maxScale)
        throwOverflow();
    return Importo(product, scale);
}

Importo& Importo::operator+=(const Importo& other) {
    return *this = *this + other;
}
Importo& Importo::operator-=(const Importo& other) {
    return *this = *this - other;
}
Importo& Importo::operator*=(const Importo& other) {
    return *this = *this * other;
}

Importo Importo::multiplied(const Importo& other, int decimals, Rounding mode) const {
    checkScale(decimals);
    Int128 product = 0;
    if (__builtin_mul_overflow(m_coefficient, other.m_coefficient, &product))
        throwOverflow();
    // Unlike operator*, a summed scale of up to 36 is accepted here, because rescale rounds it
    // down to `decimals`.
    return Importo(rescale(product, m_scale + other.m_scale, decimals, mode), decimals);
}

Importo Importo::divided(const Importo& divisor, int decimals, Rounding mode) const {
    checkScale(decimals);
    if (divisor.isZero())
        throw AppError(11, QStringLiteral("Division by zero"));
    // The quotient is built on magnitudes, and the sign is negative when exactly one operand is
    // negative.
    const bool negative = (m_coefficient < 0) != (divisor.m_coefficient < 0);
    const UInt128 numerator = magnitude(m_coefficient);
    UInt128 denominator = magnitude(divisor.m_coefficient);

    // (a / 10^sa) / (b / 10^sb) at `decimals` decimals is a * 10^(decimals + sb - sa) / b.
    int shift = decimals + divisor.m_scale - m_scale;
    // A negative shift moves the power of ten onto the denominator: 1.00 / 3 at 0 decimals becomes
    // 100 / 300, which gives quotient 0 and then rounds to 0.
    if (shift < 0) {
        const UInt128 factor = powerOfTen(-shift);
        if (denominator > ~UInt128(0) / factor) {
            // The denominator would exceed 2^128 > 2 * |numerator|: below one half.
            return Importo(0, decimals);
        }
        denominator *= factor;
        shift = 0;
    }
    UInt128 quotient = numerator / denominator;
    UInt128 remainder = numerator % denominator;
    // Long division appends one decimal digit per step, after checking that multiplying by ten
    // stays under the signed maximum: 1 / 3 at 2 decimals gives 33, remainder 1, so 0.33.
    for (int i = 0; i < shift; ++i) {
        if (quotient > static_cast<UInt128>(int128Max) / 10)
            throwOverflow();
        quotient = quotient * 10 + static_cast<UInt128>(nextQuotientDigit(remainder, denominator));
    }
    return Importo(fromMagnitude(roundQuotient(quotient, remainder, denominator, mode), negative),
                   decimals);
}

Importo Importo::rounded(int decimals, Rounding mode) const {
    checkScale(decimals);
    return Importo(rescale(m_coefficient, m_scale, decimals, mode), decimals);
}

Importo Importo::withScale(int decimals) const {
    checkScale(decimals);
    // 1.50 can drop to one decimal because 150 % 10 is 0, while 1.55 throws 5; Truncate then never
    // loses a nonzero digit.
    if (decimals < m_scale &&
        m_coefficient % static_cast<Int128>(powerOfTen(m_scale - decimals)) != 0)
        throwInvalidArgument();
    return rounded(decimals, Rounding::Truncate);
}

std::int64_t Importo::toInt64() const {
    // Integer division truncates toward zero, so -2.9 gives -2.
    const Int128 integerPart = m_coefficient / static_cast<Int128>(powerOfTen(m_scale));
    if (integerPart > std::numeric_limits<std::int64_t>::max() ||
        integerPart < std::numeric_limits<std::int64_t>::min())
        throwOverflow();
    return static_cast<std::int64_t>(integerPart);
}

QString Importo::toPlainString() const {
    // 39 digits hold any 128-bit magnitude.
    char digits[48];
    int length = 0;
    UInt128 value = magnitude(m_coefficient);
    do {
        digits[length++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    // Zeros are added until one digit stands before the point: coefficient 5 at scale 2 prints as
    // 0.05.
    while (length <= m_scale)
        digits[length++] = '0';

    QString text;
    text.reserve(length + 2);
    if (m_coefficient < 0)
        text += QLatin1Char('-');
    for (int i = length - 1; i >= 0; --i) {
        text += QLatin1Char(digits[i]);
        // The dot follows the digit at index scale, so scale 0 never prints one.
        if (i == m_scale && i > 0)
            text += QLatin1Char('.');
    }
    return text;
}

bool Importo::operator==(const Importo& other) const {
    return (*this <=> other) == std::strong_ordering::equal;
}

std::strong_ordering Importo::operator<=>(const Importo& other) const {
    if (m_scale == other.m_scale)
        return m_coefficient <=> other.m_coefficient;
    const bool thisIsFiner = m_scale > other.m_scale;
    const Importo& coarse = thisIsFiner ? other : *this;
    const Importo& fine = thisIsFiner ? *this : other;
    Int128 aligned = 0;
    std::strong_ordering order = std::strong_ordering::equal;
    // The coarser value is scaled up to the finer scale: 12.5 against 12.50 compares 1250 with
    // 1250 and finds them equal.
    if (tryScaleUp(coarse.m_coefficient, fine.m_scale - coarse.m_scale, aligned)) {
        order = aligned <=> fine.m_coefficient;
    } else {
        // Too large to align: beyond every coefficient, so its sign alone decides.
        order = coarse.m_coefficient <=> Int128(0);
    }
    // The order was found as coarse against fine, so it is reversed when this is the finer
    // operand.
    return thisIsFiner ? 0 <=> order : order;
}

std::ostream& operator<<(std::ostream& out, const Importo& value) {
    return out << value.toPlainString().toStdString();
}

} // namespace base
