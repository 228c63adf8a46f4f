#include "editors/CodiceFiscale.h"
#include "editors/TestaEmail.h"

#include <gtest/gtest.h>

using editors::CodiceFiscale;

namespace {

struct ControlCase {
    const char* code;
    const char* motivo; // empty when the code is valid
};

TEST(CodiceFiscaleTest, ControlCheckOfFiscalCodesAndVatNumbers) {
    const char* const giorno = "giorno di nascita non valido";
    const char* const mese = "mese di nascita non valido";
    const ControlCase cases[] = {
        {"RSSMRA80A01H501U", ""}, // a person's code
        {"RSSMRA80A01H501V", "carattere di controllo errato"},
        {"rssmra80a01h501u", "lettera minuscola in posizione 1"}, // small letters not folded
        {"XXXXXXXXXXXXXXXX", "codice di sedici lettere uguali"},  // sixteen equal X, C or G
        {"CCCCCCCCCCCCCCCC", "codice di sedici lettere uguali"},
        {"GGGGGGGGGGGGGGGG", "codice di sedici lettere uguali"},
        {"ZNTRRT72D12L219I", ""}, // Z at an odd position
        // homocodes: LMNPQRSTUV stand for the digits 0-9 at the digit positions
        {"ZNTRRT72D12L21VX", ""},
        {"RSSMRA80ALMH501X", ""}, // day "LM" is 01
        // day and month whose control character fits
        {"RSSMRA80A31H501X", ""},
        {"RSSMRA80A32H501C", giorno},
        {"RSSMRA80A00H501V", giorno},
        {"RSSMRA80A40H501Z", giorno},
        {"RSSMRA80A41H501Y", ""},
        {"RSSMRA80A71H501B", ""},
        {"RSSMRA80A72H501G", giorno},
        {"RSSMRA80AU1H501O", giorno}, // homocode day 81
        {"RSSMRA80F01H501G", mese},
        {"RSSMRA80Z01H501Q", mese},
        // a letter where a digit goes and the other way round
        {"1SSMRA80A01H501M", "struttura non valida in posizione 1"},
        {"RSSMRAK0A01H501D", "struttura non valida in posizione 7"},
        {"RSSMRA80A011501O", "struttura non valida in posizione 12"},
        {"RSSMRA80A01H5O1I", "struttura non valida in posizione 14"},
        {"RSSMRA80A01H5011", "struttura non valida in posizione 16"},
        {"06363391001", ""}, // VAT number with its control digit
        {"06363391002", "cifra di controllo errata"},
        {"00000000000", "partita IVA nulla"}, // its control digit fits
        {"0636339100A", "struttura non valida in posizione 11"},
        {"063633 1001", "struttura non valida in posizione 7"},
        {"0636339100", "lunghezza non valida: 10 caratteri (16 per un codice fiscale, 11 per una "
                       "partita IVA)"},
        {"", "lunghezza non valida: 0 caratteri (16 per un codice fiscale, 11 per una partita "
             "IVA)"},
        {"RSSMRA80A01H501", "lunghezza non valida: 15 caratteri (16 per un codice fiscale, 11 "
                            "per una partita IVA)"},
    };
    for (const ControlCase& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(CodiceFiscale::motivoNonValido(code), QString::fromLatin1(c.motivo)) << c.code;
        EXPECT_EQ(CodiceFiscale::controllo(code), *c.motivo == '\0') << c.code;
    }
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
        // Z at an odd position; a name of exactly four consonants: first, third and fourth
        {"Zanetti", "Roberto", QDate(1972, 4, 12), "M", "L219", "ZNTRRT72D12L219I"},
        // accents and diaeresis count as the plain letter; apostrophes and blanks are ignored
        {"Noè", "Luca", QDate(1990, 5, 20), "M", "H501", "NOELCU90E20H501C"},
        {"Fò", "Anna", QDate(1985, 7, 3), "F", "F205", "FOXNNA85L43F205R"},
        {"Öz", "Ümit", QDate(1979, 11, 30), "M", "Z243", "ZOXMTU79S30Z243J"},
        {"D'Angelo", "José", QDate(1965, 2, 28), "M", "H501", "DNGJSO65B28H501B"},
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
