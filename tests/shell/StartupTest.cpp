/*
 * Tests command-line parsing, the temporary-folder helpers and the start-up check that lets one
 * copy run per mode. RigaComando::interpreta splits a launcher line into mode tag, user and payer
 * code. controllaAvvio takes that result, a session, the user settings and the temporary folder,
 * returns the mode, fills the session and writes "1" under the CUD or 770 key; proceduraUscita
 * writes "0" again and lets the mode start once more. Each AvvioTest has its own temporary root,
 * so settings and lock files are shared only by the sessions within one test.
 */
#include "base/ScriptedUi.h"
#include "shell/Cartelle.h"
#include "shell/CopiaUnica.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/ModuloMain.h"
#include "shell/RigaComando.h"
#include "shell/Sessione.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {

const QString kGiaAttivo = QStringLiteral("Il programma è già attivo...");
const QString kNonAbilitata = QStringLiteral("Procedura non abilitata.\rAvviare da ZEFIROPLUS");
const QString kCu = QStringLiteral("ZEFIROPLUSCUD 00001");
const QString k770 = QStringLiteral("ZEFIROPLUS770 00001");

TEST(RigaComandoTest, SplitsTheLauncherLineOrTreatsItAsAbsent) {
    struct Caso {
        QString riga;
        QString tag;
        int utente;
        int erogante;
    };
    // A valid line is 19 characters after trimming: a 13-character tag, one separator of any kind,
    // two digits of user and three of payer, so "12345" gives user 12 and payer 345 and "07001"
    // gives 7 and 1. Other lengths, letters or a minus sign in the digits leave every field empty
    // or 0.
    const Caso casi[] = {
        {QStringLiteral("ZEFIROPLUSCUD 12345"), QStringLiteral("ZEFIROPLUSCUD"), 12, 345},
        {QStringLiteral("  ZEFIROPLUS770 07001  "), QStringLiteral("ZEFIROPLUS770"), 7, 1},
        {QStringLiteral("ZEFIROPLUSCUDX12345"), QStringLiteral("ZEFIROPLUSCUD"), 12, 345},
        {QStringLiteral("ZEFIROPLUSCUD 1234"), QString(), 0, 0},   // 18 characters
        {QStringLiteral("ZEFIROPLUSCUD 123456"), QString(), 0, 0}, // 20 characters
        {QStringLiteral("ZEFIROPLUSCUD XX001"), QString(), 0, 0},  // letters for the user
        {QStringLiteral("ZEFIROPLUSCUD 1X001"), QString(), 0, 0},
        {QStringLiteral("ZEFIROPLUSCUD -1001"), QString(), 0, 0},
        {QStringLiteral("ZEFIROPLUSCUD 12AB5"), QString(), 0, 0}, // letters for the payer
        {QString(), QString(), 0, 0},
    };
    for (const Caso& caso : casi) {
        const RigaComando riga = RigaComando::interpreta(caso.riga);
        EXPECT_EQ(riga.tagModalita, caso.tag) << caso.riga.toStdString();
        EXPECT_EQ(riga.idUtente, caso.utente) << caso.riga.toStdString();
        EXPECT_EQ(riga.codErogante, caso.erogante) << caso.riga.toStdString();
    }
    // Only the empty line counts as absent.
    EXPECT_TRUE(RigaComando::interpreta(QString()).vuota);
    EXPECT_FALSE(RigaComando::interpreta(kCu).vuota);
}

TEST(CartelleTest, TemporaryFolderFunctions) {
    // The fixed folder name is appended after trailing spaces and a trailing slash are removed, so
    // both inputs give the same path.
    EXPECT_EQ(cartellaTemporanea(QStringLiteral("/tmp/")), QStringLiteral("/tmp/ZEFIROPLUS"));
    EXPECT_EQ(cartellaTemporanea(QStringLiteral("/tmp  ")), QStringLiteral("/tmp/ZEFIROPLUS"));
    QTemporaryDir radice;
    const QString cartella = radice.filePath(QStringLiteral("a/b"));
    // Creates nested folders and succeeds again when they already exist.
    EXPECT_TRUE(assicuraCartella(cartella));
    EXPECT_TRUE(assicuraCartella(cartella));
    QFile file(cartella + QStringLiteral("/x.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Removes the folder with its file, and still succeeds when the folder is already gone.
    EXPECT_TRUE(rimuovi(cartella));
    EXPECT_FALSE(QFile::exists(cartella));
    EXPECT_TRUE(rimuovi(cartella));
}

// Two copies of the program are two sessions over one settings folder and one temporary
// folder.
class AvvioTest : public ::testing::Test {
protected:
    QTemporaryDir radice;
    // The temporary folder is only a path here; the fixture does not create it.
    QString temp = radice.filePath(QStringLiteral("temp/ZEFIROPLUS"));
    // Declared after radice, so the settings folder path is built from a live temporary directory.
    ImpostazioniUtente impostazioni{radice.filePath(QStringLiteral("settings"))};
    base::ScriptedUi ui;

    // Parses the line and runs the start-up check, as the program does on launch.
    Modalita avvia(Sessione& sessione, const QString& riga) {
        return controllaAvvio(RigaComando::interpreta(riga), sessione, impostazioni, ui, temp);
    }
    QString marca(const QString& chiave) {
        return impostazioni.leggi(ImpostazioniUtente::kSettings, chiave);
    }
    void segna(const QString& chiave, const QString& valore) {
        impostazioni.scrivi(ImpostazioniUtente::kSettings, chiave, valore);
    }
};

TEST_F(AvvioTest, FirstCopyTakesItsModeAndMark) {
    Sessione sessione;
    // The first copy gets its user, payer and temporary folder; its own key is set to "1" and the
    // other to "0".
    ASSERT_EQ(avvia(sessione, QStringLiteral("ZEFIROPLUSCUD 12345")), Modalita::CU);
    EXPECT_EQ(sessione.idUtente, 12);
    EXPECT_EQ(sessione.codEroganteIniziale, 345);
    EXPECT_EQ(sessione.cartellaTemporanea, temp);
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("1"));
    EXPECT_EQ(marca(QStringLiteral("770")), QStringLiteral("0"));
    EXPECT_TRUE(ui.messages().isEmpty());

    // Exit writes "0" and lets the same mode start again.
    proceduraUscita(sessione, impostazioni);
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("0"));
    Sessione dopo;
    EXPECT_EQ(avvia(dopo, kCu), Modalita::CU) << "the lock is released at exit";
}

