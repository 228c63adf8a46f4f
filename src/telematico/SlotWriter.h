#pragma once

#include "telematico/Record.h"

namespace telematico {

class TelematicoFile;

// Fills the 75 field slots of the records of one type for one agent (or payee) and writes
// each record when it is full or when its module ends. A full record continues in a new
// record with the same head and module number; a module without fields takes no number.
class SlotWriter {
public:
    // `head` holds the letter and head fields; the module number is set here, from 1.
    SlotWriter(TelematicoFile& file, Record& head, int counter);

    void add(const QByteArray& code, const QByteArray& value, Record::Align align);
    // Writes the record when it holds a field and moves to the next module number.
    void endModule();

    int module() const { return m_module; }
    int recordsWritten() const { return m_written; }

private:
    void flush();
    void putModule();

    TelematicoFile& m_file;
    Record& m_record;
    int m_counter;
    int m_module = 1;
    int m_next = 1; // next free slot
    bool m_holdsField = false;
    bool m_moduleUsed = false;
    int m_written = 0;
};

} // namespace telematico
