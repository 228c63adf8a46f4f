/*
 * Converts between Importo amounts and text in two fixed notations, Italian (decimal comma,
 * thousands dots) and the dot notation of databases, and renders amounts through '#'/'0' masks.
 * Both parsers strip white space and a sign and check the digit runs. They then feed every digit
 * into one DigitAccumulator, so the coefficient is exact and the scale is the count of decimals.
 * formatImporto reduces the mask with parseMask, then rounds, pads, groups and trims the digits of
 * Importo::toPlainString. formatMask first reads its text with parseNumberText.
 */
#include "base/ItalianFormat.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace base {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty view, which lets ",5" and "12," through with an empty integer or decimal part.
bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Collects decimal digits into a coefficient, noticing when it no longer fits.
class DigitAccumulator {
public:
    // Builds value*10+digit from left to right, so feeding "1", "234" and "56" in turn gives
    // 123456. The overflow flag is sticky, and once it is set the value must not be used.
    void add(QStringView digits) {
        for (const QChar c : digits) {
            const Int128 digit = c.unicode() - u'0';
            if (__builtin_mul_overflow(m_value, Int128(10), &m_value) ||
                __builtin_add_overflow(m_value, digit, &m_value))
                m_overflow = true;
        }
    }
    bool overflow() const { return m_overflow; }
    Int128 value(bool negative) const { return negative ? -m_value : m_value; }

private:
    Int128 m_value = 0;
    bool m_overflow = false;
};

// Consumes a leading '+' or '-'; returns true for '-'.
bool takeSign(QStringView& text) {
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        const bool negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
        return negative;
    }
    return false;
}

// An integer part with optional thousands dots, grouped as described in the header.
bool isItalianIntegerPart(QStringView text) {
    if (!text.contains(QLatin1Char('.')))
        return allDigits(text);
    const QList<QStringView> groups = text.split(QLatin1Char('.'));
    const QStringView first = groups.front();
    if (first.isEmpty() || first.size() > 3 || first.front() == QLatin1Char('0') ||
        !allDigits(first))
        return false;
    // "12.345.678" passes; "1234.567" fails on its four-digit first group, and "1.23" fails on a
    // two-digit later group.
    return std::all_of(groups.begin() + 1, groups.end(),
                       [](QStringView group) { return group.size() == 3 && allDigits(group); });
}

// The parts of a format mask that decide the output.
struct Mask {
    bool grouping = false;
    int integerZeros = 0;
    int decimalZeros = 0;    // decimal places always shown
    int decimalOptional = 0; // further places shown only when not trailing zeros
};

// Returns nullopt for a second '.', a ',' after the '.', any other character, or no '0' or '#' at
// all, so "" and "," both fail. Example "#,##0.0#": grouping, integerZeros 1, decimalZeros 1,
// decimalOptional 1.
std::optional<Mask> parseMask(const QString& mask) {
    Mask result;
    bool inDecimals = false;
    bool anyPlace = false;
    for (const QChar c : mask) {
        if (c == QLatin1Char('.')) {
            if (inDecimals)
                return std::nullopt;
            inDecimals = true;
        } else if (c == QLatin1Char(',')) {
            if (inDecimals)
                return std::nullopt;
            result.grouping = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            anyPlace = true;
            const bool zero = c == QLatin1Char('0');
            if (!inDecimals) {
                result.integerZeros += zero ? 1 : 0;
            } else if (zero) {
                // A zero after a '#' makes every place before it mandatory too.
                result.decimalZeros += result.decimalOptional + 1;
                result.decimalOptional = 0;
            } else {
                ++result.decimalOptional;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyPlace)
        return std::nullopt;
    return result;
}

// Puts a dot before each index whose count of remaining digits is a multiple of three: the seven
// digits "1234567" get dots before indexes 1 and 4, giving "1.234.567".
QString groupThousands(const QString& digits) {
    QString result;
    result.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += QLatin1Char('.');
        result += digits.at(i);
    }
    return result;
}

} // namespace

std::optional<Importo> parseItalianNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    QStringView rest(trimmed);
    const bool negative = takeSign(rest);

    // Only the first comma splits; a second comma lands in the decimal part, where allDigits
    // rejects it.
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    const QStringView integerPart = comma < 0 ? rest : rest.left(comma);
    const QStringView decimalPart = comma < 0 ? QStringView() : rest.mid(comma + 1);
    if (integerPart.isEmpty() && decimalPart.isEmpty())
        return std::nullopt;
    if (!isItalianIntegerPart(integerPart) || !allDigits(decimalPart) ||
        decimalPart.size() > Importo::maxScale)
        return std::nullopt;

    DigitAccumulator digits;
    for (const QStringView group : integerPart.split(QLatin1Char('.')))
        digits.add(group);
    digits.add(decimalPart);
    if (digits.overflow())
        return std::nullopt;
    return Importo(digits.value(negative), static_cast<int>(decimalPart.size()));
}