TEST_F(AvvioTest, SecondCopyOfTheSameModeIsRefusedTheOtherModeRuns) {
    Sessione cu;
    ASSERT_EQ(avvia(cu, kCu), Modalita::CU);

    // A second copy of the running mode is refused with one critical message titled with the
    // program title.
    Sessione secondaCu;
    EXPECT_EQ(avvia(secondaCu, kCu), Modalita::Nessuna);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, kGiaAttivo);
    EXPECT_EQ(ui.messages()[0].icon, base::Ui::Icon::Critical);
    EXPECT_EQ(ui.messages()[0].title, base::programTitle());
    ui.clear();

    // The other mode starts alongside, and both keys then read "1".
    Sessione m770;
    EXPECT_EQ(avvia(m770, k770), Modalita::M770);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("1")) << "the CU copy still runs";
    EXPECT_EQ(marca(QStringLiteral("770")), QStringLiteral("1"));
}

TEST_F(AvvioTest, MarksOfCopiesThatDidNotExitAreCleared) {
    // Both keys say "1" but no copy holds a lock; starting CU keeps its own "1" and resets 770 to
    // "0".
    segna(QStringLiteral("CUD"), QStringLiteral("1"));
    segna(QStringLiteral("770"), QStringLiteral("1"));
    Sessione sessione;
    ASSERT_EQ(avvia(sessione, kCu), Modalita::CU);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(marca(QStringLiteral("CUD")), QStringLiteral("1"));
    EXPECT_EQ(marca(QStringLiteral("770")), QStringLiteral("0"));
}

// A live 770 copy and a stale CUD "1" do not block CU, so refusal depends on the lock rather than
// on the key.
TEST_F(AvvioTest, StaleMarkOfTheSameModeDoesNotRefuseWhileTheOtherModeRuns) {
    Sessione m770;
    ASSERT_EQ(avvia(m770, k770), Modalita::M770);
    segna(QStringLiteral("CUD"), QStringLiteral("1")); // a CU copy that was killed
    Sessione cu;
    EXPECT_EQ(avvia(cu, kCu), Modalita::CU);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Builds a CU lock file whose first line names a process that has ended, keeping the rest of the
// contents QLockFile wrote.
TEST_F(AvvioTest, LockOfAKilledCopyIsTakenOver) {
    assicuraCartella(temp);
    const QString percorso = CopiaUnica::fileBlocco(temp, Modalita::CU);
    QByteArray contenuto;
    {
        // The lock lasts only for this scope; its contents are read while it is held and written
        // back below.
        QLockFile vivo(percorso);
        ASSERT_TRUE(vivo.tryLock(0));
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contenuto = file.readAll();
    }
    // The same lock file, written by a process that has ended since.
    QProcess finito;
    finito.start(QStringLiteral("true"), {});
    ASSERT_TRUE(finito.waitForStarted());
    const qint64 pidFinito = finito.processId();
    ASSERT_TRUE(finito.waitForFinished());
    QList<QByteArray> righe = contenuto.split('\n');
    righe[0] = QByteArray::number(pidFinito);
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(righe.join('\n'));
    file.close();
    // With both a stale key and a stale lock, CU still starts and shows no message.
    segna(QStringLiteral("CUD"), QStringLiteral("1"));

    Sessione sessione;
    EXPECT_EQ(avvia(sessione, kCu), Modalita::CU);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(AvvioTest, LineWithoutAModeIsRefusedAndTouchesNoMark) {
    // Six refused lines: empty, too short, too long, unknown tag, lowercase tag, which shows the
    // tag match is case-sensitive, and letters for the user.
    for (const QString& riga :
         {QString(), QStringLiteral("ZEFIROPLUSCUD 1234"), QStringLiteral("ZEFIROPLUSCUD 123456"),
          QStringLiteral("ZEFIROPLUSXYZ 00001"), QStringLiteral("zefiropluscud 00001"),
          QStringLiteral("ZEFIROPLUSCUD XX001")}) {
        Sessione sessione;
        EXPECT_EQ(avvia(sessione, riga), Modalita::Nessuna) << riga.toStdString();
        EXPECT_EQ(sessione.modalita, Modalita::Nessuna) << riga.toStdString();
    }
    // Each refusal shows the same critical "not enabled" message.
    ASSERT_EQ(ui.messages().size(), 6);
    for (const auto& messaggio : ui.messages()) {
        EXPECT_EQ(messaggio.text, kNonAbilitata);
        EXPECT_EQ(messaggio.icon, base::Ui::Icon::Critical);
    }
    // A refused line writes no key at all, so both read back empty rather than "0".
    EXPECT_EQ(marca(QStringLiteral("CUD")), QString());
    EXPECT_EQ(marca(QStringLiteral("770")), QString());
}

} // namespace
