#pragma once

#include "telematico/FileRules.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <array>

namespace telematico {

// The checks of one file's records read in file order, without decoding any value: the frame
// of each record (terminator, no control characters), its type and its place (A first, Z
// last, each agent's B before its body records, body records of the agent of that B), the
// shape of its head and slots, and on record Z the counts of the body. What it keeps between
// records does not grow with the file: the current agent, the agents met and one counter per
// record type.
class RecordCheck {
public:
    RecordCheck(FileKind kind, int records);

    // The faults of record `number` (1-based; the records must come in file order); `bytes`
    // holds its kRecordLength bytes. Empty when the record is sound.
    QStringList faults(const char* bytes, int number);

private:
    void checkFrame(const char* bytes, QStringList* faults) const;
    void checkAgent(const char* bytes, int number, QStringList* faults);
    void checkBody(const BodyRecord& body, const char* bytes, QStringList* faults) const;
    void checkSlots(const BodyRecord& body, const char* bytes, QStringList* faults) const;
    void checkCounts(const char* bytes, QStringList* faults) const;

    FileKind m_kind;
    const FileRules& m_rules;
    int m_records;
    QByteArray m_agentCf; // of the last record B
    int m_agentRecord = 0;
    QHash<QByteArray, int> m_agents; // every agent's fiscal code and its record B
    std::array<int, 256> m_counts{}; // records met, by type letter
};

// True for an 8-byte field code as the store keeps them: two capital letters, three digits,
// three digits or capital letters.
bool isFieldCode(const char* code);

} // namespace telematico
