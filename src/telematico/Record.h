#pragma once

#include <QByteArray>
#include <array>

namespace telematico {

// Sizes of the records of the electronic files.
constexpr int kRecordLength = 1900;
constexpr int kSlotCount = 75;
constexpr int kSlotWidth = 24;
constexpr int kFirstSlot = 90;  // position of slot 1
constexpr int kCodeWidth = 8;   // field code part of a slot
constexpr int kValueWidth = 16; // value part of a slot

// One record of 1900 bytes, built in place: every field is copied into its positions, padded
// with spaces, and the three closing bytes are always the terminator. Positions are 1-based
// and inclusive, as the record layouts give them.
class Record {
public:
    enum class Align { Left, Right };

    // A record of spaces with its terminator.
    Record();
    // A record read from a file; `bytes` must be kRecordLength long.
    static Record fromBytes(const QByteArray& bytes);

    void clear();
    // Copies `bytes` into the field, cut to the width and padded with spaces.
    void put(int start, int width, const QByteArray& bytes, Align align = Align::Left);
    QByteArray get(int start, int width) const;
    char letter() const { return m_bytes[0]; }

    // Slot n (1..75): field code and value.
    void putSlot(int n, const QByteArray& code, const QByteArray& value);
    QByteArray slotCode(int n) const;
    QByteArray slotValue(int n) const;
    void clearSlots();

    const char* data() const { return m_bytes.data(); }

private:
    std::array<char, kRecordLength> m_bytes;
};

} // namespace telematico
