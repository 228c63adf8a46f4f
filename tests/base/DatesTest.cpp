/*
 * Checks that parseDate accepts slashed and compact day-month-year dates and rejects impossible
 * dates and other forms, that both formatters zero-pad and give empty text for dates they cannot
 * write, and that neither depends on the process locale.
 */
#include "base/Dates.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace base;

TEST(Dates, ParsesSlashedAndCompactForms) {
    struct Case {
        const char* text;
        QDate expected; // invalid for a rejection
    };
    const Case cases[] = {
        {"05/03/2016", QDate(2016, 3, 5)},
        {"5/3/2016", QDate(2016, 3, 5)},
        {"05/3/2016", QDate(2016, 3, 5)},
        {"05032016", QDate(2016, 3, 5)},
        {" 29/02/2016 ", QDate(2016, 2, 29)},
        {"31/12/9999", QDate(9999, 12, 31)},
        {"01/01/0001", QDate(1, 1, 1)},
        // Impossible dates.
        {"31/02/2016", QDate()},
        {"29/02/2015", QDate()},
        {"29022015", QDate()},
        {"31/04/2016", QDate()},
        {"00/01/2016", QDate()},
        {"01/00/2016", QDate()},
        {"01/13/2016", QDate()},
        {"32012016", QDate()},
        {"05/03/0000", QDate()},
        // Other forms and garbage.
        {"", QDate()},
        {"abc", QDate()},
        {"5/3/16", QDate()},
        {"05/03/20160", QDate()},
        {"005/03/2016", QDate()},
        {"2016-03-05", QDate()},
        {"05-03-2016", QDate()},
        {"05/03/2016/1", QDate()},
        {"05//2016", QDate()},
        {"+5/3/2016", QDate()},
        {"0503201", QDate()},
        {"050320161", QDate()},
        {"05 03 2016", QDate()},
        {"aa/bb/cccc", QDate()},
        {"\u0660\u0665/03/2016", QDate()}, // Arabic-Indic digits
    };
    for (const Case& c : cases) {
        const std::optional<QDate> parsed = parseDate(QString::fromUtf8(c.text));
        if (c.expected.isValid()) {
            // ASSERT ends the test when no value was parsed, so the dereference on the next line
            // runs only on a parsed date.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(*parsed, c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

// Year 999 pads to four digits; year 10000 has no four-digit form and gives empty text.
TEST(Dates, FormatsWithZeroPadding) {
    struct Case {
        QDate date;
        const char* slashed;
        const char* compact;
    };
    const Case cases[] = {
        {QDate(2016, 3, 5), "05/03/2016", "05032016"},
        {QDate(2017, 12, 31), "31/12/2017", "31122017"},
        {QDate(999, 1, 2), "02/01/0999", "02010999"},
        {QDate(), "", ""},
        {QDate(10000, 1, 1), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDate(c.date), c.slashed) << c.slashed;
        EXPECT_EQ(formatDateCompact(c.date), c.compact) << c.compact;
        // Round trips are checked only for dates that format, which leaves out year 10000.
        if (c.date.isValid() && *c.slashed != '\0') {
            EXPECT_EQ(parseDate(formatDate(c.date)), c.date);
            EXPECT_EQ(parseDate(formatDateCompact(c.date)), c.date);
        }
    }
}

TEST(Dates, IgnoreTheProcessLocale) {
    // The default locale is saved and restored because setDefault changes it for the whole
    // process, including later tests.
    const QLocale original;
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
          QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Hungarian)}) {
        // Each locale is made the default before formatting and parsing, so any dependency on it
        // fails with that locale's name.
        QLocale::setDefault(locale);
        EXPECT_EQ(formatDate(QDate(2016, 3, 5)), "05/03/2016") << locale.name().toStdString();
        EXPECT_EQ(parseDate("05/03/2016"), QDate(2016, 3, 5)) << locale.name().toStdString();
    }
    QLocale::setDefault(original);
}
