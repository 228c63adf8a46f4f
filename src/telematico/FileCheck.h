#pragma once

#include "telematico/BadRecords.h"
#include "telematico/ValueEncoder.h"

#include <QString>

namespace base {
class Ui;
}

namespace telematico {

// The outcome of a file check: accepted or not, the number of records, for a 770 file its
// kind ("O" ordinary, "S" simplified), and the records that do not keep to the layout.
struct CheckOutcome {
    bool accepted = false;
    int records = 0;
    QString kind;
    BadRecords badRecords;
};

// The check of an electronic file before it is read back: its length, head record and tail
// record, then every record in one pass that decodes no value (RecordCheck). A refused file
// is reported with the system's messages and the list of its bad records; a missing file
// silently, a folder or a file that cannot be read naming the path.
CheckOutcome checkFile(const QString& path, FileKind kind, base::Ui& ui);

// Only the length, head and tail: what the viewer needs to show a file record by record,
// bad records included.
CheckOutcome checkHeadAndTail(const QString& path, FileKind kind, base::Ui& ui);

// The kind of file from its head record (CU when it carries the CU file code).
FileKind kindOfFile(const QString& path);

// Says that the file cannot be read, with the reason.
void reportUnreadable(base::Ui& ui, const QString& path, const QString& reason);

} // namespace telematico
