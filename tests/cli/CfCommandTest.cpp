/*
 * Runs the built command-line program as a child process to test `cf compute` and `cf check` by
 * their exit status, standard output and standard error. Computing needs the municipality
 * register, so one data folder is made by `init` once for the whole suite and shared by every
 * case. Checking a code needs no data folder.
 */
#include "support/CliProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Outcome = testsupport::CliOutcome;

// Every case starts the executable named by SOSTITUTO_CLI through runCli with the same third
// argument.
Outcome sostituto(const QStringList& arguments) {
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments, 120000);
}

// One data folder with the municipality register, made by `init` once for the suite.
class CfCommandTest : public ::testing::Test {
protected:
    // Runs once before any case; a failed `init` here leaves every compute case without a
    // register.
    static void SetUpTestSuite() {
        folder = std::make_unique<QTemporaryDir>();
        data = folder->filePath(QStringLiteral("dati"));
        const Outcome init = sostituto({QStringLiteral("--data"), data, QStringLiteral("init")});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
    }
    // Dropping the QTemporaryDir deletes the folder and the databases `init` wrote.
    static void TearDownTestSuite() { folder.reset(); }

    // Static inline so the suite-level set-up and every case share one folder and path.
    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString data;
};

// Accented letters are read as their plain letters, and a short surname is padded with X, so "Fò"
// gives "FOX". A woman's birth day is raised by 40, so 03 becomes 43. Lower-case sex and
// municipality ("m", "h501") are accepted. Codes that are well formed but absent from the register
// fail with status 1 and the municipality message, as does an impossible date such as 31/02.
TEST_F(CfCommandTest, ComputeReadsAccentedLettersAndKnowsOnlyRegisteredMunicipalities) {
    const char* const comuneIgnoto = "Errore in Comune o provincia di nascita!\n";
    const struct {
        const char* cognome;
        const char* nome;
        const char* nascita;
        const char* sesso;
        const char* comune;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"Noè", "Luca", "20/05/1990", "M", "H501", 0, "NOELCU90E20H501C\n", ""},
        {"Fò", "Anna", "03/07/1985", "F", "F205", 0, "FOXNNA85L43F205R\n", ""},
        {"Öz", "Ümit", "30/11/1979", "M", "Z243", 0, "ZOXMTU79S30Z243J\n", ""},
        {"D'Angelo", "José", "28/02/1965", "m", "h501", 0, "DNGJSO65B28H501B\n", ""},
        // well formed, but no municipality or country of the register has these codes
        {"Rossi", "Mario", "01/01/1980", "M", "H998", 1, "", comuneIgnoto},
        {"Rossi", "Mario", "01/01/1980", "M", "Z999", 1, "", comuneIgnoto},
        {"Rossi", "Mario", "01/01/1980", "M", "ROMA", 1, "", comuneIgnoto},
        {"Rossi", "Mario", "31/02/1980", "M", "H501", 1, "", "Errore in data di nascita!\n"},
    };
    for (const auto& c : cases) {
        // Surnames and names go through fromUtf8 so the accented letters reach the program intact.
        const Outcome run =
            sostituto({"--data", data, "cf", "compute", QString::fromUtf8(c.cognome),
                       QString::fromUtf8(c.nome), c.nascita, c.sesso, c.comune});
        EXPECT_EQ(run.status, c.status) << c.cognome << " " << c.comune;
        EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.cognome << " " << c.comune;
        EXPECT_EQ(run.err, QString::fromLatin1(c.err)) << c.cognome << " " << c.comune;
    }
}

// A data folder that does not exist means there is no register, so the command exits 1 and prints
// nothing on standard output.
TEST_F(CfCommandTest, ComputeWithoutTheRegisterComputesNothing) {
    QTemporaryDir empty;
    const Outcome run = sostituto({"--data", empty.filePath("mancante"), "cf", "compute", "Rossi",
                                   "Mario", "01/01/1980", "M", "H501"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
}

// No --data is passed, so checking works without a register. An 11-digit partita IVA counts as a
// code. Each rejected code prints "non valido" and names one reason on standard error. Day 72 has
// a matching control character, so the day itself must be what fails.
TEST_F(CfCommandTest, CheckNamesTheTestACodeFails) {
    const struct {
        const char* code;
        int status;
        const char* motivo;
    } cases[] = {
        {"RSSMRA80A01H501U", 0, nullptr},
        {"RSSMRA80ALMH501X", 0, nullptr}, // a homocode
        {"06363391001", 0, nullptr},
        {"RSSMRA80A01H501V", 1, "carattere di controllo errato"},
        {"RSSMRA80A72H501G", 1, "giorno di nascita non valido"}, // control character fits
        {"RSSMRA80F01H501G", 1, "mese di nascita non valido"},
        {"RSSMRAK0A01H501D", 1, "struttura non valida in posizione 7"},
        {"00000000000", 1, "partita IVA nulla"},
    };
    for (const auto& c : cases) {
        const Outcome run = sostituto({"cf", "check", c.code});
        EXPECT_EQ(run.status, c.status) << c.code;
        // Standard output carries only the verdict; the reason goes to standard error, which stays
        // empty for a valid code.
        EXPECT_EQ(run.out, c.motivo ? QStringLiteral("non valido\n") : QStringLiteral("valido\n"))
            << c.code;
        EXPECT_EQ(run.err, c.motivo ? QStringLiteral("Codice non valido: ") +
                                          QString::fromLatin1(c.motivo) + QLatin1Char('\n')
                                    : QString())
            << c.code;
    }
}

} // namespace
