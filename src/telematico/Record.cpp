/*
 * Keeps a record as a fixed array of 1900 bytes whose last three are the terminator. put writes
 * only within the first 1897 bytes, so nothing written through it can overwrite the terminator.
 */
#include "telematico/Record.h"

#include <algorithm>
#include <cstring>

namespace telematico {

namespace {
constexpr char kTerminator[3] = {'A', '\r', '\n'};
constexpr int kDataLength = kRecordLength - 3;
} // namespace

Record::Record() {
    clear();
}

Record Record::fromBytes(const QByteArray& bytes) {
    Record record;
    // A shorter input fills only the start of the record; the rest keeps the spaces and terminator
    // the constructor set.
    std::memcpy(record.m_bytes.data(), bytes.constData(),
                size_t(std::min<qsizetype>(bytes.size(), kRecordLength)));
    return record;
}

void Record::clear() {
    m_bytes.fill(' ');
    std::memcpy(m_bytes.data() + kDataLength, kTerminator, sizeof kTerminator);
}

void Record::put(int start, int width, const QByteArray& bytes, Align align) {
    // A field reaching past position 1897 is ignored altogether: start 1897 with width 1 is
    // written, with width 2 it is not.
    if (start < 1 || width <= 0 || start - 1 + width > kDataLength)
        return;
    char* field = m_bytes.data() + start - 1;
    std::memset(field, ' ', size_t(width));
    const int length = int(std::min<qsizetype>(bytes.size(), width));
    const int offset = align == Align::Right ? width - length : 0;
    std::memcpy(field + offset, bytes.constData(), size_t(length));
}

QByteArray Record::get(int start, int width) const {
    if (start < 1 || width <= 0 || start - 1 + width > kRecordLength)
        return {};
    return QByteArray(m_bytes.data() + start - 1, width);
}

void Record::putSlot(int n, const QByteArray& code, const QByteArray& value) {
    // Slot n begins at 90 + 24(n-1): slot 75 starts at 1866 and ends at 1889.
    const int start = kFirstSlot + kSlotWidth * (n - 1);
    put(start, kCodeWidth, code);
    put(start + kCodeWidth, kValueWidth, value);
}

QByteArray Record::slotCode(int n) const {
    return get(kFirstSlot + kSlotWidth * (n - 1), kCodeWidth);
}

QByteArray Record::slotValue(int n) const {
    return get(kFirstSlot + kSlotWidth * (n - 1) + kCodeWidth, kValueWidth);
}

void Record::clearSlots() {
    std::memset(m_bytes.data() + kFirstSlot - 1, ' ', size_t(kSlotCount * kSlotWidth));
}

} // namespace telematico
