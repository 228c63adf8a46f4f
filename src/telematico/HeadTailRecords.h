#pragma once

#include "telematico/Record.h"
#include "telematico/ValueEncoder.h"

#include <array>

namespace telematico {

struct Supplier;

// The file codes of record A: "CUR" or "770" followed by the two last digits of the year.
QByteArray fileCode(FileKind kind);
// The simplified 770 ("77S") is accepted by the checker and the viewer.
QByteArray fileCodeSimplified770();

// Record A, the head of a file.
Record buildRecordA(FileKind kind, const Supplier& supplier);
// Record Z, the tail: the numbers of records of the five counted types.
Record buildRecordZ(const std::array<int, 5>& counters);

} // namespace telematico
