/*
 * Lists damaged copies of the golden CU and 770 files for the whole-file check, each with a lambda
 * that edits the bytes in place and the first record the check must reject. The damage helpers
 * address bytes by record number and 1-based position, with every record 1900 bytes long. Most
 * entries overwrite bytes without changing the length. A few swap, remove, insert or repeat whole
 * records or single bytes, so that later records shift.
 */
#pragma once

#include "TelematicoFixture.h"

#include <functional>
#include <random>

// Damaged copies of the golden files, each with the first bad record the whole-file check must
// name. The golden CU file holds A B C D G G D H B D G Z (agent RSSMRA80A01H501U from record 2,
// agent 01234567890 from record 9); the golden 770 file A B D D D E I J Z.
struct DamagedFile {
    // Test label for the case.
    const char* name;
    // Name of the golden file the damage is applied to, as passed to goldenPath.
    const char* golden;
    // Runs on a full copy of the golden bytes and may change the length.
    std::function<void(QByteArray&)> damage;
    int record;        // the first bad record
    char letter;       // its type letter
    const char* cause; // a piece of the reason given
};

namespace damage {

// Record and position both count from 1: offset(5) is 7600, and offset(3, 1899) is 5698.
inline qsizetype offset(int record, int position = 1) {
    return qsizetype(record - 1) * 1900 + position - 1;
}
// Overwrites text.size() bytes, so the total length stays the same.
inline void put(QByteArray& bytes, int record, int position, const QByteArray& text) {
    bytes.replace(offset(record, position), text.size(), text);
}
inline QByteArray record(const QByteArray& bytes, int n) {
    return bytes.mid(offset(n), 1900);
}
// Slot n of a record: code at its first position, value 8 positions on.
inline int slot(int n) {
    // Each slot is 24 wide (an 8-character code, then a 16-character value): slot 1 starts at 90,
    // slot 75 at 1866.
    return 90 + 24 * (n - 1);
}

} // namespace damage

