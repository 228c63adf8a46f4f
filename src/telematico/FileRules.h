#pragma once

#include "telematico/ValueEncoder.h"

#include <QByteArrayView>
#include <QList>
#include <array>

namespace telematico {

// A record type that carries form fields in its slots.
struct BodyRecord {
    char letter;
    // The quadri whose fields its slots carry, two letters each ("STSVSX").
    QByteArrayView quadri;
    // A CU payee record: positions 26-41 hold the payee's fiscal code.
    bool payee = false;

    bool carries(QByteArrayView quadro) const;
};

// What a file of one kind may hold: its body record types and the record types that record Z
// counts, in the order of its counters (the order the writers fill them). The checker, the
// viewer and the importer read a file through this one table.
struct FileRules {
    QList<BodyRecord> body;
    std::array<char, 5> counted;

    // The body record of that letter; nullptr for A, B, Z and letters the kind does not know.
    const BodyRecord* bodyRecord(char letter) const;
    // A, B, Z or one of the body record types.
    bool knows(char letter) const;
};

const FileRules& fileRules(FileKind kind);

// The kind as messages name it: "CU" or "770".
QString kindName(FileKind kind);

} // namespace telematico
