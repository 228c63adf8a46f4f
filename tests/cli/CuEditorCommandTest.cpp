/*
 * Tests the `cu show` and `cu set` commands, which read and edit certification fields from the
 * command line. Each case gets a new office: `init` is run through the program, and then the field
 * editor store writes one payee's LD sheet and agent 1's BA frontispiece straight into the CUD
 * database. The cases then run the program and read the databases back through their own
 * connections, checking stored values, notes and the event register.
 */
#include "base/ScriptedUi.h"
#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "store/clsDatiCU.h"
#include "support/CliProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Outcome = testsupport::CliOutcome;

// kCf is the payee code that SetUp writes rows for.
const QString kCf = QStringLiteral("RSSMRA80A01H501U");

// An initialised office with one LD sheet of one payee, as an import leaves it, and the
// frontispiece of agent 1.
class CuEditorCommandTest : public ::testing::Test {
protected:
    // folder is declared before data, so it exists when data takes its path from it.
    QTemporaryDir folder;
    QString data = folder.filePath(QStringLiteral("dati"));

    // The three rows with kCf form the payee's LD sheet, with DB000000 holding the name that
    // `show` prints in the header. The BA row has an empty payee because it belongs to the agent,
    // and every row is filed under employee 7.
    void SetUp() override {
        const Outcome init = run({"init"});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
        auto working = open(db::names::Cud);
        base::ScriptedUi ui;
        store::clsDatiCU dati(*working, ui);
        for (const auto& [campo, valore, payee] : {std::tuple{"DB000000", "ROSSI MARIO", kCf},
                                                   {"DB001001", "100,00", kCf},
                                                   {"DB001010", "/", kCf},
                                                   {"BA001002", "01234567890", QString()}}) {
            store::FieldValue v;
            v.tipo = store::kTipoCU;
            v.campo = QString::fromLatin1(campo);
            v.valore = QString::fromLatin1(valore);
            v.payee = payee;
            v.codDipendente = 7;
            v.importa = true;
            dati.Addnew(1, 1, v);
        }
    }
    // Prepends this case's --data so every run works on the office SetUp made.
    Outcome run(const QStringList& arguments) {
        return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI),
                                   QStringList{"--data", data} + arguments, 120000);
    }
    std::unique_ptr<db::Connection> open(const QString& database) {
        return db::Connection::open(db::BackendConfig::embedded(data), database);
    }
    // Opens a new connection for each read, so it sees what the child process committed, and reads
    // only module 1.
    QString valore(const QString& campo) {
        return db::nzText(
            open(db::names::Cud)
                ->scalar("SELECT Valore FROM MOD_CU WHERE Campo = ? AND Modulo = 1", {campo}));
    }
};

// The payee code is given in lower case and still matches. The name row is not listed as a field,
// so the output has two header lines and two fields. The second column shows the point, 1 for
// DB001001 and 10 for DB001010.
TEST_F(CuEditorCommandTest, ShowListsTheFilledFieldsWithTheirPoints) {
    const Outcome show = run({"cu", "show", "--agent", "1", "--payee", kCf.toLower()});
    ASSERT_EQ(show.status, 0) << show.err.toStdString();
    const QStringList righe = show.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 4) << show.out.toStdString();
    EXPECT_EQ(righe[0], "# Mod. 1 di 1 - Percipiente: ROSSI MARIO"); // the name of the head row
    EXPECT_EQ(righe[1], "# Dipendente: 7");
    EXPECT_TRUE(righe[2].startsWith("DB001001\t1 ")) << righe[2].toStdString();
    EXPECT_TRUE(righe[2].endsWith("\t100,00"));
    EXPECT_TRUE(righe[3].startsWith("DB001010\t10 ")) << righe[3].toStdString();

    const Outcome ba = run({"cu", "show", "--agent", "1", "--quadro", "BA"});
    ASSERT_EQ(ba.status, 0) << ba.err.toStdString();
    EXPECT_TRUE(ba.out.contains("BA001002\t")) << ba.out.toStdString();
    EXPECT_TRUE(ba.out.contains("\t01234567890\n"));
}

