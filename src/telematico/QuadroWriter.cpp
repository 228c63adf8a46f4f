/*
 * Writes the rows of a quadro into the slots of field records. Each row is filtered, its format is
 * looked up, and its value is encoded into one or more slot texts. Those texts go to a SlotWriter,
 * which places them on records built from `head`. Modules are kept apart by calling endModule
 * whenever the module number changes, and once more at the end.
 */
#include "telematico/QuadroWriter.h"

#include "store/clsFormato.h"
#include "telematico/FileText.h"
#include "telematico/SlotWriter.h"
#include "telematico/ValueEncoder.h"

namespace telematico {

namespace {

bool endsInDigit(const QString& campo) {
    return !campo.isEmpty() && campo.back().isDigit();
}

} // namespace

QByteArray slotCode(const QString& campo) {
    return campo.left(kCodeWidth).toLatin1();
}

// The slot code is the first eight characters of the row's code; a blank value with a non-blank
// note is encoded from the note.
bool QuadroWriter::encodeRow(const store::FieldRow& row, const store::FormatoCampo& format,
                             QuadroRules rules, QByteArray* code, QList<SlotText>* values) const {
    // The annotations of a certification are kept in the note of their row.
    const QString valore =
        row.valore.trimmed().isEmpty() && !row.note.trimmed().isEmpty() ? row.note : row.valore;
    *code = slotCode(row.campo);
    if (rules.cuPayee && row.campo.endsWith(QLatin1String("A07"))) {
        const QString value = withoutControlCharacters(valore).trimmed();
        if (value.isEmpty())
            return false;
        // A value "C" moves the row to the code with "B07" as characters 6-8 of its slot code; any
        // other value keeps the row's own code.
        if (value == QLatin1String("C"))
            code->replace(5, 3, "B07");
        *values = {SlotText{value, false}};
        return true;
    }
    *values = m_encoder.encode(valore, format.formatoOut);
    return !values->isEmpty();
}

const store::FormatoCampo* QuadroWriter::lookup(const store::clsFormato& formats,
                                                const QString& campo) {
    // The same codes come back for every payee: remember them by their exact text.
    if (m_cachedSet != &formats) {
        m_cachedSet = &formats;
        m_cache.clear();
    }
    auto it = m_cache.constFind(campo);
    // A code the set does not have is cached as null too, so it is not searched again; passing
    // another clsFormato clears the cache.
    if (it == m_cache.cend())
        it = m_cache.insert(campo, formats.find(campo));
    return *it;
}

int QuadroWriter::write(Record& head, int counter, const QList<store::FieldRow>& rows,
                        const store::clsFormato& formats, QuadroRules rules) {
    SlotWriter slots(m_file, head, counter);
    int module = -1;
    QByteArray code;
    QList<SlotText> values;
    for (const store::FieldRow& row : rows) {
        if (row.modulo < 1)
            continue;
        if (row.modulo != module) {
            // The module change is taken before the filters below, so a new module ends the
            // previous one even when its first rows are not written.
            if (module != -1)
                slots.endModule();
            module = row.modulo;
        }
        if (!endsInDigit(row.campo))
            continue;
        if (rules.skipCodesEndingInZero && row.campo.endsWith(QLatin1Char('0')))
            continue;
        const store::FormatoCampo* format = lookup(formats, row.campo);
        if (!format || !encodeRow(row, *format, rules, &code, &values))
            continue;
        for (const SlotText& value : values)
            slots.add(code, m_text.encode(value.text, row.campo),
                      value.rightAligned ? Record::Align::Right : Record::Align::Left);
    }
    slots.endModule();
    return slots.recordsWritten();
}

} // namespace telematico
