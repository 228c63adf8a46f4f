#pragma once

#include "telematico/FileCheck.h"

#include <QString>
#include <functional>

namespace telematico {

class Record;

// One row of the viewer's grid: "Tipo Rec.", "Num Rec.", "Campo", "Valore", "Record".
struct ViewerRow {
    QString type;
    int number = 0;
    QString field;
    QString value;
    QString record;

    // The row as the grid builds it: the five columns joined by tabs.
    QString joined() const;
};

// The rows of the file viewer (`ZefFrmTabTelematico`): every record of a checked file decoded
// field by field. The rows go to `sink` one at a time, so that a file of any size is shown
// with the same memory.
class FileViewer {
public:
    using Sink = std::function<void(const ViewerRow&)>;

    explicit FileViewer(base::Ui& ui) : m_ui(ui) {}

    // Checks the length, head and tail of the file and, when they are accepted, sends the rows
    // of every record. A record that does not keep to the layout is not left out: a row
    // "RECORD NON CONFORME" says why before its own rows, and the bad records are listed in a
    // warning at the end and returned with the check.
    CheckOutcome load(const QString& path, FileKind kind, const Sink& sink);

    // The rows of one record (number `n` of the file); none for a type the kind does not know.
    // Control characters of the file are shown as escapes (see visibleText).
    static void decode(const Record& record, int n, FileKind kind, const Sink& sink);

    // The row that marks a record found at fault, shown before its own rows.
    static ViewerRow nonConformingRow(const Record& record, int n, FileKind kind,
                                      const QString& reasons);

    static QStringList columns();

    // The address of the official layout document of a record type (A, B, D, E, I, J, Z):
    // `site` is the vendor's site, a setting; `kind` the 770 kind of the file ("S" or "O").
    static QString layoutDocumentAddress(const QString& site, const QString& kind, QChar letter);

private:
    base::Ui& m_ui;
};

} // namespace telematico
