#include "q770/PeriodoF24.h"
#include "QStringPrinter.h"
#include "q770/CodiciTributo.h"

#include <gtest/gtest.h>

using namespace q770;

namespace {

struct PeriodCase {
    const char* anno;
    const char* peri;
    const char* expected;
};

TEST(PeriodoF24Test, PeriodOfALine) {
    const PeriodCase cases[] = {
        {"2016", "201603", "032016"}, // the year gives the form period
        {"2015", "201603", "032016"},
        {" 2016 ", "201612", "122016"}, // trimmed
        {"2014", "201603", ""},         // another year
        {"2017", "201701", ""},
        {"052016", "201606", "052016"},  // a month of the income year gives itself
        {"05/2016", "201606", "052016"}, // seven characters
        {"1/2016", "201602", "012016"},  // one-digit month written with two
        {"132016", "201606", ""},        // no such month
        {"002016", "201607", "072016"},  // month 00: the form period
        {"002015", "201607", "072016"},
        {"002014", "201607", ""},
        {"012015", "201607", ""}, // a month of another year
        {"20161", "201601", ""},  // five characters
        {"", "201601", ""},
        {"2016", "2016", ""}, // a form period that is not YYYYMM
        {"2016", "201613", ""},
        {"2016", "ABCDEF", ""},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(PeriodoF24::periodoRiga(QString::fromLatin1(c.anno), QString::fromLatin1(c.peri)),
                  QString::fromLatin1(c.expected))
            << c.anno << " " << c.peri;
}

struct CodeCase {
    const char* code;
    bool sezioneI;
    bool sezioneII;
    bool sv;
};

TEST(PeriodoF24Test, TributeCodeLists) {
    const CodeCase cases[] = {
        {"1001", true, false, false},
        {"1032", true, false, false}, // inside 1028-1036
        {"1037", false, false, false},
        {"117E", true, false, false}, // inside 110E-123E
        {"1712", true, false, false},
        {"3802", false, true, false},
        {"124E", false, true, false},
        {"3848", false, false, true},
        {"3795", false, false, true},
        {"385E", false, false, true},
        {"100", false, false, false}, // a piece of a code is no code
        // the ranges of section I: first and last code inside, their neighbours outside
        {"1027", false, false, false},
        {"1028", true, false, false}, // 1028-1036
        {"1036", true, false, false},
        {"1044", false, false, false},
        {"1045", true, false, false}, // 1045-1059
        {"1059", true, false, false},
        {"1060", false, false, false},
        {"1684", false, false, false},
        {"1685", true, false, false}, // 1685-1695
        {"1695", true, false, false},
        {"1696", false, false, false},
        {"109E", false, false, false},
        {"110E", true, false, false}, // 110E-123E
        {"123E", true, false, false},
        {"128E", false, false, true},
        {"129E", true, false, false}, // 129E-136E
        {"136E", true, false, false},
        {"137E", false, false, false},
        {"140E", false, false, false},
        {"141E", true, false, false}, // 141E-148E
        {"148E", true, false, false},
        {"149E", false, false, false},
        {"110", false, false, false},
        {"0110E", false, false, false}, // digits kept as written
        {"XXX", false, false, false},
        {"", false, false, false},
    };
    for (const CodeCase& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(CodiciTributo::sezioneI(code), c.sezioneI) << c.code;
        EXPECT_EQ(CodiciTributo::sezioneII(code), c.sezioneII) << c.code;
        EXPECT_EQ(CodiciTributo::quadroSV(code), c.sv) << c.code;
    }
}

} // namespace
