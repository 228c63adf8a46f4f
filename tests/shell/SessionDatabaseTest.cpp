/*
 * Tests the session's database setup: loading a user with CaricaDatiUtente, opening and closing
 * the general, local and archive connections, and reporting a database that cannot be reached. The
 * fixture points the session at the test backend and seeds A_Utenti with three users: 5 is
 * ordinary with an apostrophe in the name, 6 has every field NULL, 7 is inhibited. Connections are
 * owning pointers held in Sessione members, so a test can move the general one between sessions
 * and see a closed connection as nullptr.
 */
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "shell/CaricaDatiUtente.h"
#include "shell/Connessioni.h"
#include "shell/Sessione.h"
#include "support/TestBackend.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// The two lines are separated by a carriage return; the failure messages below must start with
// this text followed by another one.
const QString kImpossibile = QStringLiteral(
    "Impossibile connettersi al Database!!!\rVerificare le impostazioni di inizializzazione.");

class SessioneDatabaseTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    base::ScriptedUi ui;
    Sessione sessione;

    void SetUp() override {
        sessione.backend = backend.config();
        auto generale = backend.open(db::names::Generale);
        const QString inserisci =
            QStringLiteral("INSERT INTO A_Utenti (IDUtente, UserName, DBLavoro, Livello, Inibito) "
                           "VALUES (?, ?, ?, ?, ?)");
        generale->execute(
            inserisci, {5, QStringLiteral("Rossi d'Amico"), QStringLiteral("ZFWCORRENTE"), 10, 0});
        generale->execute(inserisci, {6, QVariant(), QVariant(), QVariant(), QVariant()});
        generale->execute(inserisci,
                          {7, QStringLiteral("Bianchi"), QStringLiteral("ZFWCUD"), 1, 1});
    }
};

TEST_F(SessioneDatabaseTest, CaricaDatiUtenteByUser) {
    struct Caso {
        int id;
        QString messaggio;
        QString nome;
        QString lavoro;
        int livello;
        bool nonStandard;
    };
    // User 5 loads its own values; user 6, all NULL, gets an empty name, ZFWCUD, level -1 and a
    // standard working database. User 7 is refused as inhibited and user 8, with no row, as
    // invalid; on refusal name and working database stay empty, level 0 and the non-standard flag
    // true.
    const Caso casi[] = {
        {5, {}, QStringLiteral("Rossi d'Amico"), QStringLiteral("ZFWCORRENTE"), 10, true},
        {6, {}, QString(), QStringLiteral("ZFWCUD"), -1, false},
        {7, QStringLiteral("Utente temporaneamente inibito. Contattare l'amministratore!"),
         QString(), QString(), 0, true},
        {8, QStringLiteral("Utente non valido!"), QString(), QString(), 0, true},
    };
    // The general connection is opened once, moved into each fresh per-case session and moved back
    // at the end, so every case starts clean on the same connection.
    ASSERT_TRUE(ApriConnessioniGEN(sessione, ui, true));
    for (const Caso& caso : casi) {
        Sessione utente;
        utente.generale = std::move(sessione.generale);
        // Clearing keeps each case's message count to its own call.
        ui.clear();
        // Only a loaded user lets the command line go on.
        EXPECT_EQ(CaricaDatiUtente(utente, ui, caso.id), caso.messaggio.isEmpty()) << caso.id;
        if (caso.messaggio.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty()) << caso.id;
            EXPECT_EQ(utente.idUtente, caso.id);
            EXPECT_EQ(utente.databaseGenerale, QStringLiteral("ZFWGEN"));
        } else {
            ASSERT_EQ(ui.messages().size(), 1) << caso.id;
            EXPECT_EQ(ui.messages()[0].text, caso.messaggio);
            EXPECT_EQ(ui.messages()[0].icon, base::Ui::Icon::Critical);
        }
        EXPECT_EQ(utente.userName, caso.nome) << caso.id;
        EXPECT_EQ(utente.databaseLavoro, caso.lavoro) << caso.id;
        EXPECT_EQ(utente.livello, caso.livello) << caso.id;
        EXPECT_EQ(utente.databaseLavoroNonStandard, caso.nonStandard) << caso.id;
        sessione.generale = std::move(utente.generale);
    }
}

// This test never opens the general connection, so user 0 must get its fixed values without any
// query.
TEST_F(SessioneDatabaseTest, AdministratorNeverQueriesTheUsers) {
    // No general connection at all: user 0 must not need one.
    EXPECT_TRUE(CaricaDatiUtente(sessione, ui, 0));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(sessione.userName, QStringLiteral("administrator"));
    EXPECT_EQ(sessione.databaseGenerale, QStringLiteral("ZFWGEN"));
    EXPECT_EQ(sessione.databaseLavoro, QStringLiteral("ZFWCUD"));
    EXPECT_EQ(sessione.livello, 903);
    EXPECT_FALSE(sessione.databaseLavoroNonStandard);
}

TEST_F(SessioneDatabaseTest, WorkingDatabaseKindByNameInAnyCase) {
    struct Caso {
        QString nome;
        int tipo;
    };
    // Names match ignoring case and surrounding spaces; ZFWGEN and unknown names give 0.
    const Caso casi[] = {{QStringLiteral("ZFWCORRENTE"), 2}, {QStringLiteral("zfwtmp"), 4},
                         {QStringLiteral("zfwcud"), 8},      {QStringLiteral(" ZfwCud "), 8},
                         {QStringLiteral("ZFWGEN"), 0},      {QStringLiteral("ALTRO"), 0}};
    for (const Caso& caso : casi)
        EXPECT_EQ(tipoDatabaseLavoro(caso.nome), caso.tipo) << caso.nome.toStdString();
}

