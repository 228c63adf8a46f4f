#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Windows-1252 text of the electronic files: one byte per character.
//
// The table is our own rather than QStringEncoder's: Qt names this encoding only when it is
// built with ICU, and even then it substitutes 0x1A without telling which characters were
// lost, while the file writers must report them.

namespace base {

// Encodes `text` one byte per code point. A code point Windows-1252 cannot hold becomes '?'
// and its position in the output is appended to `unencodable`. A surrogate pair (an emoji)
// is one code point: one '?' and one position, so the output is exactly as long as the
// number of code points and each position is the byte offset of the character in the
// output (the same as its index in `text` when the text has no surrogate pairs). A lone
// surrogate is unencodable too.
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) encode from
// the C1 control code points of the same value, the inverse of decodeWindows1252.
QByteArray encodeWindows1252(const QString& text, QList<int>* unencodable = nullptr);

// Decodes every byte to one character. The undefined bytes decode to the C1 control code
// point of the same value (0x81 -> U+0081), so that decoding and encoding again gives back
// the same bytes.
QString decodeWindows1252(const QByteArray& bytes);

} // namespace base