// Each value goes through the editor's typing. "1234.5" is stored as "1.234,50", "ab" as "AB", and
// an empty value clears the field. DN001100 is stored in the Note column, not in Valore. Saving
// also logs an event naming agent 001 and the payee.
TEST_F(CuEditorCommandTest, SetTypesEachValueThroughTheEditorAndSaves) {
    const Outcome set = run({"cu", "set", "--agent", "1", "--payee", kCf, "--sheet", "1",
                             "DB001001=1234.5", "DN001005=ab", "DB001010=", "DN001100=Rivedere"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "Mod. 1 di 1 salvato\n");
    EXPECT_EQ(valore("DB001001"), "1.234,50");
    EXPECT_EQ(valore("DN001005"), "AB");
    EXPECT_EQ(valore("DB001010"), "");
    EXPECT_EQ(db::nzText(
                  open(db::names::Cud)->scalar("SELECT Note FROM MOD_CU WHERE Campo = 'DN001100'")),
              "Rivedere");
    EXPECT_EQ(
        db::nzText(open(db::names::Generale)
                       ->scalar("SELECT Descrizione FROM A_RegistroEventi WHERE Evento = 404")),
        "Erogante: 001 Modifica LD - " + kCf + " ROSSI MARIO");
}

// A BA date typed as 31122016 is stored as 31/12/2016, and the other BA field is left alone. A
// payee with no LA sheet is shown as having none, and setting a field on that sheet fails with
// status 1.
TEST_F(CuEditorCommandTest, TheAgentsFrontispieceAndAPayeeWithoutCertification) {
    const Outcome set = run({"cu", "set", "--agent", "1", "--quadro", "BA", "BA001029=31122016"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(valore("BA001029"), "31/12/2016");
    EXPECT_EQ(valore("BA001002"), "01234567890");

    const Outcome show = run({"cu", "show", "--agent", "1", "--quadro", "LA", "--payee", kCf});
    ASSERT_EQ(show.status, 0) << show.err.toStdString();
    EXPECT_EQ(show.out, "# Percipiente: " + kCf + ": nessuna certificazione\n");
    EXPECT_EQ(run({"cu", "set", "--agent", "1", "--quadro", "LA", "--payee", kCf, "--sheet", "1",
                   "AU001001=A"})
                  .status,
              1);
}

// Each case sets a valid DB001001 first and a refused value last. Since DB001001 still reads
// 100,00 afterwards, a single refusal writes none of the values. No save event may be logged by
// any of these runs.
TEST_F(CuEditorCommandTest, ARefusedValueIsReportedAndNothingIsWritten) {
    const struct {
        QStringList valori;
        const char* messaggio;
    } casi[] = {
        {{"DB001001=5", "DB001341=19"}, "DATO NON VALIDO!!!"},
        {{"DB001001=5", "DN001005=BA"}, "DATO NON VALIDO!!!"},
        {{"DB001001=5", "DB001008=31022016"}, "DATO NON VALIDO!!!"},
        {{"DB001001=5", "DB001001=abc"}, "DATO NON VALIDO!!!"}, // a letter in an amount
        {{"DB001001=5", "ZZ999999=1"}, "Il campo ZZ999999 non è nel foglio."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valori.join(' ').toStdString());
        const Outcome set = run(
            QStringList{"cu", "set", "--agent", "1", "--payee", kCf, "--sheet", "1"} + c.valori);
        EXPECT_EQ(set.status, 1);
        EXPECT_TRUE(set.err.contains(QString::fromUtf8(c.messaggio))) << set.err.toStdString();
        const QString campo = c.valori.last().section('=', 0, 0);
        EXPECT_TRUE(set.err.contains("valore di " + campo + " rifiutato; nulla è stato scritto"))
            << set.err.toStdString();
        EXPECT_EQ(valore("DB001001"), "100,00");
    }
    EXPECT_FALSE(open(db::names::Generale)
                     ->scalar("SELECT COUNT(*) FROM A_RegistroEventi WHERE Evento = 404")
                     .toInt());
}

// Missing or unknown options are usage errors with status 2, but a sheet that does not exist is a
// failed command with status 1.
TEST_F(CuEditorCommandTest, WrongRequestsAreUsageErrors) {
    const struct {
        QStringList argomenti;
        int status;
    } casi[] = {
        {{"cu", "show", "--payee", kCf}, 2},                                   // no agent
        {{"cu", "show", "--agent", "1"}, 2},                                   // no payee
        {{"cu", "show", "--agent", "1", "--quadro", "BA", "--payee", kCf}, 2}, // BA has none
        {{"cu", "show", "--agent", "1", "--quadro", "XX", "--payee", kCf}, 2},
        {{"cu", "set", "--agent", "1", "--payee", kCf, "DB001001=1"}, 2}, // no sheet
        {{"cu", "set", "--agent", "1", "--payee", kCf, "--sheet", "1", "DB001001"}, 2},
        {{"cu", "show", "--agent", "1", "--payee", kCf, "--sheet", "9"}, 1},
    };
    for (const auto& c : casi)
        EXPECT_EQ(run(c.argomenti).status, c.status) << c.argomenti.join(' ').toStdString();
}

} // namespace
