#include "editors/RegoleValori.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* campo;
    const char* formato;
    const char* valore;
    bool accettato;
};

class RegoleValoriTest : public ::testing::TestWithParam<Caso> {};

// The ends of every range, the values just outside, and the codes of the lists.
const Caso kCasi[] = {
    {"DB602A07", "AN", "0", true},
    {"DB602A07", "AN", "100", true},
    {"DB602A07", "AN", "50,5", true},
    {"DB602A07", "AN", "C", true},
    {"DB602A07", "AN", "-1", false},
    {"DB602A07", "AN", "100,01", false},
    {"DB602A07", "AN", "cento", false},
    {"DB603005", "N2", "1", true},
    {"DB603005", "N2", "12", true},
    {"DB603005", "N2", "0", false},
    {"DB603005", "N2", "13", false},
    {"DB603005", "N2", "6,5", false},
    {"DB609006", "N2", "12", true},
    // Row 610 is no family member: the large family's amount.
    {"DB610001", "AN", "100,00", true},
    {"DB001009", "DT", "01/01/2016", true},
    {"DB001009", "DT", "31/12/2016", true},
    {"DB001009", "DT", "31/12/2015", false},
    {"DB001009", "DT", "01/01/2017", false},
    {"DB001008", "DT", "31/12/2016", true},
    {"DB001008", "DT", "15/03/1990", true},
    {"DB001008", "DT", "01/01/2017", false},
    {"DA002005", "DT", "29/02/2016", true},
    {"DA002005", "DT", "29/02/2015", false},
    {"BA001018", "DT", "31/02/2016", false},
    {"BA001018", "DT", "31/12/2020", true},
    {"DA002004", "AN", "F", true},
    {"DA002004", "AN", "X", false},
    {"DB601001", "AN", "/", true},
    {"DB605001", "AN", "D", true},
    {"DB605001", "AN", "Z", false},
    {"AU001001", "AN", "A", true},
    {"AU001001", "AN", "ZO", true},
    {"AU001001", "AN", "Z", false},
    {"DB001022", "NP", "0,00", true},
    {"DB001022", "NP", "-0,01", false},
    {"DB001022", "NP", "1.234,56", true},
    // Text in an amount field is left to the format: the file leaves it out.
    {"DB001601", "NP", "A", true},
    // A field without a rule and a format without one.
    {"DB001051", "AN", "qualsiasi", true},
    {"DB001006", "N3", "9999", true},
    // An empty value is no breach: what is mandatory is another check.
    {"DB001009", "DT", "", true},
};

TEST_P(RegoleValoriTest, AcceptsTheRangeAndRefusesWhatIsOutside) {
    const Caso& caso = GetParam();
    QString motivo;
    for (const editors::RegolaValore* regola :
         editors::regoleDelCampo(QLatin1String(caso.campo), QLatin1String(caso.formato)))
        motivo += editors::motivoValoreNonValido(*regola, QLatin1String(caso.valore));
    EXPECT_EQ(motivo.isEmpty(), caso.accettato)
        << caso.campo << " " << caso.valore << ": " << motivo.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Campi, RegoleValoriTest, ::testing::ValuesIn(kCasi));

TEST(RegoleValori, AFieldRuleTakesThePlaceOfItsFormatRule) {
    // DB001009 is a date of the income year: the plain date rule of format DT is not added.
    const auto regole = editors::regoleDelCampo(QStringLiteral("DB001009"), QStringLiteral("DT"));
    ASSERT_EQ(regole.size(), 1);
    EXPECT_EQ(regole.first()->dominio, editors::Dominio::DataNellAnno);
}

TEST(RegoleValori, MessagesSayWhatIsWrong) {
    const auto mese = editors::regoleDelCampo(QStringLiteral("DB603005"), {});
    ASSERT_EQ(mese.size(), 1);
    EXPECT_EQ(editors::motivoValoreNonValido(*mese.first(), QStringLiteral("13")),
              QStringLiteral("\"13\" fuori da 1-12"));
    const auto data = editors::regoleDelCampo(QStringLiteral("DB001009"), {});
    EXPECT_EQ(editors::motivoValoreNonValido(*data.first(), QStringLiteral("01/01/2017")),
              QStringLiteral("01/01/2017 non è nell'anno 2016"));
}

} // namespace
