/*
 * Builds the record table of each file kind once, as function statics, and answers lookups on it
 * by a linear scan of its few entries.
 */
#include "telematico/FileRules.h"

namespace telematico {

bool BodyRecord::carries(QByteArrayView quadro) const {
    // Steps by two, so "STSVSX" carries ST, SV and SX but never "TS" across a pair boundary.
    for (qsizetype at = 0; at + 2 <= quadri.size(); at += 2)
        if (quadri.sliced(at, 2) == quadro)
            return true;
    return false;
}

const BodyRecord* FileRules::bodyRecord(char letter) const {
    for (const BodyRecord& record : body)
        if (record.letter == letter)
            return &record;
    return nullptr;
}

bool FileRules::knows(char letter) const {
    return letter == 'A' || letter == 'B' || letter == 'Z' || bodyRecord(letter) != nullptr;
}

const FileRules& fileRules(FileKind kind) {
    // Only the CU records D, G and H are payee records.
    static const FileRules cu{
        {{'C', "CT"}, {'D', "DA", true}, {'G', "DBDCDFDN", true}, {'H', "AU", true}},
        {'B', 'C', 'D', 'G', 'H'}};
    static const FileRules m770{{{'D', "STSVSX"}, {'E', "SFSISK"}, {'I', "SY"}, {'J', "SS"}},
                                {'B', 'D', 'E', 'I', 'J'}};
    return kind == FileKind::CU ? cu : m770;
}

QString kindName(FileKind kind) {
    return kind == FileKind::CU ? QStringLiteral("CU") : QStringLiteral("770");
}

} // namespace telematico