TEST_F(SessioneDatabaseTest, LocalConnectionsFollowTheWorkingDatabase) {
    struct Caso {
        QString lavoro;
        QString apertoSu; // empty: no working connection is opened here
    };
    const Caso casi[] = {{QStringLiteral("zfwcud"), QStringLiteral("ZFWCUD")},
                         {QStringLiteral("ZFWTMP"), QStringLiteral("ZFWTMP")},
                         {QStringLiteral("ZFWCORRENTE"), QStringLiteral("ZFWCORRENTE")},
                         {QStringLiteral("ALTRO"), QString()}};
    // Each case builds a fresh session for user 5 and opens general before local connections.
    for (const Caso& caso : casi) {
        Sessione locale;
        locale.backend = backend.config();
        locale.idUtente = 5;
        locale.databaseLavoro = caso.lavoro;
        ASSERT_TRUE(ApriConnessioniGEN(locale, ui, true));
        ASSERT_TRUE(ApriConnessioniLOC(locale, ui, true)) << caso.lavoro.toStdString();
        // An unknown working name opens no working connection, but the historic and current ones
        // still open.
        if (caso.apertoSu.isEmpty()) {
            EXPECT_EQ(locale.lavoro, nullptr);
        } else {
            ASSERT_NE(locale.lavoro, nullptr);
            EXPECT_EQ(locale.lavoro->databaseName(), caso.apertoSu);
        }
        ASSERT_NE(locale.storico, nullptr);
        EXPECT_EQ(locale.storico->databaseName(), QStringLiteral("ZFWSTORICO"));
        ASSERT_NE(locale.corrente, nullptr);
        EXPECT_EQ(locale.corrente->databaseName(), QStringLiteral("ZFWCORRENTE"));
        // The OLE DB working string keeps the name as the session holds it, e.g. "Initial
        // Catalog=zfwcud;", while the connection itself opens on ZFWCUD.
        EXPECT_TRUE(locale.stringaOleDbLavoro.contains(QStringLiteral("Initial Catalog=") +
                                                       caso.lavoro + QLatin1Char(';')));
        EXPECT_TRUE(
            locale.stringaOleDbGenerale.contains(QStringLiteral("Initial Catalog=ZFWGEN;")));
        EXPECT_EQ(locale.serverName, backend.config().displayName());

        // Passing false closes: the local call clears lavoro and corrente, the general call clears
        // generale.
        ApriConnessioniLOC(locale, ui, false);
        EXPECT_EQ(locale.lavoro, nullptr);
        EXPECT_EQ(locale.corrente, nullptr);
        ApriConnessioniGEN(locale, ui, false);
        EXPECT_EQ(locale.generale, nullptr);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Opening local connections with ZFWCORRENTE as working database fills the user name of user 5,
// which the session did not hold before.
TEST_F(SessioneDatabaseTest, CurrentWorkingDatabaseRefreshesTheUserName) {
    sessione.idUtente = 5;
    sessione.databaseLavoro = QStringLiteral("ZFWCORRENTE");
    ASSERT_TRUE(ApriConnessioniGEN(sessione, ui, true));
    ASSERT_TRUE(ApriConnessioniLOC(sessione, ui, true));
    EXPECT_EQ(sessione.userName, QStringLiteral("Rossi d'Amico"));
    EXPECT_TRUE(
        sessione.stringhe.ultimaStringa(2).contains(QStringLiteral("database=ZFWCORRENTE;")));
}

TEST_F(SessioneDatabaseTest, UnreachableDatabaseIsReportedAndRefused) {
    QTemporaryDir vuota;
    Sessione assente;
    // The embedded backend points at a path that does not exist inside an empty temporary folder.
    assente.backend = db::BackendConfig::embedded(vuota.filePath(QStringLiteral("manca")));
    EXPECT_FALSE(ApriConnessioniGEN(assente, ui, true));
    EXPECT_EQ(assente.generale, nullptr);
    EXPECT_FALSE(CreaConnessioneARCH(assente, ui, true));
    assente.databaseLavoro = QStringLiteral("ZFWCUD");
    EXPECT_FALSE(ApriConnessioniLOC(assente, ui, true));
    // Three refused openings give three messages, one each.
    ASSERT_EQ(ui.messages().size(), 3);
    for (const auto& messaggio : ui.messages()) {
        // The embedded files' description follows, naming the missing file.
        EXPECT_TRUE(messaggio.text.startsWith(kImpossibile + QLatin1Char('\r')))
            << messaggio.text.toStdString();
        EXPECT_TRUE(messaggio.text.contains(vuota.filePath(QStringLiteral("manca"))));
        EXPECT_EQ(messaggio.icon, base::Ui::Icon::Critical);
        EXPECT_EQ(messaggio.title, base::programTitle());
    }
}

// The archive connection is kind 6 on ZFWARCH1; passing false closes it again.
TEST_F(SessioneDatabaseTest, ArchiveConnectionOpensAndCloses) {
    ASSERT_TRUE(CreaConnessioneARCH(sessione, ui, true));
    ASSERT_NE(sessione.archivio, nullptr);
    EXPECT_EQ(sessione.archivio->databaseName(), QStringLiteral("ZFWARCH1"));
    EXPECT_TRUE(sessione.stringhe.ultimaStringa(6).contains(QStringLiteral("database=ZFWARCH1;")));
    CreaConnessioneARCH(sessione, ui, false);
    EXPECT_EQ(sessione.archivio, nullptr);
}

} // namespace
