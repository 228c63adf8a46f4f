/*
 * Puts code/value pairs into the next free slot of one record and writes the record through
 * TelematicoFile when slot kSlotCount is filled or when the module ends. Each flush clears the
 * slots but keeps the head and the module number.
 */
#include "telematico/SlotWriter.h"

#include "telematico/RecordLayout.h"
#include "telematico/TelematicoFile.h"

namespace telematico {

SlotWriter::SlotWriter(TelematicoFile& file, Record& head, int counter)
    : m_file(file), m_record(head), m_counter(counter) {
    putModule();
    m_record.clearSlots();
}

void SlotWriter::putModule() {
    m_record.put(layout::module.start, layout::module.width,
                 QByteArray::number(m_module).rightJustified(layout::module.width, '0'));
}

void SlotWriter::add(const QByteArray& code, const QByteArray& value, Record::Align align) {
    // Values longer than kValueWidth are cut first; right alignment then pads them with spaces on
    // the left.
    const QByteArray aligned = align == Record::Align::Right
                                   ? value.left(kValueWidth).rightJustified(kValueWidth, ' ')
                                   : value.left(kValueWidth);
    m_record.putSlot(m_next, code, aligned);
    m_holdsField = true;
    m_moduleUsed = true;
    if (++m_next > kSlotCount)
        flush();
}

void SlotWriter::flush() {
    m_file.write(m_record, m_counter);
    ++m_written;
    m_next = 1;
    m_record.clearSlots();
    m_holdsField = false;
}

// A module that was flushed only because it was full still counts as used, so its number advances.
// An empty module keeps its number for the next one.
void SlotWriter::endModule() {
    if (m_holdsField)
        flush();
    if (!m_moduleUsed)
        return;
    m_moduleUsed = false;
    ++m_module;
    putModule();
}

} // namespace telematico
