/*
 * Converts between QString and Windows-1252 bytes using a 32-entry table for bytes 0x80..0x9F;
 * every other byte stands for the code point of equal value. Encoding looks up each code point
 * with byteFor and records the output offsets of those that fail.
 */
#include "base/Windows1252.h"

#include <array>

namespace base {

namespace {

// The code points of bytes 0x80..0x9F; the undefined bytes keep their own C1 code point.
constexpr std::array<char16_t, 32> highControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// The byte for a code point, or -1.
int byteFor(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    // A linear scan of the 32 entries; the index found is the byte's offset from 0x80.
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == codePoint)
            return 0x80 + static_cast<int>(i);
    }
    return -1;
}

} // namespace

QByteArray encodeWindows1252(const QString& text, QList<int>* unencodable) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        int byte = -1;
        // The pair is taken as one unit and byte stays -1, so it yields one '?' and one recorded
        // position. A lone surrogate also stays at -1.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one code point, beyond the table whatever it is
        } else if (!c.isSurrogate()) {
            byte = byteFor(c.unicode());
        }
        if (byte < 0) {
            if (unencodable)
                unencodable->append(static_cast<int>(bytes.size()));
            byte = '?';
        }
        bytes.append(static_cast<char>(byte));
    }
    return bytes;
}

QString decodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte >= 0x80 && byte < 0xA0)
            text += QChar(highControls[byte - 0x80]);
        else
            text += QChar(byte);
    }
    return text;
}

} // namespace base
