/*
 * Checks how QuadroWriter lays the field rows of one payee into 1900-byte G records. The write
 * helper loads the "LDC" formats, opens a file, hands the writer a head record with "G" at
 * position 1 and agent 3, and returns the closed file's bytes. In each record the module number is
 * eight digits at offset 17, and slots of 24 bytes start at offset 89: eight bytes of field code,
 * then sixteen of value. As the tests trace, at most 75 slots fit before the record's closing
 * "A\r\n".
 */
#include "TelematicoFixture.h"

#include "store/clsFormato.h"
#include "telematico/FileText.h"
#include "telematico/QuadroWriter.h"
#include "telematico/TelematicoFile.h"

using namespace telematico;

namespace {

class QuadroWriterTest : public TelematicoFixture {
protected:
    // Writes the rows as G records of one payee and returns the file's bytes.
    QByteArray write(const QList<store::FieldRow>& rows, QuadroRules rules = {}) {
        // The formats come from the general store, where the base SetUp loaded the format table.
        // They are handed to the writer together with the rows.
        store::clsFormato formats(*general, ui);
        formats.Init(QStringLiteral("LDC"));
        TelematicoFile file;
        EXPECT_TRUE(file.open(path(QStringLiteral("g.dat"))));
        FileText text(ui);
        // Uses the CU encoder, so long AN texts go on in '+' continuation slots, as the split-text
        // test shows.
        ValueEncoder encoder(FileKind::CU);
        QuadroWriter writer(file, text, encoder);
        Record head;
        // Only position 1 is set. The letters check shows every record written then starts with G.
        head.put(1, 1, "G");
        writer.write(head, 3, rows, formats, rules);
        EXPECT_TRUE(file.close());
        // The file is read only after close, so all bytes written are in the result.
        return readAll(file.path());
    }
    static store::FieldRow row(int modulo, const QString& campo, const QString& valore) {
        store::FieldRow r;
        r.modulo = modulo;
        r.campo = campo;
        r.valore = valore;
        return r;
    }
    // `count` amount fields of one module.
    static QList<store::FieldRow> amounts(int modulo, int count, int first = 21) {
        QList<store::FieldRow> rows;
        for (int i = 0; i < count; ++i)
            rows << row(modulo, QStringLiteral("DB001%1").arg(first + i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("1,00"));
        return rows;
    }
};

} // namespace

TEST_F(QuadroWriterTest, AFullRecordContinuesWithTheSameModuleNumber) {
    struct Case {
        int fields;
        int records;
        int slotsInLast;
    } cases[] = {{75, 1, 75}, {76, 2, 1}, {150, 2, 75}, {151, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const QByteArray bytes = write(amounts(1, c.fields));
        ASSERT_EQ(bytes.size(), 1900 * c.records);
        for (int n = 1; n <= c.records; ++n)
            EXPECT_EQ(record(bytes, n).mid(17, 8), "00000001");
        const QByteArray last = record(bytes, c.records);
        int filled = 0;
        for (int slot = 0; slot < 75; ++slot)
            filled += last.mid(89 + 24 * slot, 24).trimmed().isEmpty() ? 0 : 1;
        EXPECT_EQ(filled, c.slotsInLast);
        // Every record, full or not, ends with 'A' followed by CR LF.
        EXPECT_EQ(last.right(3), QByteArray("A\r\n"));
    }
}

TEST_F(QuadroWriterTest, SplitTextsContinueAcrossRecordsAndEmptyModulesTakeNoNumber) {
    QList<store::FieldRow> rows = amounts(1, 74);
    // The 74 amounts fill slots 0-73, so the 40-character text starts in slot 74 with its first 16
    // characters. The other 24 continue in record 2 as '+' plus 15 characters, then '+' plus 9.
    rows << row(1, QStringLiteral("DN001100"), QString(40, QLatin1Char('x')));
    // A zero amount yields no slot, so module 2 writes nothing and the next module is numbered 2,
    // not 3.
    rows << row(2, QStringLiteral("DB001021"), QStringLiteral("0,00")); // nothing written
    rows << row(3, QStringLiteral("DB001021"), QStringLiteral("5,00"));
    const QByteArray bytes = write(rows);
    ASSERT_EQ(letters(bytes), "GGG");
    EXPECT_EQ(record(bytes, 1).mid(89 + 24 * 74, 24), "DN001100xxxxxxxxxxxxxxxx");
    EXPECT_EQ(record(bytes, 2).mid(17, 8), "00000001");
    EXPECT_EQ(record(bytes, 2).mid(89, 48), "DN001100+xxxxxxxxxxxxxxxDN001100+xxxxxxxxx      ");
    EXPECT_EQ(record(bytes, 3).mid(17, 8), "00000002");
    // The amount is right-aligned in its sixteen value bytes.
    EXPECT_EQ(record(bytes, 3).mid(89, 24), "DB001021            5,00");
}

TEST_F(QuadroWriterTest, PayeeRulesForFamilyAndDayMonthFields) {
    QuadroRules rules;
    // With cuPayee set, DB602A07 is written under the code DB602B07 while DB603A07 keeps its code.
    // The day-month 01/03 becomes 0103. The rows with "bad" and "X" leave no slot, so the fourth
    // slot stays blank.
    rules.cuPayee = true;
    const QByteArray bytes = write({row(1, QStringLiteral("DB602A07"), QStringLiteral("C")),
                                    row(1, QStringLiteral("DB603A07"), QStringLiteral("50")),
                                    row(1, QStringLiteral("DC001073"), QStringLiteral("01/03")),
                                    row(1, QStringLiteral("DC001074"), QStringLiteral("bad")),
                                    row(1, QStringLiteral("DB001010"), QStringLiteral("X"))},
                                   rules);
    EXPECT_EQ(record(bytes, 1).mid(89, 72), QByteArray("DB602B07C               ") +
                                                "DB603A0750              " +
                                                "DC001073            0103");
    EXPECT_TRUE(record(bytes, 1).mid(89 + 72, 24).trimmed().isEmpty());
}

TEST_F(QuadroWriterTest, UnencodableCharactersAreWrittenAsQuestionMarksWithOneWarning) {
    const QByteArray bytes =
        write({row(1, QStringLiteral("DA002002"), QStringLiteral("ŁUKASZ € ÀÈ")),
               row(2, QStringLiteral("DA002002"), QStringLiteral("ŁOŚ"))});
    // The value starts at byte 97, after the eight-byte code. Ł has no single byte in the file's
    // encoding and becomes '?', while €, À and È come out as the bytes 0x80, 0xC0 and 0xC8.
    EXPECT_EQ(record(bytes, 1).mid(89 + 8, 16), QByteArray("?UKASZ \x80 \xC0\xC8     "));
    EXPECT_EQ(record(bytes, 2).mid(89 + 8, 3), "?O?");
    // Both rows hold unencodable characters, yet only one warning is raised, and it names the
    // field.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("DA002002")));
}
