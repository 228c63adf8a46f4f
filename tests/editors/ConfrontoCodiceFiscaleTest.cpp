/*
 * Tests ConfrontoCodiceFiscale, which compares a declared fiscal code with personal data and looks
 * up municipalities in the register. Each test starts from a four-row register that
 * db::loadMunicipalities reads from a semicolon-separated file written into a temporary folder.
 * The comparison is built on the general connection and a ScriptedUi, which records each message
 * instead of showing it. One test covers lookup by name and province and by code. The other runs a
 * table of cases through confronta, with and without messages.
 */
#include "editors/ConfrontoCodiceFiscale.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "editors/RegistroComuni.h"
#include "support/TestBackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using editors::ConfrontoCodiceFiscale;
using editors::DatiAnagrafici;

namespace {

// Members are initialised in declaration order, so backend must stay above general, which is
// opened from it.
class ConfrontoCodiceFiscaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A small register in the file form the seed loader reads.
        QFile file(folder.filePath(QStringLiteral("comuni.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Comune;Provincia;Codice\n"
                   "Roma;RM;H501\n"
                   "Reggio nell'Emilia;RE;H223\n"
                   "Samarate;VA;H736\n"
                   "San Marino;EE;Z130\n");
        file.close();
        // The loader returns the number of rows it loaded: 4 is one per data line, with the header
        // line not counted.
        ASSERT_EQ(db::loadMunicipalities(*general, folder.path()), 4);
    }

    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    QTemporaryDir folder;
    base::ScriptedUi ui;
};

// The baseline person, whose data the code `ok` below agrees with; each failing case changes one
// field of a copy.
DatiAnagrafici rossi() {
    return {QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("01/01/1980"),
            QStringLiteral("M"),     QStringLiteral("Roma"),  QStringLiteral("RM")};
}

TEST_F(ConfrontoCodiceFiscaleTest, SeedReplacesEarlierRowsAndLooksUpByNameAndProvince) {
    // A second load must replace the rows rather than append them, so the count stays at 4, not 8.
    ASSERT_EQ(db::loadMunicipalities(*general, folder.path()), 4); // loaded twice
    EXPECT_EQ(general->scalar(QStringLiteral("SELECT COUNT(*) FROM rs_comuniQ")).toInt(), 4);
    ConfrontoCodiceFiscale confronto(*general, ui);
    // The name matches regardless of case ("ROMA" finds "Roma"), but a different province ("MI")
    // gives an empty code.
    EXPECT_EQ(confronto.codiceComune(QStringLiteral("ROMA"), QStringLiteral("RM")), "H501");
    EXPECT_EQ(confronto.codiceComune(QStringLiteral("Roma"), QStringLiteral("MI")), "");
    EXPECT_EQ(confronto.codiceComune(QStringLiteral("Reggio nell'Emilia"), QStringLiteral("RE")),
              "H223");
    EXPECT_EQ(confronto.codiceComune(QStringLiteral("San Marino"), QStringLiteral("EE")), "Z130");
    // A blank province does not filter: Samarate is still found by name alone.
    EXPECT_EQ(confronto.codiceComune(QStringLiteral("Samarate"), QStringLiteral(" ")), "H736");
    // by code, as the command line's computation looks it up
    EXPECT_TRUE(editors::codiceComuneRegistrato(*general, QStringLiteral("H501")));
    EXPECT_TRUE(editors::codiceComuneRegistrato(*general, QStringLiteral("Z130")));
    // Only codes present in the register count; an empty code is never registered.
    EXPECT_FALSE(editors::codiceComuneRegistrato(*general, QStringLiteral("H502")));
    EXPECT_FALSE(editors::codiceComuneRegistrato(*general, QStringLiteral("")));
}

struct Case {
    const char* name;
    QString codice;
    DatiAnagrafici dati;
    bool result;
    // An empty message means the case must leave the UI without messages.
    QString message; // empty: no message
};

TEST_F(ConfrontoCodiceFiscaleTest, ComparisonResultsAndMessages) {
    // Copies rossi() and applies one change, so each case differs from the agreeing data in a
    // single field.
    auto with = [](auto change) {
        DatiAnagrafici d = rossi();
        change(d);
        return d;
    };
    const QString ok = QStringLiteral("RSSMRA80A01H501U");
    const Case cases[] = {
        {"agrees", ok, rossi(), true, {}},
        {"empty code is not compared",
         QString(),
         with([](auto& d) { d.cognome.clear(); }),
         true,
         {}},
        {"short code is not compared", QStringLiteral("RSSMRA80A01"), rossi(), true, {}},
        {"no surname", ok, with([](auto& d) { d.cognome = QStringLiteral(" "); }), false,
         QStringLiteral("Errore in Cognome o Nome!")},
        {"not a date", ok, with([](auto& d) { d.dataNascita = QStringLiteral("31/02/1980"); }),
         false, QStringLiteral("Errore in data di nascita!")},
        {"bad sex", ok, with([](auto& d) { d.sesso = QStringLiteral("X"); }), false,
         QStringLiteral("Errore in sesso!")},
        {"unknown municipality", ok, with([](auto& d) { d.comune = QStringLiteral("Atlantide"); }),
         false, QStringLiteral("Errore in Comune o provincia di nascita!")},
        // a homocode differs from the computed code
        {"homocode", QStringLiteral("RSSMRA80A01H50MD"), rossi(), false,
         QStringLiteral("Codice fiscale non congruo con dati anagrafici!\nCodice calcolato = "
                        "RSSMRA80A01H501U\nDichiarante")},
    };
    // ui.clear() and a fresh comparison per case keep messages from earlier cases out of the
    // count.
    for (const Case& c : cases) {
        ui.clear();
        ConfrontoCodiceFiscale confronto(*general, ui);
        // The fourth argument is a label; in the homocode case it ends the message text after the
        // computed code.
        EXPECT_EQ(confronto.confronta(true, c.codice, c.dati, QStringLiteral("Dichiarante")),
                  c.result)
            << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
        } else {
            // A failing case shows exactly one message, with an exclamation icon.
            ASSERT_EQ(ui.messages().size(), 1) << c.name;
            EXPECT_EQ(ui.messages()[0].text, c.message) << c.name;
            EXPECT_EQ(ui.messages()[0].icon, base::Ui::Icon::Exclamation) << c.name;
        }
        // Without messages the answer is the same and nothing is shown.
        ui.clear();
        // The same object is called again without messages, so the first call must not change the
        // answer of the second.
        EXPECT_EQ(confronto.confronta(false, c.codice, c.dati), c.result) << c.name;
        EXPECT_TRUE(ui.messages().isEmpty()) << c.name;
    }
}

} // namespace
