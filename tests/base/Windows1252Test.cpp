/*
 * Checks the Windows-1252 encoder and decoder in base. The encoder must emit one byte per Unicode
 * code point, write '?' for any code point it cannot map, and report the code-point index of each
 * loss. The decoder must map all 256 bytes so that encoding the result gives the same bytes back,
 * and must agree with Qt's own windows-1252 codec when the Qt build has one.
 */
#include "base/Windows1252.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace base;

TEST(Windows1252, EncodesOneBytePerCodePointAndReportsTheLosses) {
    struct Case {
        QString text;
        QByteArray bytes;
        QList<int> unencodable;
    };
    const Case cases[] = {
        {"ABC 123", "ABC 123", {}},
        {"", "", {}},
        {QString::fromUtf8("\u20AC 10"), "\x80 10", {}},
        {QString::fromUtf8("\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9"), "\xE0\xE8\xE9\xEC\xF2\xF9", {}},
        {QString::fromUtf8("\u00A0\u00FF"), "\xA0\xFF", {}},
        {QString::fromUtf8("\u2018\u2019\u201C\u201D\u2013\u2014\u0160\u0178"),
         "\x91\x92\x93\x94\x96\x97\x8A\x9F",
         {}},
        {QString::fromUtf8("a\u4E2Db"), "a?b", {1}},     // Chinese
        {QString::fromUtf8("a\U0001F600b"), "a?b", {1}}, // emoji: two UTF-16 units
        {QString::fromUtf8("\U0001F600\u4E2D\u20AC\U0001F600"), "??\x80?", {0, 1, 3}},
        {QString::fromUtf8("\u0080\u0081\u009F"), QByteArray("?\x81?"), {0, 2}},
        {QString(QChar(0xD800)) + "x", "?x", {0}}, // lone high surrogate
        {"x" + QString(QChar(0xDC00)), "x?", {1}}, // lone low surrogate
        {QString::fromUtf8("\u0100"), "?", {0}},
        {QString(QChar(0)) + "a", QByteArray("\0a", 2), {}},
    };
    for (const Case& c : cases) {
        QList<int> unencodable;
        const QByteArray bytes = encodeWindows1252(c.text, &unencodable);
        // Comparing hex dumps makes a failing case print readable bytes instead of raw high-half
        // characters.
        EXPECT_EQ(bytes.toHex(' '), c.bytes.toHex(' ')) << c.text.toStdString();
        EXPECT_EQ(unencodable, c.unencodable) << c.text.toStdString();
        // A surrogate pair counts as one code point and a lone surrogate as one, so either yields
        // exactly one byte.
        EXPECT_EQ(bytes.size(), c.text.toUcs4().size()) << c.text.toStdString();
        // The loss list is optional, and leaving it out must not change the bytes.
        EXPECT_EQ(encodeWindows1252(c.text), bytes) << c.text.toStdString();
    }
}

// The encoder appends losses after what the caller already put in the list; it does not clear it.
TEST(Windows1252, AppendsToTheCallersList) {
    QList<int> unencodable{7};
    encodeWindows1252(QString::fromUtf8("\u4E2D"), &unencodable);
    EXPECT_EQ(unencodable, QList<int>({7, 0}));
}

// Every byte, including 0x81 and 0x8D, must decode to one QChar that encodes back to the same byte
// with no loss.
TEST(Windows1252, DecodingThenEncodingGivesBackEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    QList<int> unencodable;
    EXPECT_EQ(encodeWindows1252(text, &unencodable), all);
    EXPECT_TRUE(unencodable.isEmpty());
}

TEST(Windows1252, DecodesTheCharactersOfTheHighHalf) {
    struct Case {
        char byte;
        char16_t expected;
    };
    const Case cases[] = {{'\x80', u'\u20AC'}, {'\x81', u'\u0081'}, {'\x85', u'\u2026'},
                          {'\x8D', u'\u008D'}, {'\x99', u'\u2122'}, {'\x9F', u'\u0178'},
                          {'\xA0', u'\u00A0'}, {'\xE0', u'\u00E0'}, {'A', u'A'}};
    for (const Case& c : cases)
        EXPECT_EQ(decodeWindows1252(QByteArray(1, c.byte)), QString(QChar(c.expected)))
            << int(static_cast<unsigned char>(c.byte));
}

TEST(Windows1252, AgreesWithQtsNamedCodecWhenThereIsOne) {
    // Some Qt builds lack this codec, so the comparison is skipped rather than failed.
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        GTEST_SKIP() << "this Qt build has no windows-1252 codec";
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString reference = decoder.decode(all);
    const QString ours = decodeWindows1252(all);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(ours.at(b), reference.at(b)) << "byte " << b;
}
