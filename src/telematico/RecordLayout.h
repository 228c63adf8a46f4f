#pragma once

#include <QList>
#include <QString>

// The positions of the electronic files' records, as tables that the writers, the viewer and
// the importer share, so that one layout cannot disagree with itself.

namespace telematico {

// A field of a record: 1-based start position and width.
struct Span {
    int start;
    int width;
};

// The producer of this software, written in the heads of the records.
inline constexpr char kPartitaIvaProduttore[] = "04455667788";

namespace layout {
// Every record.
inline constexpr Span letter{1, 1};
// Head of the non-positional records.
inline constexpr Span agentCf{2, 16};
inline constexpr Span module{18, 8};
// CU payee records (D, G, H).
inline constexpr Span payeeCf{26, 16};
inline constexpr Span certificationNumber{42, 5};
inline constexpr Span replacedIdentifier{47, 17};
inline constexpr Span replacedProgressive{64, 6};
inline constexpr Span payeeKind{84, 1};
inline constexpr Span payeeFlag{89, 1};
// 770 records D, E, I, J (and record B).
inline constexpr Span producerVat{74, 16};
// Record A.
inline constexpr Span fileCode{16, 5};
inline constexpr Span supplierType{21, 2};
inline constexpr Span supplierCf{23, 16};
inline constexpr Span zeros1{522, 4};
inline constexpr Span zeros2{526, 4};
// Record Z: counter n (0..4) starts at 16 + 9 n.
inline constexpr int kCounterWidth = 9;
inline Span counter(int n) {
    return {16 + kCounterWidth * n, kCounterWidth};
}
} // namespace layout

// How a positional field of record B is filled from the frontispiece entry (BA001nnn).
enum class PositionalKind {
    Constant,    // `constant`
    Text,        // the entry, upper case, cut to the width
    NumericText, // the digits of the entry as typed (a telephone), left-aligned: its leading
                 // zeros are part of it and its separators are not
    Number,      // the leading digits of the entry, zero-padded to the width
    Date,        // ddmmyyyy, zeros when not a date
    Check,       // "1" when the entry is "/", otherwise "0"
    SetupFlag    // "1" unless the software-house setup says otherwise
};

// Which agents a field applies to: natural persons have a 16-character fiscal code.
enum class Holder { Anyone, Person, Company };

struct PositionalField {
    Span span;
    PositionalKind kind;
    int entry = 0; // frontispiece entry n is field BA001nnn
    Holder holder = Holder::Anyone;
    const char* constant = "";
};

// Record B of the CU file and of the 770 file.
const QList<PositionalField>& recordBLayoutCU();
const QList<PositionalField>& recordBLayout770();

// The frontispiece field code of entry n ("BA001" + n as three digits).
QString entryCode(int entry);

// The fields of records A and Z as the viewer numbers them.
const QList<Span>& recordAFields();
const QList<Span>& recordZFieldsCU();
const QList<Span>& recordZFields770();

} // namespace telematico
