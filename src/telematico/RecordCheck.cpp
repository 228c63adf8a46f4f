/*
 * Checks the records of an electronic file one at a time, in file order, and returns the faults of
 * each as messages. faults() must be called for records 1 to the total given to the constructor,
 * in that order. Across calls it keeps the count of each record letter, the fiscal code and number
 * of the last B record, and every agent met; the body records and the final Z record are checked
 * against these. Each record gets a frame check (end marker, line break, control bytes), then a
 * check by its letter.
 */
#include "telematico/RecordCheck.h"

#include "base/Windows1252.h"
#include "telematico/Record.h"
#include "telematico/RecordLayout.h"
#include "telematico/VisibleText.h"

#include <algorithm>
#include <cstring>

namespace telematico {

namespace {

constexpr int kDataLength = kRecordLength - 3;
// Position 1898 and the line break.
constexpr char kEndMarker = 'A';
constexpr char kLineBreak[2] = {'\r', '\n'};

// The bytes that read back as control characters: C0, DEL and the five bytes Windows-1252
// leaves undefined (they decode to C1 controls).
bool isControl(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// This scan is most of the work of a whole-file check, so it looks at eight bytes at a time:
// a word with no byte below 0x20, no DEL and no byte from 0x80 up (plain text) is clean; only
// the rare other words are looked at byte by byte.
bool anyControl(const char* bytes, int width) {
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highBits = 0x8080808080808080ULL;
    int at = 0;
    for (; at + 8 <= width; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        // A byte below 0x20 with its high bit clear sets its high bit in below20, and the XOR
        // turns a DEL byte into zero so that isDel flags it the same way. A borrow can also flag a
        // clean byte, which only costs the byte-by-byte look that follows.
        const quint64 below20 = (word - 0x20 * ones) & ~word & highBits;
        const quint64 del = word ^ (0x7F * ones);
        const quint64 isDel = (del - ones) & ~del & highBits;
        if ((below20 | isDel | (word & highBits)) != 0 &&
            std::any_of(bytes + at, bytes + at + 8, isControl))
            return true;
    }
    // The up to seven bytes past the last whole word are checked one by one.
    return std::any_of(bytes + at, bytes + width, isControl);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool allDigits(const char* bytes, int width) {
    return std::all_of(bytes, bytes + width, isDigit);
}
// Eight bytes at a time too: most of a record is blank slots.
bool isBlank(const char* bytes, int width) {
    constexpr quint64 spaces = 0x2020202020202020ULL;
    int at = 0;
    for (; at + 8 <= width; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word != spaces)
            return false;
    }
    return std::all_of(bytes + at, bytes + width, [](char c) { return c == ' '; });
}
// Layout spans are 1-based, so position 1 is bytes[0].
const char* at(const char* bytes, Span span) {
    return bytes + span.start - 1;
}
// A field of the record as a message shows it.
QString shown(const char* bytes, int width) {
    return visibleText(base::decodeWindows1252(QByteArray(bytes, width))).trimmed();
}
QString shown(const char* bytes, Span span) {
    return shown(at(bytes, span), span.width);
}

} // namespace

bool isFieldCode(const char* code) {
    // A field code is two uppercase letters, three digits, then three digits or uppercase letters:
    // "XY123A4B" passes, "XY12AB34" does not.
    return isUpper(code[0]) && isUpper(code[1]) && allDigits(code + 2, 3) &&
           std::all_of(code + 5, code + kCodeWidth,
                       [](char c) { return isDigit(c) || isUpper(c); });
}

RecordCheck::RecordCheck(FileKind kind, int records)
    : m_kind(kind), m_rules(fileRules(kind)), m_records(records) {}

QStringList RecordCheck::faults(const char* bytes, int number) {
    QStringList faults;
    checkFrame(bytes, &faults);
    const char letter = bytes[0];
    const bool last = number == m_records;
    if (number == 1) {
        if (letter != 'A')
            faults << QStringLiteral("manca il record di testa");
    } else if (letter == 'A') {
        faults << QStringLiteral("record di testa ripetuto (più file uniti?)");
    } else if (letter == 'Z') {
        if (last)
            checkCounts(bytes, &faults);
        else
            faults << QStringLiteral("record di coda prima della fine del file");
    } else if (letter == 'B') {
        checkAgent(bytes, number, &faults);
    } else if (const BodyRecord* body = m_rules.bodyRecord(letter)) {
        checkBody(*body, bytes, &faults);
    } else {
        faults << QStringLiteral("tipo di record non previsto in un file ") + kindName(m_kind);
    }
    // The tail check looks only at the last record, so a last record of any other letter, even a
    // valid one, gets this fault too.
    if (last && letter != 'Z')
        faults << QStringLiteral("manca il record di coda");
    // Every record is counted, faulty or not, and only after its own checks, so when Z is checked
    // the counts hold exactly the records before it.
    ++m_counts[uchar(letter)];
    return faults;
}

void RecordCheck::checkFrame(const char* bytes, QStringList* faults) const {
    if (bytes[kDataLength] != kEndMarker)
        *faults << QStringLiteral("manca il carattere di fine record \"A\" in posizione 1898");
    if (std::memcmp(bytes + kDataLength + 1, kLineBreak, sizeof kLineBreak) != 0)
        *faults << QStringLiteral("manca il ritorno a capo in posizioni 1899-1900");
    if (!anyControl(bytes, kDataLength))
        return;
    // Only the first control byte is reported, with its code and 1-based position.
    const char* control = std::find_if(bytes, bytes + kDataLength, isControl);
    *faults << QStringLiteral("carattere di controllo (codice %1) in posizione %2")
                   .arg(uchar(*control))
                   .arg(control - bytes + 1);
}

void RecordCheck::checkAgent(const char* bytes, int number, QStringList* faults) {
    // The current agent is set even when its code is blank or repeated, so the body records after
    // this B are compared with it.
    m_agentCf = QByteArray(at(bytes, layout::agentCf), layout::agentCf.width);
    m_agentRecord = number;
    if (isBlank(m_agentCf.constData(), layout::agentCf.width)) {
        *faults << QStringLiteral("codice fiscale dell'erogante mancante in posizioni 2-17");
        return;
    }
    // m_agents keeps the first B record of each fiscal code, so every later repeat names that
    // first record's number.
    const auto earlier = m_agents.constFind(m_agentCf);
    if (earlier != m_agents.cend())
        *faults << QStringLiteral("erogante %1 già presente nel record B n. %2")
                       .arg(shown(bytes, layout::agentCf), QString::number(*earlier));
    else
        m_agents.insert(m_agentCf, number);
}

// The agent code of the record must match the last B record's code byte for byte; when no B has
// been met yet, no comparison is made.
void RecordCheck::checkBody(const BodyRecord& body, const char* bytes, QStringList* faults) const {
    if (m_agentRecord == 0)
        *faults << QStringLiteral("manca il record B dell'erogante prima di questo record");
    else if (std::memcmp(at(bytes, layout::agentCf), m_agentCf.constData(),
                         size_t(layout::agentCf.width)) != 0)
        *faults << QStringLiteral("erogante %1 diverso da quello del record B n. %2 (%3)")
                       .arg(shown(bytes, layout::agentCf), QString::number(m_agentRecord),
                            shown(m_agentCf.constData(), layout::agentCf.width));
    // Module numbers count from 1: the field must be all digits, and all zeros is refused.
    const char* module = at(bytes, layout::module);
    if (!allDigits(module, layout::module.width) ||
        std::all_of(module, module + layout::module.width, [](char c) { return c == '0'; }))
        *faults << QStringLiteral("numero di modulo non valido in posizioni 18-25");
    if (body.payee && isBlank(at(bytes, layout::payeeCf), layout::payeeCf.width))
        *faults << QStringLiteral("codice fiscale del percipiente mancante in posizioni 26-41");
    checkSlots(body, bytes, faults);
}

void RecordCheck::checkSlots(const BodyRecord& body, const char* bytes, QStringList* faults) const {
    // The importer reads the slots up to the first blank one: a field after it would be lost.
    bool blankMet = false;
    // The scan stops at the first fault, so a record gets at most one slot message; a record whose
    // slots are all blank gets none.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const char* code = bytes + kFirstSlot - 1 + kSlotWidth * (slot - 1);
        if (isBlank(code, kCodeWidth)) {
            if (!isBlank(code + kCodeWidth, kValueWidth)) {
                *faults
                    << QStringLiteral("valore senza codice di campo nella casella %1").arg(slot);
                return;
            }
            blankMet = true;
        } else if (blankMet) {
            *faults << QStringLiteral("casella %1 compilata dopo una casella vuota").arg(slot);
            return;
        } else if (!isFieldCode(code)) {
            *faults << QStringLiteral("codice di campo non valido nella casella %1: \"%2\"")
                           .arg(slot)
                           .arg(shown(code, kCodeWidth));
            return;
        } else if (!body.carries(QByteArrayView(code, 2))) {
            *faults << QStringLiteral("campo %1 nella casella %2: il record %3 non porta il "
                                      "quadro %4")
                           .arg(shown(code, kCodeWidth), QString::number(slot),
                                QString(QLatin1Char(body.letter)), shown(code, 2));
            return;
        }
    }
}

void RecordCheck::checkCounts(const char* bytes, QStringList* faults) const {
    // The counters follow the order of m_rules.counted and are read at the same layout::counter
    // spans that buildRecordZ writes.
    for (int n = 0; n < int(m_rules.counted.size()); ++n) {
        const Span span = layout::counter(n);
        const char letter = m_rules.counted[size_t(n)];
        const char* counter = at(bytes, span);
        if (!allDigits(counter, span.width)) {
            *faults << QStringLiteral("contatore dei record %1 non numerico in posizioni %2-%3")
                           .arg(QLatin1Char(letter))
                           .arg(span.start)
                           .arg(span.start + span.width - 1);
            // A non-numeric counter is reported and not compared.
            continue;
        }
        const int declared = QByteArray(counter, span.width).toInt();
        // found counts every record of that letter met before Z, including records found at fault.
        const int found = m_counts[uchar(letter)];
        if (declared != found)
            *faults << QStringLiteral("il record di coda conta %1 record %2, il file ne contiene "
                                      "%3")
                           .arg(declared)
                           .arg(QLatin1Char(letter))
                           .arg(found);
    }
}

} // namespace telematico