std::optional<Importo> parseDatabaseNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    QStringView rest(trimmed);
    const bool negative = takeSign(rest);

    // Exponent: the digits after 'e' or 'E', at most four of them once leading zeros go.
    int exponent = 0;
    const qsizetype e = rest.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        QStringView exponentText = rest.mid(e + 1);
        rest = rest.left(e);
        const bool negativeExponent = takeSign(exponentText);
        if (exponentText.isEmpty() || !allDigits(exponentText))
            return std::nullopt;
        // Leading zeros go first, so "E+0002" is accepted. Four digits cap the magnitude at 9999,
        // which keeps the int arithmetic below in range.
        while (exponentText.size() > 1 && exponentText.front() == QLatin1Char('0'))
            exponentText = exponentText.mid(1);
        if (exponentText.size() > 4)
            return std::nullopt;
        for (const QChar c : exponentText)
            exponent = exponent * 10 + (c.unicode() - u'0');
        if (negativeExponent)
            exponent = -exponent;
    }

    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QStringView integerPart = dot < 0 ? rest : rest.left(dot);
    const QStringView decimalPart = dot < 0 ? QStringView() : rest.mid(dot + 1);
    if ((integerPart.isEmpty() && decimalPart.isEmpty()) || !allDigits(integerPart) ||
        !allDigits(decimalPart))
        return std::nullopt;

    DigitAccumulator digits;
    digits.add(integerPart);
    digits.add(decimalPart);
    if (digits.overflow())
        return std::nullopt;
    Int128 coefficient = digits.value(negative);
    // "1.5E+2" gives coefficient 15 and scale 1 - 2 = -1, and the loop multiplies once to 150 with
    // scale 0. "1e-3" gives coefficient 1 and scale 3, that is 0.001.
    int scale = static_cast<int>(decimalPart.size()) - exponent;
    for (; scale < 0; ++scale) {
        if (__builtin_mul_overflow(coefficient, Int128(10), &coefficient))
            return std::nullopt;
    }
    // Extra places are removed only by dropping trailing zeros, which keeps the value exact. A
    // nonzero digit left beyond Importo::maxScale rejects the text instead of rounding it.
    for (; scale > Importo::maxScale && coefficient % 10 == 0; --scale)
        coefficient /= 10;
    if (scale > Importo::maxScale)
        return std::nullopt;
    return Importo(coefficient, scale);
}

std::optional<Importo> parseNumberText(const QString& text) {
    if (text.contains(QLatin1Char(',')) || text.count(QLatin1Char('.')) > 1)
        return parseItalianNumber(text);
    return parseDatabaseNumber(text);
}

Importo fromItalianOrZero(const QString& text) {
    return parseItalianNumber(text).value_or(Importo());
}

QString formatMask(const QString& value, const QString& mask) {
    // Checked first so that an invalid mask returns the given text itself, not formatImporto's
    // plain fallback.
    if (!parseMask(mask))
        return value;
    const std::optional<Importo> number = parseNumberText(value);
    if (!number)
        return value;
    return formatImporto(*number, mask);
}

QString formatImporto(const Importo& value, const QString& mask) {
    const std::optional<Mask> parsed = parseMask(mask);
    if (!parsed) {
        QString plain = value.toPlainString();
        plain.replace(QLatin1Char('.'), QLatin1Char(','));
        return plain;
    }
    const int decimals = parsed->decimalZeros + parsed->decimalOptional;
    // Only ever round down to the mask's places; missing places are padded as text below, so
    // a long mask cannot overflow a large amount.
    const int kept = std::min(decimals, Importo::maxScale);
    const Importo shown =
        value.scale() > kept ? value.rounded(kept, Rounding::HalfAwayFromZero) : value;

    QString plain = shown.toPlainString();
    if (plain.startsWith(QLatin1Char('-')))
        plain.remove(0, 1);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    QString integerDigits = dot < 0 ? plain : plain.left(dot);
    QString decimalDigits = dot < 0 ? QString() : plain.mid(dot + 1);

    // Clearing a lone "0" leaves the integer digits to the mask's zeros: 0.5 with "#.##" gives
    // ",5", and with "0.00" gives "0,50".
    if (integerDigits == QLatin1String("0"))
        integerDigits.clear();
    if (integerDigits.size() < parsed->integerZeros)
        integerDigits.prepend(QString(parsed->integerZeros - integerDigits.size(), u'0'));
    // Grouping follows padding, so padded zeros are grouped too: 5 with ",0000" gives "0.005".
    if (parsed->grouping)
        integerDigits = groupThousands(integerDigits);

    // Pads to every mask place, then trims trailing zeros down to decimalZeros: 1.5 with "0.0#"
    // goes from "5" to "50" and back to "5", giving "1,5".
    if (decimalDigits.size() < decimals)
        decimalDigits.append(QString(decimals - decimalDigits.size(), u'0'));
    while (decimalDigits.size() > parsed->decimalZeros && decimalDigits.endsWith(u'0'))
        decimalDigits.chop(1);

    QString result;
    // The sign is read from the rounded value, not from the input, so a negative amount that
    // rounds to zero is written without one.
    if (shown.sign() < 0)
        result += QLatin1Char('-');
    result += integerDigits;
    if (!decimalDigits.isEmpty())
        result += QLatin1Char(',') + decimalDigits;
    return result;
}

QString toItalianAmount(const Importo& value) {
    return formatImporto(value, QStringLiteral("#,##0.00"));
}

} // namespace base