inline QList<DamagedFile> damagedFiles() {
    using namespace damage;
    const char* cu = "cu_completo.017";
    const char* m770 = "770_completo.017";
    // Tail counters are nine digits each from position 16: B at 16, the second at 25 and the
    // fourth (G in a CU file) at 43. That is why the golden's 3 G rises to 4 and the 770's 3 D
    // drops to 2.
    return {
        {"random bytes in the middle", cu,
         [](QByteArray& b) {
             // A fixed seed makes the random bytes the same on every run, so the expected cause
             // stays stable.
             std::mt19937 random(1898);
             for (qsizetype i = offset(5); i < offset(6); ++i)
                 b[i] = char(random() & 0xFF);
             // The type letter is put back so the check gets past the type and fails on the
             // control bytes instead.
             b[offset(5)] = 'G';
         },
         5, 'G', "carattere di controllo"},
        {"unknown type Q", cu, [](QByteArray& b) { put(b, 5, 1, "Q"); }, 5, 'Q',
         "tipo di record non previsto in un file CU"},
        {"D before any B", cu,
         [](QByteArray& b) {
             // Swaps records 2 and 4, so a D comes before any B.
             const QByteArray d = record(b, 4);
             put(b, 4, 1, record(b, 2));
             put(b, 2, 1, d);
         },
         2, 'D', "manca il record B dell'erogante"},
        {"D of the second agent before its B", cu,
         [](QByteArray& b) {
             // Swaps records 9 and 10, so the second agent's D falls under the first agent's B.
             const QByteArray d = record(b, 10);
             put(b, 10, 1, record(b, 9));
             put(b, 9, 1, d);
         },
         9, 'D', "erogante 01234567890 diverso da quello del record B n. 2"},
        {"body record of another agent", cu,
         [](QByteArray& b) { put(b, 11, 2, "RSSMRA80A01H501U"); }, 11, 'G',
         "erogante RSSMRA80A01H501U diverso da quello del record B n. 9"},
        {"agent code that looks like message placeholders", cu,
         [](QByteArray& b) { put(b, 11, 2, "%2%3            "); }, 11, 'G',
         "erogante %2%3 diverso da quello del record B n. 9 (01234567890)"},
        {"record Z counts one G too many", cu, [](QByteArray& b) { put(b, 12, 43, "000000004"); },
         12, 'Z', "il record di coda conta 4 record G, il file ne contiene 3"},
        {"record Z counter not a number", cu, [](QByteArray& b) { put(b, 12, 16, "00000000X"); },
         12, 'Z', "contatore dei record B non numerico in posizioni 16-24"},
        {"no end marker at 1898", cu, [](QByteArray& b) { put(b, 7, 1898, " "); }, 7, 'D',
         "manca il carattere di fine record \"A\" in posizione 1898"},
        {"no line break", cu, [](QByteArray& b) { put(b, 3, 1899, "  "); }, 3, 'C',
         "manca il ritorno a capo in posizioni 1899-1900"},
        {"a record one byte short, the next one byte long", cu,
         [](QByteArray& b) {
             // Removing a byte in record 6 shifts it short; the insertion, at an offset taken
             // after the shift, puts the length back, so only records 6 and 7 are misaligned.
             b.remove(offset(6, 500), 1);
             b.insert(offset(7, 500), ' ');
         },
         6, 'G', "manca il carattere di fine record"},
        {"TAB inside a value", cu, [](QByteArray& b) { put(b, 4, slot(1) + 10, "\t"); }, 4, 'D',
         "carattere di controllo (codice 9) in posizione 100"},
        {"byte Windows-1252 leaves undefined", cu,
         [](QByteArray& b) { put(b, 4, slot(1) + 9, "\x9D"); }, 4, 'D',
         "carattere di controllo (codice 157) in posizione 99"},
        {"NUL inside the agent's name", cu, [](QByteArray& b) { put(b, 2, 95, QByteArray(1, 0)); },
         2, 'B', "carattere di controllo (codice 0) in posizione 95"},
        {"slot code that is no field code", cu,
         [](QByteArray& b) { put(b, 5, slot(2), "'; DROP "); }, 5, 'G',
         "codice di campo non valido nella casella 2"},
        {"field of a quadro the record does not carry", cu,
         [](QByteArray& b) { put(b, 4, slot(1), "ZZ999999"); }, 4, 'D',
         "il record D non porta il quadro ZZ"},
        {"slot filled after a blank one", cu,
         [](QByteArray& b) { put(b, 8, slot(1), QByteArray(24, ' ')); }, 8, 'H',
         "casella 2 compilata dopo una casella vuota"},
        {"value without a field code", cu, [](QByteArray& b) { put(b, 3, slot(75) + 8, "1"); }, 3,
         'C', "valore senza codice di campo nella casella 75"},
        {"module number of zeros", cu, [](QByteArray& b) { put(b, 5, 18, "00000000"); }, 5, 'G',
         "numero di modulo non valido in posizioni 18-25"},
        {"payee without fiscal code", cu, [](QByteArray& b) { put(b, 6, 26, QByteArray(16, ' ')); },
         6, 'G', "codice fiscale del percipiente mancante"},
        {"record B without fiscal code", cu,
         [](QByteArray& b) { put(b, 9, 2, QByteArray(16, ' ')); }, 9, 'B',
         "codice fiscale dell'erogante mancante"},
        {"an agent's record B twice", cu, [](QByteArray& b) { b.insert(offset(12), record(b, 2)); },
         12, 'B', "erogante RSSMRA80A01H501U già presente nel record B n. 2"},
        {"140 files pasted together", cu, [](QByteArray& b) { b = b.repeated(140); }, 12, 'Z',
         "record di coda prima della fine del file"},
        {"CU head on a 770 body", m770,
         [](QByteArray& b) {
             // Replaces the 770 head with the CU head, so the body is read as a CU file and its
             // first D, record 3, fails.
             QFile cuFile(goldenPath(QStringLiteral("cu_completo.017")));
             cuFile.open(QIODevice::ReadOnly);
             put(b, 1, 1, cuFile.read(1900));
         },
         3, 'D', "il record D non porta il quadro ST"},
        {"770 quadro in the wrong record", m770, [](QByteArray& b) { put(b, 6, slot(1), "ST"); }, 6,
         'E', "il record E non porta il quadro ST"},
        {"CU record in a 770 file", m770, [](QByteArray& b) { put(b, 7, 1, "G"); }, 7, 'G',
         "tipo di record non previsto in un file 770"},
        {"770 record Z counts", m770, [](QByteArray& b) { put(b, 9, 25, "000000002"); }, 9, 'Z',
         "il record di coda conta 2 record D, il file ne contiene 3"},
    };
}
