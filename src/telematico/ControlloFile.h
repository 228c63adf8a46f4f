#pragma once

#include "telematico/ValueEncoder.h"

#include <QString>

namespace base {
class Ui;
}

namespace telematico {

class RecordReader;

// The outcome of a file check: accepted or not, the number of records, and for a 770 file
// its kind ("O" ordinary, "S" simplified).
struct EsitoControllo {
    bool accepted = false;
    int records = 0;
    QString kind;
};

// The check of an electronic file before it is shown or read back: length, head record and
// tail record. A refused file is reported with the system's messages (a missing file
// silently).
EsitoControllo controllaFile(const QString& path, FileKind kind, base::Ui& ui);

// The kind of file from its head record (CU when it carries the CU file code).
FileKind kindOfFile(const QString& path);

} // namespace telematico
