#pragma once

#include "base/Importo.h"

#include <QList>
#include <QString>

namespace telematico {

// The two electronic files differ in how some values are written.
enum class FileKind { CU, M770 };

// The amount options of the CU selection: `Valori` and `Separatore`.
struct AmountOptions {
    enum class Valori { Troncati, NonTroncati };
    enum class Separatore { Nessuno, Virgola, Punto };
    Valori valori = Valori::NonTroncati;
    Separatore separatore = Separatore::Virgola;
};

// One slot value before it becomes bytes: the text and how it sits in its 16 positions.
struct SlotText {
    QString text;
    bool rightAligned = false;
    bool operator==(const SlotText&) const = default;
};

// Encodes a stored field value into the values of its slots by the field's output format code
// (`FormatoOUT`). An empty result means the field is left out of the file.
class ValueEncoder {
public:
    explicit ValueEncoder(FileKind kind, AmountOptions options = {});

    QList<SlotText> encode(const QString& valore, const QString& formatoOut) const;

    // An amount as the file writes it, with `decimals` decimals (CU options or 770 form).
    QString formatAmount(const base::Importo& value, int decimals = 2) const;

private:
    FileKind m_kind;
    AmountOptions m_options;
};

// A stored number: the Italian form of the field tables, or the plain form of a database.
std::optional<base::Importo> parseStoredNumber(const QString& text);

// "ddmmyyyy" from a date; as many "0" as `width` when the value is not a date.
QString dateForFile(const QString& value, int width = 8);
// "dd/mm/yyyy" from "ddmmyyyy"; empty when it is not a valid date.
QString dateFromFile(const QString& value);
// "ddmm" from a day and month ("dd/mm", or a whole date); empty when it is not one.
QString dayMonthForFile(const QString& value);
// "dd/mm" from "ddmm"; empty when it is not a valid day of the year.
QString dayMonthFromFile(const QString& value);

// The stored value of a slot value read back (the CU "+" continuations aside).
QString decodeValue(const QString& slotValue, const QString& formatoOut);

// True when the text is one or more ASCII digits.
bool isAsciiDigits(const QString& text);
// An agent code as the messages and file names write it: three digits.
QString agentCode(int erogante);

// A text value with each control character (line breaks of the annotations) made a space,
// so that no record carries a line break before its terminator.
QString withoutControlCharacters(const QString& text);

} // namespace telematico
