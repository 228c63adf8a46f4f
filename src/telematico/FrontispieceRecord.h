#pragma once

#include "telematico/Record.h"
#include "telematico/RecordLayout.h"

#include <QMap>

namespace store {
struct FieldRow;
}

namespace telematico {

class FileText;

// The frontispiece entries of an agent: entry n is the value of field BA001nnn. Only rows whose
// last three characters are digits and whose value is not blank are taken.
using Entries = QMap<int, QString>;
Entries entriesOf(const QList<store::FieldRow>& rows);
bool isChecked(const Entries& entries, int entry);

// Record B from the entries by a positional layout. `setupFlag` fills the setup positions.
Record buildFrontispiece(const QList<PositionalField>& layout, const Entries& entries,
                         bool setupFlag, FileText& text);

// The entries back from a record B: a "1" in a check box is "/", a date is "dd/mm/yyyy",
// a number keeps its digits as written (zeros included), texts are trimmed; what an absent entry
// would have written (spaces, zeros) gives no entry.
Entries readFrontispiece(const QList<PositionalField>& layout, const Record& record);

// True when the fiscal code is a natural person's (16 characters).
bool isNaturalPerson(const QString& fiscalCode);

} // namespace telematico
