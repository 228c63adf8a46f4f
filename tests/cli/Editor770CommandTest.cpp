/*
 * Drives the sostituto command-line program as a child process to test the 770 editor commands:
 * show, set, inserting, deleting and reordering rows, and export. Each case has its own temporary
 * folder, and SetUp first builds a one-agent demo office there. Every later command goes through
 * run, which points it at that office's data folder. The helpers then open the embedded store
 * directly and read MOD_770 cells, so each case checks both what a command printed or returned and
 * what it left in the table. The cases expect exit status 0 when a command is done, 1 when it
 * refuses or the question is answered No, and 2 on wrong usage.
 */
#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "support/CliProcess.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Outcome = testsupport::CliOutcome;

// A demo office of one agent, its ST and SV made from the demo's F24 payments; every case
// works on its own office.
class Editor770CommandTest : public ::testing::Test {
protected:
    // Deleted together with the fixture, so no case sees rows that another case wrote.
    QTemporaryDir folder;
    // Every command and every direct connection uses this path, so the program and the helpers
    // read the same store.
    QString data = folder.filePath(QStringLiteral("dati"));

    void SetUp() override {
        // Builds the office that the cases edit: one agent and three employees, with the demo
        // files written under folder/demo. A failed demo stops the case before any 770 assertion
        // runs.
        const Outcome demo = run({"demo", "--agents", "1", "--employees", "3", "--folder",
                                  folder.filePath("demo"), "--no-print"});
        ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    }
    // Puts --data in front of every command's arguments, so each command works on this case's
    // store.
    Outcome run(const QStringList& arguments) {
        return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI),
                                   QStringList{"--data", data} + arguments, 120000);
    }
    // Opens a new connection on each call. The caller owns it, and it closes when the returned
    // pointer goes out of scope.
    std::unique_ptr<db::Connection> working() {
        return db::Connection::open(db::BackendConfig::embedded(data), db::names::Cud);
    }
    // Reads one main cell (empty Tipo) by field and sheet, with sheet 1 by default. The cases
    // compare a cell left empty with "", as with ST013002 after the row insert.
    QString valore(const QString& campo, int modulo = 1) {
        return db::nzText(working()->scalar(
            "SELECT Valore FROM MOD_770 WHERE Campo = ? AND Modulo = ? AND Tipo = ''",
            {campo, modulo}));
    }
    // Every stored row of ST: "modulo/bis/campo=valore", sorted.
    QStringList quadroST() {
        QStringList righe;
        // Kept in a local variable so the connection stays open while q is read.
        const auto connessione = working();
        QSqlQuery q = connessione->query("SELECT Modulo, Bis, Campo, Valore FROM MOD_770 WHERE "
                                         "Campo LIKE 'ST%' AND Tipo = ''");
        // For example, sheet 1, bis 0, ST002001 holding 032016 becomes "1/0/ST002001=032016".
        while (q.next())
            righe << QStringLiteral("%1/%2/%3=%4")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toString(), q.value(3).toString());
        // Sorting lets the lists taken before and after a command be compared whatever order the
        // query returns rows in.
        righe.sort();
        return righe;
    }
    // The amounts of column 002 of ST (the withholdings), sorted: what no operation may lose.
    QStringList ritenute() {
        QStringList importi;
        const auto connessione = working();
        // Each _ matches one character, so the pattern takes column 002 of every row number, for
        // example ST013002.
        QSqlQuery q = connessione->query(
            "SELECT Valore FROM MOD_770 WHERE Campo LIKE 'ST___002' AND Tipo = ''");
        while (q.next())
            importi << q.value(0).toString();
        // Sorted so that a reorder, which moves amounts between rows, still compares equal when no
        // amount was lost.
        importi.sort();
        return importi;
    }
};

TEST_F(Editor770CommandTest, ShowListsTheSheetsAndTheFilledCells) {
    // The quadro is given in lower case here and is still accepted; the other calls use ST.
    const Outcome show = run({"770", "show", "--agent", "1", "--quadro", "st"});
    ASSERT_EQ(show.status, 0) << show.err.toStdString();
    const QStringList righe = show.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(righe.size(), 3);
    EXPECT_TRUE(righe[0].startsWith("# Mod. 1  di ")) << righe[0].toStdString();
    EXPECT_TRUE(righe[1].startsWith("# Moduli: Mod n. 001")) << righe[1].toStdString();
    // ST002001A is shown as the period's month: the first two characters of ST002001, so "03" for
    // "032016".
    EXPECT_TRUE(righe.contains("ST002001A\t1 Periodo mese\t" + valore("ST002001").left(2)))
        << show.out.toStdString();
    const Outcome assente = run({"770", "show", "--agent", "1", "--quadro", "ST", "--sheet", "9"});
    // A missing sheet is a refusal (status 1) with a message, while an unknown quadro below ends
    // with status 2.
    EXPECT_EQ(assente.status, 1);
    EXPECT_TRUE(assente.err.contains("Il modulo 9 non esiste.")) << assente.err.toStdString();
    EXPECT_EQ(run({"770", "show", "--agent", "1", "--quadro", "LD"}).status, 2);
}

