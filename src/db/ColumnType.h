#pragma once

namespace db {

// Column kinds of the schema; each dialect maps them to its own types. Decimals are never
// stored in a binary floating-point column.
enum class ColumnType { Int, BigInt, Text, Bit, Decimal, Date, DateTime };

} // namespace db
