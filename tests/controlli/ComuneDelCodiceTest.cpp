#include "editors/CodiceFiscale.h"

#include <gtest/gtest.h>

namespace {

// Rule CF-02 looks up the municipality of a code in the register: a homocode's letters stand
// for the digits they replaced, the first character is always a letter.
TEST(ComuneDelCodice, ReadsHomocodeLettersAsDigits) {
    struct Caso {
        const char* codice;
        const char* comune;
    } casi[] = {
        {"RSSMRA80A01H501U", "H501"}, {"RSSMRA80A01H5L1U", "H501"}, {"RSSMRA80A01HRLMU", "H501"},
        {"RSSMRA80A01Z404X", "Z404"}, {"00010000016", ""},          {"", ""},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(editors::CodiceFiscale::comuneDelCodice(QLatin1String(caso.codice)),
                  QLatin1String(caso.comune))
            << caso.codice;
}

} // namespace
