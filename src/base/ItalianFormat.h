#pragma once

#include "base/Importo.h"

#include <QString>
#include <optional>

// Italian number forms and format masks. None of these look at the process locale: the
// separators are fixed (decimal comma, thousands dot), so results are the same on every
// machine.

namespace base {

// A number as users type it and as the field tables store it: "1.234,56", "-12", "0,1",
// "+5", ",5", "12,". Surrounding white space is ignored; a sign may open the text. A single
// comma separates the decimals, whose count becomes the scale ("0,10" has scale 2). Dots are
// only thousands separators: when present they must split the whole integer part into
// groups of three after a first group of one to three digits that does not start with 0
// ("1.234" is 1234; "1.23,4", "1234.567" and "0.123" are rejected). Returns nullopt for
// anything else, for more than 18 decimals and for values beyond the 128-bit coefficient.
std::optional<Importo> parseItalianNumber(const QString& text);

// A number in the form databases return: "1234.56", "-0.5", "12", "+3", ".5", and the
// exponent forms of floating columns ("1.5E+2" is 150, "1e-3" is 0.001), converted exactly
// from the digits, never through a double. Surrounding white space is ignored. Returns
// nullopt for commas, grouping, "inf", "nan" and values that cannot be held exactly.
std::optional<Importo> parseDatabaseNumber(const QString& text);

// A text whose form is not known in advance. A comma or more than one dot makes it Italian
// ("1.234,5", "1.234.567"); otherwise it is read as a database number ("1234.5", "1.234"
// is one point two three four, "12"). This is the rule formatMask applies.
std::optional<Importo> parseNumberText(const QString& text);

// parseItalianNumber, with zero for a text that is not a number.
Importo fromItalianOrZero(const QString& text);

// Formats a number with a mask of '#', '0', ',' and one '.', always with Italian separators:
// "#,##0.00", "#,##0", "##0.00", "0", "000", "0.000", "0" repeated up to 19 times, ...
// - a ',' anywhere in the integer part groups thousands with dots; without it no grouping;
// - the zeros of the integer part are the minimum count of integer digits (leading zeros
//   pad; integer digits are never dropped: "00" of 12345 is "12345");
// - the decimals are rounded half away from zero to the decimal places of the mask; a '#'
//   decimal place is shown only when it is not a trailing zero;
// - a negative number keeps a leading '-' before the padding ("-007"), but a value that
//   rounds to zero has no sign ("0,00", not "-0,00").
// The value is read with parseNumberText; a value that is not a number is returned as given
// (so the empty string gives the empty string), and so is any value when the mask is empty
// or has other characters.
QString formatMask(const QString& value, const QString& mask);

// The same for an amount. An empty or unrecognised mask gives the amount with its own scale,
// decimal comma and no grouping ("-1234,5").
QString formatImporto(const Importo& value, const QString& mask);

// The stored form of an amount: formatImporto(value, "#,##0.00"), e.g. "1.234,50".
QString toItalianAmount(const Importo& value);

} // namespace base