// Each case takes a snapshot first. A refused call must leave every ST row as it was, even when
// another value in the same call was acceptable, as ST002002=1,00 is beside the refused ST002011.
TEST_F(Editor770CommandTest, SetRefusesWhatATypedCellRefusesAndWritesNothing) {
    struct Caso {
        QStringList valori;
        int stato;
        const char* messaggio;
    } casi[] = {
        {{"ST002001=32016"},
         1,
         "Periodo di riferimento incompleto!\nRiga: ST2\nModificare i dati e ripetere il "
         "salvataggio!"},
        {{"ST002002=1,00", "ST002011=3802"}, 1, "valore di ST002011 rifiutato"},
        {{"ST014011=1001"}, 1, "valore di ST014011 rifiutato"},
        {{"ST002001=13"
          "2016"},
         1,
         "valore di ST002001 rifiutato"},
        {{"ST002001=032016", "ST002010=A"}, 0, "salvato"},
    };
    for (const Caso& c : casi) {
        const QStringList prima = quadroST();
        const Outcome set = run(
            QStringList{"770", "set", "--agent", "1", "--quadro", "ST", "--sheet", "1"} + c.valori);
        EXPECT_EQ(set.status, c.stato) << c.valori.join(' ').toStdString();
        // The message is searched in the error and normal output together, so it counts on either
        // stream.
        EXPECT_TRUE(QString(set.err + set.out).contains(QString::fromUtf8(c.messaggio)))
            << set.err.toStdString();
        if (c.stato != 0) {
            EXPECT_EQ(quadroST(), prima) << c.valori.join(' ').toStdString();
        }
    }
    EXPECT_EQ(valore("ST002001"), "032016");
    // ST002001A follows the stored period: "032016" gives "03".
    EXPECT_EQ(valore("ST002001A"), "03");
    EXPECT_EQ(valore("ST002010"), "A");
}

TEST_F(Editor770CommandTest, RowsInsertedDeletedAndReorderedThenTheExportPassesTheCheck) {
    const QStringList importi = ritenute();
    ASSERT_FALSE(importi.isEmpty());
    const QStringList prima = quadroST();
    const QStringList riga = {"770", "riga",    "inserisci", "--agent", "1", "--quadro",
                              "ST",  "--sheet", "1",         "--row",   "13"};
    // Without --yes the question counts as answered No, so the status is 1.
    const Outcome senzaRisposta = run(riga);
    EXPECT_EQ(senzaRisposta.status, 1);
    EXPECT_EQ(quadroST(), prima); // answered No
    // Row 13's withholding, read now so it can be found on the next sheet after the insert.
    const QString tredici = valore("ST013002");
    const Outcome inserita = run(riga + QStringList{"--yes"});
    ASSERT_EQ(inserita.status, 0) << inserita.err.toStdString();
    EXPECT_EQ(valore("ST013002"), "");
    EXPECT_EQ(valore("ST002002", 2), tredici); // row 13 went on to the next sheet
    // Fills the emptied row 13 with a 2015 period, 10,00 and code 1001.
    const Outcome scritta = run({"770", "set", "--agent", "1", "--quadro", "ST", "--sheet", "1",
                                 "ST013001=122015", "ST013002=10,00", "ST013011=1001"});
    ASSERT_EQ(scritta.status, 0) << scritta.err.toStdString();

    const Outcome riordino = run({"770", "riordina", "--agent", "1", "--quadro", "ST", "--yes"});
    ASSERT_EQ(riordino.status, 0) << riordino.err.toStdString();
    // 122015 is older than every demo period, so the reorder puts it in row 2.
    EXPECT_EQ(valore("ST002001"), "122015"); // the oldest period comes first
    // After the reorder the withholdings must be the original ones plus 10,00, with none lost or
    // doubled.
    QStringList attese = QStringList(importi) << "10,00";
    attese.sort();
    EXPECT_EQ(ritenute(), attese);
    // Deleting row 2 removes the row that the reorder just moved there.
    const Outcome eliminata = run({"770", "riga", "elimina", "--agent", "1", "--quadro", "ST",
                                   "--sheet", "1", "--row", "2", "--yes"});
    ASSERT_EQ(eliminata.status, 0) << eliminata.err.toStdString();
    EXPECT_NE(valore("ST002001"), "122015");

    const QString cartella = folder.filePath("telematici");
    const Outcome esporta = run({"770", "export", "--agents", "1", "--folder", cartella});
    ASSERT_EQ(esporta.status, 0) << esporta.err.toStdString();
    // The 770 file written by the export, MOrd001.017, must pass the program's own file check.
    const Outcome controllo = run({"file", "check", cartella + "/MOrd001.017"});
    EXPECT_EQ(controllo.status, 0) << controllo.out.toStdString() << controllo.err.toStdString();
}

// Each case must end with status 2 and leave the ST rows untouched. The cases are: moving row 3 of
// ST, deleting from SX, deleting row 14 of SV, and reordering BA.
TEST_F(Editor770CommandTest, RowCommandsNeedARowQuadroAndAValidRow) {
    struct Caso {
        QStringList argomenti;
        int stato;
    } casi[] = {
        {{"770", "riga", "sposta", "--agent", "1", "--quadro", "ST", "--sheet", "1", "--row", "3"},
         2},
        {{"770", "riga", "elimina", "--agent", "1", "--quadro", "SX", "--sheet", "1", "--row", "3"},
         2},
        {{"770", "riga", "elimina", "--agent", "1", "--quadro", "SV", "--sheet", "1", "--row",
          "14"},
         2},
        {{"770", "riordina", "--agent", "1", "--quadro", "BA", "--yes"}, 2},
    };
    const QStringList prima = quadroST();
    for (const Caso& c : casi)
        EXPECT_EQ(run(c.argomenti).status, c.stato) << c.argomenti.join(' ').toStdString();
    EXPECT_EQ(quadroST(), prima);
}

} // namespace
