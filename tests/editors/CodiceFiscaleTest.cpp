#include "editors/CodiceFiscale.h"
#include "editors/TestaEmail.h"

#include <gtest/gtest.h>

using editors::CodiceFiscale;

namespace {

struct ControlCase {
    const char* code;
    bool valid;
};

TEST(CodiceFiscaleTest, ControlCheckOfFiscalCodesAndVatNumbers) {
    const ControlCase cases[] = {
        {"RSSMRA80A01H501U", true},  // a person's code
        {"RSSMRA80A01H501V", false}, // wrong control character
        {"rssmra80a01h501u", false}, // small letters are not folded
        {"XXXXXXXXXXXXXXXX", false}, // sixteen equal X, C or G
        {"CCCCCCCCCCCCCCCC", false},
        {"GGGGGGGGGGGGGGGG", false},
        {"06363391001", true}, // VAT number with its control digit
        {"06363391002", false},
        {"0636339100A", false}, // not numeric
        {"0636339100", false},  // ten digits
        {"", false},
        {"RSSMRA80A01H501", false}, // fifteen characters
    };
    for (const ControlCase& c : cases)
        EXPECT_EQ(CodiceFiscale::controllo(QString::fromLatin1(c.code)), c.valid) << c.code;
}

struct ComputeCase {
    const char* cognome;
    const char* nome;
    QDate nascita;
    const char* sesso;
    const char* comune;
    const char* expected;
};

TEST(CodiceFiscaleTest, ComputationFromPersonalData) {
    const ComputeCase cases[] = {
        {"Rossi", "Mario", QDate(1980, 1, 1), "M", "H501", "RSSMRA80A01H501U"},
        // a woman born on the 5th: day 45
        {"Bianchi", "Anna", QDate(1975, 6, 5), "f", "F205", "BNCNNA75H45F205A"},
        // two-letter surname with one consonant: consonant, vowel, X
        {"Bo", "Luca", QDate(1990, 12, 31), "M", "L219", "BOXLCU90T31L219V"},
        // name with four consonants: first, third and fourth
        {"De Santis", "Gianfranco", QDate(1961, 3, 15), "M", "A001", "DSNGFR61C15A001N"},
        // surname without consonants enough, name of two letters
        {"Oia", "Al", QDate(2001, 10, 9), "F", "Z404", "OIALAX01R49Z404D"},
    };
    for (const ComputeCase& c : cases) {
        const QString code = CodiceFiscale::calcola(
            QString::fromUtf8(c.cognome), QString::fromUtf8(c.nome), c.nascita,
            QString::fromLatin1(c.sesso), QString::fromLatin1(c.comune));
        EXPECT_EQ(code, QString::fromLatin1(c.expected)) << c.cognome;
        EXPECT_TRUE(CodiceFiscale::controllo(code)) << c.cognome;
    }
}

struct EmailCase {
    const char* address;
    bool accepted;
};

TEST(CodiceFiscaleTest, EmailTest) {
    const EmailCase cases[] = {
        {"mario.rossi@ab.it", true}, {"  a@bc.it  ", true}, {"a@b.it", false},
        {"@bc.it", false},           {"a b@bc.it", false},  {"a@bc@de.it", false},
        {"a@bcit", false},           {"", false},           {"   ", false},
    };
    for (const EmailCase& c : cases)
        EXPECT_EQ(editors::TestaEmail(QString::fromLatin1(c.address)), c.accepted) << c.address;
}

} // namespace
