#pragma once

#include "store/FieldRow.h"

#include "telematico/Record.h"
#include "telematico/ValueEncoder.h"
#include <QHash>

namespace store {
class clsFormato;
struct FormatoCampo;
} // namespace store

namespace telematico {

class FileText;
class TelematicoFile;

// What differs between the writers that run the field-record loop.
struct QuadroRules {
    bool skipCodesEndingInZero = false; // quadro CT
    bool cuPayee = false;               // CU payee records: the "A07" and "D4" fields
};

// The field-record loop: the rows of one quadro (or of one payee) of one agent, module by
// module, encoded by their output format and placed slot after slot.
class QuadroWriter {
public:
    QuadroWriter(TelematicoFile& file, FileText& text, const ValueEncoder& encoder)
        : m_file(file), m_text(text), m_encoder(encoder) {}

    // `rows` come in ascending module order; `head` carries letter and head fields. Returns
    // the number of records written.
    int write(Record& head, int counter, const QList<store::FieldRow>& rows,
              const store::clsFormato& formats, QuadroRules rules = {});

    // The slot code and values of one row; false when the row is not written.
    bool encodeRow(const store::FieldRow& row, const store::FormatoCampo& format, QuadroRules rules,
                   QByteArray* code, QList<SlotText>* values) const;

private:
    const store::FormatoCampo* lookup(const store::clsFormato& formats, const QString& campo);

    TelematicoFile& m_file;
    FileText& m_text;
    const ValueEncoder& m_encoder;
    const store::clsFormato* m_cachedSet = nullptr;
    QHash<QString, const store::FormatoCampo*> m_cache;
};

// The first eight characters of a field code as a slot carries them.
QByteArray slotCode(const QString& campo);

} // namespace telematico
