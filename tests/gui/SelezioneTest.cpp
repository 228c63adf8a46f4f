/*
 * Drives the CU and 770 selection windows through a started main window on the demo office data.
 * Each case starts the shell with a launcher line, runs a menu entry with esegui, fetches the
 * opened subwindow with aperta, ticks agents and payees, presses the run button and ends with
 * esci. The scripted Ui answers questions in the order they are scripted before the action that
 * asks them, and it records every text, which is printed when an assertion fails. Files written
 * and the addresses collected in indirizzi are the observable results. Runs of the CLI binary
 * serve as the reference for the export bytes and for the provisional question.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"
#include "gui/CUSelezione.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/SceltaCartella.h"
#include "gui/frmSelezione.h"
#include "q770/Importazione770.h"
#include "telematico/SupportoTelematico770.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The exact question expected before a provisional export; the \r separators are compared as they
// stand, since the recorded message text keeps them.
const QString kProvvisoria = QStringLiteral("ATTENZIONE!\rCertificazione Unica Provvisoria!\rSi "
                                            "desidera continuare ugualmente con l'esportazione "
                                            "telematica?");

// Reads a whole file for byte comparison; a missing or unreadable file gives an empty array, which
// callers catch with isEmpty or by inequality.
QByteArray contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using SelezioneTest = UfficioDemoTest;

// The window's export and the CLI export with the same choices must give identical files: both
// agents, every employee but the second ticked, truncated amounts and a full-stop separator.
TEST_F(SelezioneTest, CuExportFromTheWindowIsByteIdenticalToTheCommandLine) {
    const QString daRiga = cartella.filePath(QStringLiteral("riga"));
    const QString daFinestra = cartella.filePath(QStringLiteral("finestra"));
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::EspCU, 0});
    auto* selezione = aperta<gui::CUSelezione>(*principale);
    ASSERT_NE(selezione, nullptr);
    // A message here would mean the provisional question fired on final data.
    EXPECT_TRUE(ui.messages().isEmpty()) << "ZFWCUD certifications are final";

    // Both agents; one employee left out; self-employed all; truncated amounts, full stop.
    selezione->eroganti()->spuntaVisibili(true);
    // Exactly two agents must be ticked, matching the --agents 1,2 passed to the CLI below.
    ASSERT_EQ(selezione->eroganti()->spuntate().size(), 2);
    gui::ElencoSpuntabile* dipendenti = selezione->percipientiLD();
    ASSERT_GE(dipendenti->righe(), 3);
    // The employees start ticked; the code of the second is kept so its absence from the exported
    // bytes can be checked.
    const QString escluso = dipendenti->spuntate().at(1).toString();
    dipendenti->spunta(escluso, false);
    // The remaining ticked codes, sorted and joined with commas, become the --ld list so the CLI
    // picks the same payees.
    QStringList scelti;
    for (const QVariant& codice : dipendenti->spuntate())
        scelti << codice.toString();
    scelti.sort();
    selezione->importiTroncati()->setChecked(true);
    selezione->separatore(telematico::AmountOptions::Separatore::Punto)->setChecked(true);
    // The window writes into its own folder so the two outputs never overwrite each other.
    selezione->cartella()->imposta(daFinestra);
    QTest::mouseClick(selezione->pulsanteEsegui(), Qt::LeftButton);
    // esito() tells whether the file was written and where; on failure the recorded Ui texts
    // explain why.
    ASSERT_TRUE(selezione->esito().written) << ui.texts().join('\n').toStdString();

    // The same choices as the window, given as CLI options; status 0 means the export succeeded.
    const testsupport::CliOutcome riga = testsupport::runCli(
        QStringLiteral(SOSTITUTO_CLI),
        {QStringLiteral("--data"), backend.config().dataFolder, QStringLiteral("cu"),
         QStringLiteral("export"), QStringLiteral("--agents"), QStringLiteral("1,2"),
         QStringLiteral("--folder"), daRiga, QStringLiteral("--ld"), scelti.join(QLatin1Char(',')),
         QStringLiteral("--importi"), QStringLiteral("troncati"), QStringLiteral("--separatore"),
         QStringLiteral("punto")});
    ASSERT_EQ(riga.status, 0) << riga.err.toStdString();
    // An empty read means the CLI wrote no MCU001.017 in its folder, which would make the
    // comparison meaningless.
    const QByteArray attesi = contenuto(daRiga + QStringLiteral("/MCU001.017"));
    ASSERT_FALSE(attesi.isEmpty());
    // Compared against the path the window reports, not a name rebuilt here.
    EXPECT_EQ(contenuto(selezione->esito().path), attesi);
    // The excluded employee's code, as Latin-1 bytes, must not appear anywhere in the raw file.
    EXPECT_FALSE(attesi.contains(escluso.toLatin1()));
    // The folder is remembered for the user.
    EXPECT_EQ(impostazioni.leggi(shell::ImpostazioniUtente::kPercorsi, QStringLiteral("EsportaCU")),
              daFinestra);
    principale->esci();
}

// A value the content checks refuse makes the window ask before writing; answering No must leave
// no file behind.
TEST_F(SelezioneTest, CuExportFromTheWindowAsksBeforeAFileTheAgencyWouldRefuse) {
    // A negative amount where the form has no sign: the content checks call it a refusal.
    backend.open(db::names::Cud)
        ->execute(QStringLiteral("UPDATE MOD_CU SET Valore = '-1.000,00' WHERE CodErogante = 1 "
                                 "AND Campo = 'DB001001'"));
    const QString daFinestra = cartella.filePath(QStringLiteral("rifiutato"));
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::EspCU, 0});
    auto* selezione = aperta<gui::CUSelezione>(*principale);
    ASSERT_NE(selezione, nullptr);
    selezione->eroganti()->spuntaVisibili(true);
    selezione->cartella()->imposta(daFinestra);
    // The No must be scripted before the click, since the confirmation is asked and answered
    // during it.
    ui.script({base::Ui::Answer::No});
    QTest::mouseClick(selezione->pulsanteEsegui(), Qt::LeftButton);
    EXPECT_FALSE(selezione->esito().written);
    EXPECT_FALSE(QFile::exists(daFinestra + QStringLiteral("/MCU001.017")));
    // Other messages may come first, so every recorded text is scanned for one ending with the
    // confirmation sentence.
    bool chiesto = false;
    for (const QString& testo : ui.texts())
        chiesto = chiesto || testo.endsWith(QStringLiteral("Si desidera scrivere il file "
                                                           "ugualmente?"));
    EXPECT_TRUE(chiesto) << ui.texts().join('\n').toStdString();
    principale->esci();
}

// A user row whose working database is ZFWTMP gets the provisional question from the export menu:
// No opens no window, Yes opens the selection, and the print menu asks nothing.
TEST_F(SelezioneTest, ProvisionalCuIsAskedBeforeTheExportWindowOpens) {
    backend.open(db::names::Generale)
        ->execute(QStringLiteral("INSERT INTO A_Utenti (IDUtente, UserName, DBLavoro, Livello, "
                                 "Inibito) VALUES (12, 'Rossi', 'ZFWTMP', 5, 0)"));
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 12001"));
    ui.script({base::Ui::Answer::No});
    principale->esegui({shell::Menu::EspCU, 0});
    // Exactly one message, the question itself, offered with Yes and No.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first().text, kProvvisoria);
    EXPECT_EQ(ui.messages().first().buttons, base::Ui::Buttons::YesNo);
    // No stops before any subwindow is created.
    EXPECT_TRUE(principale->areaDocumenti()->subWindowList().isEmpty());
    ui.script({base::Ui::Answer::Yes});
    principale->esegui({shell::Menu::EspCU, 0});
    EXPECT_NE(aperta<gui::CUSelezione>(*principale), nullptr);
    // Prints are not exports: nothing asked.
    ui.clear();
    principale->esegui({shell::Menu::StCU, 0});
    EXPECT_TRUE(ui.messages().isEmpty());
    principale->esci();
}

// The CLI asks the same provisional question for user 12: without --yes it fails with status 1 and
// writes nothing, with --yes it writes the file.
TEST_F(SelezioneTest, CommandLineExportAsksTheSameAndYesGoesOn) {
    backend.open(db::names::Generale)
        ->execute(QStringLiteral("INSERT INTO A_Utenti (IDUtente, UserName, DBLavoro, Livello, "
                                 "Inibito) VALUES (12, 'Rossi', 'ZFWTMP', 5, 0)"));
    // The demo's certifications, as if compiled in the temporary working database.
    const QDir dati(backend.config().dataFolder);
    // ZFWTMP is replaced by a copy of ZFWCUD so the working database has certifications to export;
    // both steps must succeed or the later checks prove nothing.
    ASSERT_TRUE(QFile::remove(dati.filePath(QStringLiteral("ZFWTMP.sqlite"))));
    ASSERT_TRUE(QFile::copy(dati.filePath(QStringLiteral("ZFWCUD.sqlite")),
                            dati.filePath(QStringLiteral("ZFWTMP.sqlite"))));
    const QString destinazione = cartella.filePath(QStringLiteral("provvisoria"));
    QStringList argomenti{QStringLiteral("--data"),   backend.config().dataFolder,
                          QStringLiteral("--user"),   QStringLiteral("12"),
                          QStringLiteral("cu"),       QStringLiteral("export"),
                          QStringLiteral("--agents"), QStringLiteral("1"),
                          QStringLiteral("--folder"), destinazione};
    // Without --yes the question text reaches stderr and the exit status is 1.
    const testsupport::CliOutcome senza =
        testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), argomenti);
    EXPECT_EQ(senza.status, 1) << senza.err.toStdString();
    EXPECT_TRUE(senza.err.contains(QStringLiteral("Certificazione Unica Provvisoria!")));
    EXPECT_FALSE(QFile::exists(destinazione + QStringLiteral("/MCU001.017")));
    // --yes is put in front; the rest of the arguments are the same list.
    const testsupport::CliOutcome con = testsupport::runCli(
        QStringLiteral(SOSTITUTO_CLI), QStringList{QStringLiteral("--yes")} + argomenti);
    EXPECT_EQ(con.status, 0) << con.err.toStdString();
    EXPECT_TRUE(QFile::exists(destinazione + QStringLiteral("/MCU001.017")));
}

// The 770 selection window offers its quadro boxes by mode, and each new mode replaces the open
// window instead of stacking another.
TEST_F(SelezioneTest, SelectionWindowsOfThe770OfferTheirBoxesByMode) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00002"));
    principale->esegui({shell::Menu::Imp, 1});
    auto* importazione = aperta<gui::frmSelezione>(*principale);
    ASSERT_NE(importazione, nullptr);
    // The payer of the main window is chosen; the boxes run in the order of the imports.
    EXPECT_EQ(importazione->eroganti()->spuntate(), QList<QVariant>{2});
    // Unticking SV must leave base, ST and SX set in the import options.
    importazione->quadro(QStringLiteral("SV"))->setChecked(false);
    const q770::OpzioniImportazione770 opzioni = importazione->opzioniImportazione();
    EXPECT_TRUE(opzioni.base && opzioni.st && !opzioni.sv && opzioni.sx);

    // A new mode replaces the open window.
    principale->esegui({shell::Menu::Esp, 0});
    // One subwindow after the mode change: the import window was replaced.
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().size(), 1);
    auto* esportazione = aperta<gui::frmSelezione>(*principale);
    ASSERT_NE(esportazione, nullptr);
    EXPECT_EQ(esportazione->quadro(QStringLiteral("SV")) != nullptr, true);
    // Every quadro name the export request knows must have a box in the export window.
    for (const QString& quadro : telematico::ExportRequest770::quadroNames())
        ASSERT_NE(esportazione->quadro(quadro), nullptr) << quadro.toStdString();
    esportazione->quadro(QStringLiteral("SY"))->setChecked(false);
    const telematico::ExportRequest770 richiesta = esportazione->richiestaEsportazione();
    // Unticking SY clears quadri[8] while quadri[0] and quadri[9] stay set.
    EXPECT_FALSE(richiesta.quadri[8]);
    EXPECT_TRUE(richiesta.quadri[0] && richiesta.quadri[9]);

    // The print writes the forms of the chosen quadri and shows the collecting file.
    principale->esegui({shell::Menu::St, 0});
    auto* stampa = aperta<gui::frmSelezione>(*principale);
    ASSERT_NE(stampa, nullptr);
    ASSERT_NE(stampa->quadro(QStringLiteral("ST")), nullptr);
    const QString pdf = cartella.filePath(QStringLiteral("stampe"));
    stampa->cartella()->imposta(pdf);
    // Emptied so only the address opened by this print is compared.
    indirizzi.clear();
    QTest::mouseClick(stampa->pulsanteEsegui(), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral("/770_002.pdf")))
        << ui.texts().join('\n').toStdString();
    // The only address opened is the collecting file the window reports through raccolta().
    EXPECT_EQ(indirizzi, QList<QUrl>{QUrl::fromLocalFile(stampa->raccolta())});
    EXPECT_TRUE(QFile::exists(stampa->raccolta()));
    ui.clear();
    principale->esci();
}

// The search box filters the agent list and ticking all acts only on the rows shown; running with
// nothing ticked is refused with a message.
TEST_F(SelezioneTest, AgentSearchFiltersAndAllTicksOnlyWhatIsShown) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00000"));
    principale->esegui({shell::Menu::Esp, 0});
    auto* selezione = aperta<gui::frmSelezione>(*principale);
    ASSERT_NE(selezione, nullptr);
    gui::ElencoSpuntabile* eroganti = selezione->eroganti();
    ASSERT_EQ(eroganti->righe(), 2);
    EXPECT_TRUE(eroganti->spuntate().isEmpty());
    // Typing 002 leaves one visible row, so ticking the visible rows ticks agent 2 alone.
    QTest::keyClicks(eroganti->ricerca(), QStringLiteral("002"));
    EXPECT_EQ(eroganti->righeVisibili(), 1);
    eroganti->spuntaVisibili(true);
    EXPECT_EQ(eroganti->spuntate(), QList<QVariant>{2});
    // Clearing the search shows both rows again; unticking the visible rows then clears agent 2
    // too.
    eroganti->ricerca()->clear();
    EXPECT_EQ(eroganti->righeVisibili(), 2);
    eroganti->spuntaVisibili(false);
    EXPECT_TRUE(eroganti->spuntate().isEmpty());
    ui.clear();
    // With no agent ticked the run reports the missing choice instead of writing.
    QTest::mouseClick(selezione->pulsanteEsegui(), Qt::LeftButton);
    EXPECT_TRUE(ui.saw(QStringLiteral("Nessun erogante selezionato!")));
    principale->esci();
}

} // namespace

namespace {

using StampeMenuTest = UfficioDemoTest;

// The 770 print menus ask their question first and open their PDF through indirizzi; Cancel prints
// nothing.
TEST_F(StampeMenuTest, PrintsOfThe770MenusAskAndShowTheirFile) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUS770 00001"));
    // The payer list: Cancel prints nothing; No prints it without the intermediary.
    ui.script({base::Ui::Answer::Cancel});
    principale->esegui({shell::Menu::St, 18});
    ASSERT_EQ(ui.texts(),
              QStringList{QStringLiteral("Si desidera l'ordinamento per intermediario?")});
    EXPECT_EQ(ui.messages().first().buttons, base::Ui::Buttons::YesNoCancel);
    EXPECT_TRUE(indirizzi.isEmpty());
    ui.script({base::Ui::Answer::No});
    // With No scripted this entry opens exactly one file, ElencoErogatori.pdf, which must exist on
    // disk.
    principale->esegui({shell::Menu::St, 19});
    ASSERT_EQ(indirizzi.size(), 1) << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(indirizzi.first().toLocalFile().endsWith(QStringLiteral("ElencoErogatori.pdf")));
    EXPECT_TRUE(QFile::exists(indirizzi.first().toLocalFile()));

    // Last year's SX of an agent without historical copy.
    ui.clear();
    indirizzi.clear();
    // Texts and addresses were cleared first so the check sees only this entry's message and
    // nothing opened.
    principale->esegui({shell::Menu::St, 31});
    EXPECT_TRUE(ui.saw(QStringLiteral("Modello SX Anno Precedente non trovato!")))
        << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(indirizzi.isEmpty());

    // The automatic calculations: No does nothing; Yes shows the summary and asks before
    // writing.
    ui.clear();
    // A single No ends the calculations at the first question, so that question is the only text
    // recorded.
    ui.script({base::Ui::Answer::No});
    principale->esegui({shell::Menu::Calcoli770, 0});
    EXPECT_EQ(ui.texts(),
              QStringList{QStringLiteral("Si desidera eseguire i calcoli automatici?")});
    ui.clear();
    // Yes runs the calculations and No answers the later question about writing; the summary PDF
    // still opens.
    ui.script({base::Ui::Answer::Yes, base::Ui::Answer::No});
    principale->esegui({shell::Menu::Calcoli770, 0});
    // Pending events are processed before counting addresses, so anything posted by the
    // calculations has run.
    QCoreApplication::processEvents();
    ASSERT_EQ(indirizzi.size(), 1) << ui.texts().join('\n').toStdString();
    EXPECT_TRUE(
        indirizzi.first().toLocalFile().endsWith(QStringLiteral("DatiRiassuntiviSX_001.pdf")));
    // At least the starting question and the writing question were shown.
    EXPECT_GE(ui.messages().size(), 2);
    principale->esci();
}

} // namespace

namespace {

// The CU print for one chosen payee writes one PDF plus a collecting file, and the CU import
// limited to agent 2 leaves agent 1's rows untouched.
TEST_F(SelezioneTest, CuPrintAndPayrollImportRunForTheChosenAgents) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    // The synthetic copies of one payee of agent 1.
    principale->esegui({shell::Menu::StCU, 11});
    auto* stampa = aperta<gui::CUSelezione>(*principale);
    ASSERT_NE(stampa, nullptr);
    // The subwindow title is the print title followed by the main window's agent text.
    EXPECT_EQ(principale->areaDocumenti()->subWindowList().first()->windowTitle(),
              QStringLiteral("Stampa C.U. - Modelli sintetici") + principale->testoErogante());
    gui::ElencoSpuntabile* dipendenti = stampa->percipientiLD();
    ASSERT_GE(dipendenti->righe(), 2);
    const QString scelto = dipendenti->spuntate().first().toString();
    // All employees are unticked and only the first ticked one is ticked again; self-employed
    // payees are all unticked, so one copy is printed.
    dipendenti->spuntaVisibili(false);
    dipendenti->spunta(scelto);
    stampa->percipientiAU()->spuntaVisibili(false);
    const QString pdf = cartella.filePath(QStringLiteral("copie"));
    stampa->cartella()->imposta(pdf);
    QTest::mouseClick(stampa->pulsanteEsegui(), Qt::LeftButton);
    // Copies are named 001_ plus the payee code; the glob count proves no other payee of agent 1
    // got a copy.
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral("/001_") + scelto + QStringLiteral(".pdf")))
        << ui.texts().join('\n').toStdString();
    EXPECT_EQ(QDir(pdf).entryList({QStringLiteral("001_*.pdf")}).size(), 1);
    // One address opened: the collecting CU_raccolta.pdf.
    ASSERT_EQ(indirizzi.size(), 1);
    EXPECT_TRUE(indirizzi.first().toLocalFile().endsWith(QStringLiteral("CU_raccolta.pdf")));

    // The payroll import of agent 2's employees only: agent 1 stays as it was.
    auto working = backend.open(db::names::Cud);
    // Counts the MOD_CU rows of one agent through the working database connection.
    auto righe = [&](int erogante) {
        return db::nzInt(working->scalar(
            QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = ?"), {erogante}));
    };
    // Agent 2's DB fields are deleted so the import has rows to add back and its growth can be
    // measured.
    working->execute(
        QStringLiteral("DELETE FROM MOD_CU WHERE CodErogante = 2 AND Campo LIKE 'DB%'"));
    const qint64 primo = righe(1);
    const qint64 secondo = righe(2);
    principale->esegui({shell::Menu::ImpCU, 1});
    auto* importa = aperta<gui::CUSelezione>(*principale);
    ASSERT_NE(importa, nullptr);
    // Only agent 2 is ticked and the AU box is unticked, so only agent 2's employees are imported.
    importa->eroganti()->spuntaVisibili(false);
    importa->eroganti()->spunta(2);
    importa->quadro(QStringLiteral("AU"))->setChecked(false);
    ui.clear();
    QTest::mouseClick(importa->pulsanteEsegui(), Qt::LeftButton);
    // Agent 1's count must stay equal while agent 2's grows.
    EXPECT_EQ(righe(1), primo);
    EXPECT_GT(righe(2), secondo) << ui.texts().join('\n').toStdString();
    principale->esci();
}

} // namespace

namespace {

// Ticking a second agent adds its payees to the list, while the first agent's unticked payee stays
// unticked.
TEST_F(SelezioneTest, PayeesKeepTheirTicksWhenAnotherAgentIsChosen) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    principale->esegui({shell::Menu::EspCU, 0});
    auto* selezione = aperta<gui::CUSelezione>(*principale);
    ASSERT_NE(selezione, nullptr);
    gui::ElencoSpuntabile* dipendenti = selezione->percipientiLD();
    const int primo = dipendenti->righe();
    ASSERT_GE(primo, 2);
    const QVariant tolto = dipendenti->spuntate().first();
    dipendenti->spunta(tolto, false);
    selezione->eroganti()->spunta(2);
    // More rows after ticking agent 2, and every row ticked except the one removed.
    EXPECT_GT(dipendenti->righe(), primo);
    EXPECT_FALSE(dipendenti->spuntate().contains(tolto));
    EXPECT_EQ(dipendenti->spuntate().size(), dipendenti->righe() - 1);
    principale->esci();
}

} // namespace
