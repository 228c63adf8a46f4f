/*
 * Turns an agent's frontispiece entries (values keyed by the last three digits of their field
 * codes) into record B, and reads them back from one. Both directions walk the same positional
 * layout and keep only the fields that apply to the holder. The holder is a natural person when
 * the agent's fiscal code has 16 characters: buildFrontispiece takes that code from entry 2,
 * readFrontispiece from positions 2-17 of the record. Each field kind has a writing rule and a
 * matching reading rule, so entries read from a record build the same bytes again.
 */
#include "telematico/FrontispieceRecord.h"

#include "base/Windows1252.h"
#include "store/FieldRow.h"
#include "telematico/FileText.h"
#include "telematico/ValueEncoder.h"

namespace telematico {

namespace {

// The value of the leading digits of the first `width` characters; 0 when there are none.
QString leadingDigits(const QString& value, int width) {
    // Only the first `width` characters count, and the digits stop at the first non-digit; the
    // unicode test keeps out digits of other scripts that isDigit accepts. Example with width 5: "
    // 00123abc" gives "00123", then "123"; an empty value gives "0".
    const QString head = value.trimmed().left(width);
    qsizetype digits = 0;
    while (digits < head.size() && head[digits].isDigit() && head[digits].unicode() < 128)
        ++digits;
    QString number = head.left(digits);
    while (number.size() > 1 && number.front() == QLatin1Char('0'))
        number.remove(0, 1);
    return number.isEmpty() ? QStringLiteral("0") : number;
}

// The ASCII digits of a value, in order; separators (spaces, slashes, dashes) left out.
QString digitsOf(const QString& value) {
    QString digits;
    for (const QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

// A field for Anyone always applies; a Person field applies only to a 16-character fiscal code,
// and any other holder only to the rest.
bool applies(const PositionalField& field, bool person) {
    return field.holder == Holder::Anyone || (field.holder == Holder::Person) == person;
}

} // namespace

bool isNaturalPerson(const QString& fiscalCode) {
    return fiscalCode.trimmed().size() == 16;
}

Entries entriesOf(const QList<store::FieldRow>& rows) {
    Entries entries;
    for (const store::FieldRow& row : rows) {
        // A code shorter than three characters comes back whole from right(3), so the size test is
        // what skips it; a code ending in "002" gives entry 2 through toInt.
        const QString last = row.campo.right(3);
        if (row.campo.size() < 3 || !isAsciiDigits(last) || row.valore.trimmed().isEmpty())
            continue;
        const int entry = last.toInt();
        // The first row for an entry wins; later rows with the same last three digits are ignored.
        if (!entries.contains(entry))
            entries.insert(entry, row.valore);
    }
    return entries;
}

bool isChecked(const Entries& entries, int entry) {
    // A check box is set only when its trimmed value is exactly "/", which is also what
    // readFrontispiece gives back for a "1".
    return entries.value(entry).trimmed() == QLatin1String("/");
}

Record buildFrontispiece(const QList<PositionalField>& layout, const Entries& entries,
                         bool setupFlag, FileText& text) {
    Record record;
    const bool person = isNaturalPerson(entries.value(2));
    for (const PositionalField& field : layout) {
        if (!applies(field, person))
            continue;
        const int width = field.span.width;
        const QString value = entries.value(field.entry);
        QByteArray bytes;
        Record::Align align = Record::Align::Left;
        switch (field.kind) {
        case PositionalKind::Constant:
            bytes = QByteArray(field.constant);
            break;
        case PositionalKind::Text:
            bytes = text.encode(value.trimmed().toUpper().left(width), entryCode(field.entry));
            break;
        case PositionalKind::NumericText:
            // Separators are dropped before the cut: "12/34-5" gives "12345", which is cut to the
            // width and padded with spaces by put.
            bytes = digitsOf(value).left(width).toLatin1();
            break;
        case PositionalKind::Number:
            // Example with width 5: "123" and "00123" both give "00123"; a blank value gives
            // "00000", which readFrontispiece reads back as no entry.
            bytes = leadingDigits(value, width).toLatin1().rightJustified(width, '0');
            break;
        case PositionalKind::Date:
            bytes = dateForFile(value.trimmed(), width).toLatin1();
            break;
        case PositionalKind::Check:
            bytes = isChecked(entries, field.entry) ? "1" : "0";
            break;
        case PositionalKind::SetupFlag:
            bytes = setupFlag ? "1" : "0";
            break;
        }
        record.put(field.span.start, width, bytes, align);
    }
    return record;
}

Entries readFrontispiece(const QList<PositionalField>& layout, const Record& record) {
    Entries entries;
    const QString agentCf = base::decodeWindows1252(record.get(2, 16)).trimmed();
    const bool person = isNaturalPerson(agentCf);
    for (const PositionalField& field : layout) {
        // Entry 0 marks a field with no entry; when several fields carry one entry, the first of
        // them that applies decides its value.
        if (field.entry == 0 || entries.contains(field.entry) || !applies(field, person))
            continue;
        const QString raw = base::decodeWindows1252(record.get(field.span.start, field.span.width));
        const QString trimmed = raw.trimmed();
        QString value;
        switch (field.kind) {
        case PositionalKind::Text:
        case PositionalKind::NumericText:
            value = trimmed;
            break;
        case PositionalKind::Number:
            // The padding zeros cannot be told from the zeros of a code (an activity code, a
            // VAT number): the digits are kept as written, so that nothing is lost and the
            // field is written again with the same bytes. All zeros is what no entry writes.
            if (isAsciiDigits(trimmed) &&
                leadingDigits(trimmed, field.span.width) != QLatin1String("0"))
                value = trimmed;
            break;
        case PositionalKind::Date:
            value = dateFromFile(trimmed);
            break;
        case PositionalKind::Check:
            if (trimmed == QLatin1String("1"))
                value = QStringLiteral("/");
            break;
        case PositionalKind::Constant:
        case PositionalKind::SetupFlag:
            break;
        }
        if (!value.isEmpty())
            entries.insert(field.entry, value);
    }
    return entries;
}

} // namespace telematico
