/*
 * Turns stored field values into the text pieces placed in record slots, and turns a few of them
 * back. ValueEncoder::encode picks a conversion from the field's output format code and returns
 * zero, one or more SlotText pieces, each marked right- or left-aligned; an empty list leaves the
 * slot out. Amounts go through formatAmount, whose form depends on the file kind and, for CU, on
 * the amount options. The free functions move dates and day-month values between the slashed
 * stored form and the compact digits of the file, and decodeValue reverses the codes that encode
 * rewrites.
 */
#include "telematico/ValueEncoder.h"

#include "base/Dates.h"
#include "base/ItalianFormat.h"

#include <QDate>
#include <algorithm>

namespace telematico {

namespace {

// The width of one slot's value. Longer CU text is split into pieces of this width.
constexpr int kSlotValueWidth = 16;
// The income year: day and month values are dates of this year.
constexpr int kAnnoRedditi = 2016;

// The zero-digit mask of the "N1".."N12" codes.
QString digitMask(const QString& formatoOut) {
    // Codes N1 to N12 give that many zeros, e.g. "N5" gives "00000". Anything else, such as "NP"
    // or "N13", gives empty.
    bool ok = false;
    const int digits = formatoOut.mid(1).toInt(&ok);
    if (!ok || digits < 1 || digits > 12)
        return {};
    return QString(digits, QLatin1Char('0'));
}

SlotText right(const QString& text) {
    return {text, true};
}
SlotText left(const QString& text) {
    return {text, false};
}

// The format code in capitals without blanks; the table's codes usually are already.
QString normalizedCode(const QString& formatoOut) {
    // The string is rebuilt only when it holds a blank or a lowercase letter. Otherwise it is
    // returned as it is.
    for (QChar c : formatoOut)
        if (c.isSpace() || c.isLower())
            return formatoOut.trimmed().toUpper();
    return formatoOut;
}

// A formatted amount with no digit other than zero.
bool isZeroText(const QString& text) {
    // Signs, separators and blanks are ignored, so "-0,00" counts as zero.
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

// The Italian form is tried first, then the database form.
std::optional<base::Importo> parseStoredNumber(const QString& text) {
    if (auto italian = base::parseItalianNumber(text))
        return italian;
    return base::parseDatabaseNumber(text);
}

ValueEncoder::ValueEncoder(FileKind kind, AmountOptions options)
    : m_kind(kind), m_options(options) {}

QString ValueEncoder::formatAmount(const base::Importo& value, int decimals) const {
    const QString mask = decimals <= 0 ? QStringLiteral("0")
                                       : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    // 770 files always use the mask. CU files use the amount options.
    if (m_kind == FileKind::M770)
        return base::formatImporto(value, mask);
    using V = AmountOptions::Valori;
    using S = AmountOptions::Separatore;
    // If truncation gives -3 for -3.7, the result is above the value, so one is subtracted to give
    // -4.
    if (m_options.valori == V::Troncati) {
        base::Importo whole = value.rounded(0, base::Rounding::Truncate);
        if (whole > value) // towards minus infinity
            whole -= base::Importo(1);
        return whole.toPlainString();
    }
    switch (m_options.separatore) {
    // E.g. 12.345 with 2 decimals rounds half to even to 12.34 and prints "1234".
    case S::Nessuno: {
        // value × 10^decimals, rounded half to even to a whole number: digits only.
        const base::Importo shifted =
            value.rounded(std::max(decimals, 0), base::Rounding::HalfToEven);
        return base::Importo(shifted.coefficient(), 0).toPlainString();
    }
    case S::Punto:
        return base::formatImporto(value, mask).replace(QLatin1Char(','), QLatin1Char('.'));
    case S::Virgola:
        break;
    }
    // Virgola falls through to here, and so does any separator value not handled by the switch.
    return base::formatImporto(value, mask).replace(QLatin1Char('.'), QLatin1Char(','));
}

QList<SlotText> ValueEncoder::encode(const QString& valore, const QString& formatoOut) const {
    const QString trimmed = withoutControlCharacters(valore).trimmed();
    const QString code = normalizedCode(formatoOut);
    const bool cu = m_kind == FileKind::CU;

    // Amount codes treat a blank value as zero. An unreadable value, or one whose formatted text
    // holds only zeros, leaves the slot out. NU takes this path only in 770 files.
    if (code == QLatin1String("NP") || code == QLatin1String("VP") || code == QLatin1String("VN") ||
        (code == QLatin1String("NU") && !cu)) {
        const auto value = trimmed.isEmpty() ? std::optional<base::Importo>(base::Importo())
                                             : parseStoredNumber(trimmed);
        if (!value)
            return {};
        const QString amount = formatAmount(*value);
        if (isZeroText(amount))
            return {};
        return {right(amount)};
    }
    // In CU files, NU writes the original value, untrimmed and unformatted, when it reads as a
    // non-zero number.
    if (code == QLatin1String("NU")) {
        const auto value = parseStoredNumber(trimmed);
        if (!value || value->isZero())
            return {};
        return {right(valore)};
    }
    if (code == QLatin1String("CF") || code == QLatin1String("CN") || code == QLatin1String("PI"))
        return {left(trimmed)};
    // Only the exact value "/" becomes "1", and decodeValue maps a non-zero number back to "/".
    if (code == QLatin1String("CB")) {
        if (trimmed != QLatin1String("/"))
            return {};
        return {right(QStringLiteral("1"))};
    }
    if (code == QLatin1String("N4") || code == QLatin1String("DA"))
        return {right(base::formatMask(trimmed, QStringLiteral("0000")))};
    if (code.size() >= 2 && code[0] == QLatin1Char('N') && !digitMask(code).isEmpty())
        return {right(base::formatMask(trimmed, digitMask(code)))};
    if (code == QLatin1String("PC"))
        return {right(base::formatMask(trimmed, QStringLiteral("0.000")))};
    if (code == QLatin1String("QU"))
        return {right(base::formatMask(trimmed, QStringLiteral("0.00000")))};
    if (code == QLatin1String("PR") || code == QLatin1String("PN"))
        return {left(base::formatMask(trimmed, QStringLiteral("0")))};
    // Moves the last two characters in front of the first four: "ABCDEF" gives "EFABCD".
    if (code == QLatin1String("D6"))
        return {right(trimmed.right(2) + trimmed.left(4))};
    if (code == QLatin1String("DT")) {
        // Only the first 16 characters are read. Width 0 turns an unreadable date into an empty
        // string, which leaves the slot out.
        const QString date = dateForFile(trimmed.left(kSlotValueWidth), 0);
        if (date.isEmpty())
            return {};
        return {right(date)};
    }
    if (code == QLatin1String("D4")) {
        const QString dayMonth = dayMonthForFile(trimmed);
        if (dayMonth.isEmpty())
            return {};
        return {right(dayMonth)};
    }
    // 770 files keep only the first 16 characters. CU files split longer text into a first piece
    // of 16 characters, then pieces of "+" and the next 15, so 40 characters give pieces of 16,
    // 1+15 and 1+9.
    if (code == QLatin1String("AN")) {
        if (!cu)
            return {left(trimmed.left(kSlotValueWidth))};
        if (trimmed.isEmpty())
            return {};
        QList<SlotText> pieces{left(trimmed.left(kSlotValueWidth))};
        for (qsizetype at = kSlotValueWidth; at < trimmed.size(); at += kSlotValueWidth - 1)
            pieces << left(QStringLiteral("+") + trimmed.mid(at, kSlotValueWidth - 1));
        return pieces;
    }
    // An unknown code writes nothing.
    return {};
}

QString dateForFile(const QString& value, int width) {
    const auto date = base::parseDate(value);
    // A value without a slash is refused even if it parses. A refused value gives `width` zeros.
    if (!date || !value.contains(QLatin1Char('/')))
        return QString(width, QLatin1Char('0'));
    return base::formatDateCompact(*date);
}

QString dateFromFile(const QString& value) {
    const QString trimmed = value.trimmed();
    // Only eight characters with no slash are accepted.
    if (trimmed.size() != 8 || trimmed.contains(QLatin1Char('/')))
        return {};
    const auto date = base::parseDate(trimmed);
    return date ? base::formatDate(*date) : QString();
}

QString dayMonthForFile(const QString& value) {
    const QString trimmed = value.trimmed();
    auto date = base::parseDate(trimmed);
    // A day and month with a single slash get the income year added so that they parse. A value
    // parsed as day 5, month 3 gives "0503".
    if (!date && trimmed.count(QLatin1Char('/')) == 1)
        date = base::parseDate(trimmed + QLatin1Char('/') + QString::number(kAnnoRedditi));
    if (!date || !trimmed.contains(QLatin1Char('/')))
        return {};
    return QStringLiteral("%1%2")
        .arg(date->day(), 2, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'));
}

QString dayMonthFromFile(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.size() != 4)
        return {};
    const QString dayMonth = trimmed.left(2) + QLatin1Char('/') + trimmed.mid(2, 2);
    // The check against the income year turns an impossible day such as "3002" into empty.
    if (!base::parseDate(dayMonth + QLatin1Char('/') + QString::number(kAnnoRedditi)))
        return {};
    return dayMonth;
}

QString decodeValue(const QString& slotValue, const QString& formatoOut) {
    const QString trimmed = slotValue.trimmed();
    const QString code = normalizedCode(formatoOut);
    // Only DT, CB and D4 are converted back. Every other code returns the trimmed slot text.
    if (code == QLatin1String("DT"))
        return dateFromFile(trimmed);
    if (code == QLatin1String("CB")) {
        const auto value = parseStoredNumber(trimmed);
        return value && !value->isZero() ? QStringLiteral("/") : QString();
    }
    if (code == QLatin1String("D4"))
        return dayMonthFromFile(trimmed);
    return trimmed;
}

bool isAsciiDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= '0' && c.unicode() <= '9';
    });
}

QString agentCode(int erogante) {
    // Pads to three digits, so 7 gives "007". Wider numbers are kept whole.
    return QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
}

QString withoutControlCharacters(const QString& text) {
    auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text; // shared, not copied
    // Each control character is replaced by one blank, so the length stays the same.
    QString result = text;
    for (QChar& c : result)
        if (isControl(c))
            c = QLatin1Char(' ');
    return result;
}

} // namespace telematico
