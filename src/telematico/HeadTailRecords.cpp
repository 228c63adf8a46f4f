/*
 * Builds the head record A and the tail record Z of an electronic file; every position not filled
 * here stays blank, as the Record constructor leaves it.
 */
#include "telematico/HeadTailRecords.h"

#include "base/Windows1252.h"
#include "store/FieldRow.h"
#include "telematico/RecordLayout.h"
#include "telematico/SupplierSetup.h"

namespace telematico {

namespace {
QByteArray yearDigits() {
    // A four-digit year keeps its last two digits, which end every file code.
    return QByteArray::number(store::kAnno).right(2);
}
} // namespace

QByteArray fileCode(FileKind kind) {
    return (kind == FileKind::CU ? QByteArray("CUR") : QByteArray("770")) + yearDigits();
}

QByteArray fileCodeSimplified770() {
    return QByteArray("77S") + yearDigits();
}

Record buildRecordA(FileKind kind, const Supplier& supplier) {
    Record record;
    record.put(layout::letter.start, layout::letter.width, "A");
    record.put(layout::fileCode.start, layout::fileCode.width, fileCode(kind));
    record.put(layout::supplierType.start, layout::supplierType.width, supplier.type.toLatin1());
    record.put(layout::supplierCf.start, layout::supplierCf.width,
               base::encodeWindows1252(supplier.fiscalCode.toUpper()));
    if (kind == FileKind::M770) {
        // Only the 770 kind gets these two zero fields; a CU head leaves them blank.
        record.put(layout::zeros1.start, layout::zeros1.width, "0000");
        record.put(layout::zeros2.start, layout::zeros2.width, "0000");
    }
    return record;
}

Record buildRecordZ(const std::array<int, 5>& counters) {
    Record record;
    record.put(layout::letter.start, layout::letter.width, "Z");
    for (int n = 0; n < 5; ++n) {
        const Span span = layout::counter(n);
        // Each count is zero-padded to its span; RecordCheck reads the counters back through the
        // same layout::counter spans and compares them with the records it met.
        record.put(span.start, span.width,
                   QByteArray::number(counters[size_t(n)]).rightJustified(span.width, '0'));
    }
    return record;
}

} // namespace telematico
