// Record B of the 770 from the frontispiece entries and back: letters stay letters, numeric
// texts keep their leading zeros, and what the frontispiece import writes reaches its place.
#include "base/ScriptedUi.h"
#include "telematico/FileText.h"
#include "telematico/FrontispieceRecord.h"

#include <gtest/gtest.h>

using namespace telematico;

namespace {

struct PositionCase {
    int entry;
    const char* value;
    int start; // 1-based
    QByteArray bytes;
};

// A natural person with a legal representative and an intermediary.
Entries personEntries() {
    return {{2, QStringLiteral("RSSMRA80A41H501Y")},
            {13, QStringLiteral("ROSSI")},
            {14, QStringLiteral("MARIA")},
            {19, QStringLiteral("F")},
            {23, QStringLiteral("011100")},
            {25, QStringLiteral("06123451")},
            {43, QStringLiteral("M")},
            {51, QStringLiteral("02 7654321")},
            {53, QStringLiteral("00488410010")},
            {76, QStringLiteral("/")},
            {110, QStringLiteral("07234560014")},
            {111, QStringLiteral("12345")},
            {112, QStringLiteral("2")},
            {113, QStringLiteral("01/09/2017")},
            {114, QStringLiteral("/")}};
}

} // namespace

TEST(Frontespizio770Test, EntriesReachTheirPositions) {
    base::ScriptedUi ui(base::Ui::Answer::Yes);
    FileText text(ui);
    const Record record = buildFrontispiece(recordBLayout770(), personEntries(), false, text);
    const PositionCase cases[] = {
        {19, "F", 249, "F"},                      // the agent's sex is a letter
        {43, "M", 938, "M"},                      // so is the legal representative's
        {25, "06123451", 369, "06123451    "},    // a telephone as typed
        {25, "06123451", 460, "061"},             // and its first three digits
        {51, "02 7654321", 1075, "027654321   "}, // separators left out
        {23, "011100", 263, "011100"},            // codes keep their zeros
        {53, "00488410010", 1095, "00488410010"}, //
        {110, "07234560014", 1717, "07234560014     "},
        {111, "12345", 1733, "12345"},
        {112, "2", 1738, "2"},
        {113, "01/09/2017", 1739, "01092017"},
        {114, "/", 1747, "1"},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(record.get(c.start, int(c.bytes.size())), c.bytes)
            << "entry " << c.entry << " at " << c.start;
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(Frontespizio770Test, ReadBackGivesTheSameEntriesAndTheSameRecord) {
    base::ScriptedUi ui(base::Ui::Answer::Yes);
    FileText text(ui);
    const Record first = buildFrontispiece(recordBLayout770(), personEntries(), false, text);
    const Entries read = readFrontispiece(recordBLayout770(), first);
    Entries expected = personEntries();
    expected[51] = QStringLiteral("027654321"); // the digits of a telephone are what it keeps
    EXPECT_EQ(read, expected);
    const Record again = buildFrontispiece(recordBLayout770(), read, false, text);
    EXPECT_EQ(QByteArray(again.data(), 1900), QByteArray(first.data(), 1900));
}
