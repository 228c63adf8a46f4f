/*
 * Exports from the fixtures' stores, then feeds the file to FileImporter, usually into an
 * EmptyStore on a second backend, and checks the outcome, the messages and the tables. The round
 * trips require a re-export that is byte-equal to the first export. Other tests seed codes, script
 * Yes/No answers, edit bytes at record and slot offsets, or add a trigger that refuses one value.
 * These check that refused agents or whole refused files leave no rows behind. dumpStore snapshots
 * four tables for before-and-after comparisons, and LockingUi holds a lock from another connection
 * while the importer runs.
 */
#include "CuFixture.h"
#include "DamagedFiles.h"
#include "M770Fixture.h"

#include "telematico/FileCheck.h"
#include "telematico/FileImporter.h"
#include "telematico/SupportoTelematico770.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <chrono>
#include <future>
#include <thread>

using namespace telematico;

namespace {

// A second, empty store to import into.
struct EmptyStore {
    // Members are initialized in declaration order, so backend exists before working and general
    // are opened on it.
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    // The format table is loaded because the exporters need it (Export770Test shows that dropping
    // it makes them fail), and the re-exports run against this store.
    EmptyStore() { db::loadFormatTable(*general, base::programDataFolder()); }
};

// Runs a CU export and returns the file's bytes. When the file cannot be opened the result is
// empty, which callers catch with isEmpty.
QByteArray exportCU(db::Connection& working, db::Connection& general, base::Ui& ui,
                    const QList<int>& agents, const QString& folder) {
    ExportRequestCU richiesta;
    richiesta.agents = agents;
    richiesta.folder = folder;
    const ExportOutcome esito = SupportoTelematicoCU(working, general, ui).run(richiesta);
    QFile file(esito.path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray export770(db::Connection& working, db::Connection& general, base::Ui& ui,
                     const QList<int>& agents, const QString& folder) {
    ExportRequest770 richiesta;
    richiesta.agents = agents;
    richiesta.folder = folder;
    // The working copy goes into the same folder as the delivered file.
    richiesta.workingFolder = folder;
    const ExportOutcome esito = SupportoTelematico770(working, general, ui).run(richiesta);
    QFile file(esito.path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

int count(db::Connection& working, const QString& sql) {
    return working.scalar(sql).toInt();
}

// Every row of a table, in the order of all its columns.
QString dump(db::Connection& connection, const QString& table) {
    // A query that returns no rows still carries the result's record layout, which gives the
    // column count.
    const int columns =
        connection.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"))
            .record()
            .count();
    QStringList order;
    // Ordering by every column position makes the dump independent of insertion order; three
    // columns give ORDER BY 1, 2, 3. Two stores holding the same rows therefore compare equal.
    for (int column = 1; column <= columns; ++column)
        order << QString::number(column);
    QSqlQuery q = connection.query(QStringLiteral("SELECT * FROM ") + table +
                                   QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int column = 0; column < columns; ++column)
            values << q.value(column).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString dumpStore(db::Connection& working, db::Connection& general) {
    // The four dumps are joined without separators; the tests only ever compare two such strings
    // for equality.
    return dump(working, QStringLiteral("G_AnaErog")) + dump(working, QStringLiteral("MOD_CU")) +
           dump(working, QStringLiteral("MOD_770")) +
           dump(general, QStringLiteral("A_RegistroEventi"));
}

// Used where a message ends in text the test cannot know in advance, such as a database error
// after "errore: ".
bool sawStarting(const base::ScriptedUi& ui, const QString& start) {
    const QStringList texts = ui.texts();
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&](const QString& text) { return text.startsWith(start); });
}

class CuImportTest : public CuFixture {};
class Import770Test : public M770Fixture {};

} // namespace

TEST_F(CuImportTest, RoundTripGivesTheSameFile) {
    // A 76-field module, a split text that starts in slot 75 of a module and an
    // empty module join the fixture.
    for (int i = 0; i < 76; ++i)
        cu(12, kEmployee2, 2, QStringLiteral("DB001%1").arg(21 + i, 3, 10, QLatin1Char('0')),
           QStringLiteral("%1,00").arg(i + 1));
    // These 74 fields take slots 1 to 74, which is what puts the note added next into slot 75.
    for (int i = 0; i < 74; ++i)
        cu(12, kEmployee2, 3, QStringLiteral("DB001%1").arg(21 + i, 3, 10, QLatin1Char('0')),
           QStringLiteral("1,00"));
    cu(12, kEmployee2, 3, QStringLiteral("DN001100"),
       QStringLiteral("Una nota che attraversa due record: quaranta e più caratteri"));
    cu(12, kEmployee2, 4, QStringLiteral("DB000000"), {});
    // The import below reads a/MCU007.017 from this export.
    const QByteArray first = exportCU(*working, *general, ui, {7, 12}, path(QStringLiteral("a")));
    ASSERT_FALSE(first.isEmpty());

    EmptyStore store;
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    const QString file = path(QStringLiteral("a/MCU007.017"));
    const ImportOutcome esito =
        FileImporter(*store.working, *store.general, importUi, 0).run(file, FileKind::CU, 0xF);
    EXPECT_TRUE(esito.accepted);
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(esito.agents, 2);
    EXPECT_EQ(esito.skippedFields, 0);
    // In the empty store, the first new agent is offered code 1.
    EXPECT_TRUE(importUi.saw(QStringLiteral("Nuovo erogante!\nVerrà assegnato il codice 1\nSi "
                                            "conferma l'importazione?")));
    // The annotation is rejoined from its three slots.
    EXPECT_EQ(
        store.working->scalar(QStringLiteral("SELECT Valore FROM MOD_CU WHERE Campo = 'DN001100'"))
            .toString(),
        QStringLiteral("AH Annotazione lunga  che va a capo più volte"));
    EXPECT_EQ(
        store.working->scalar(QStringLiteral("SELECT Valore FROM MOD_CU WHERE Campo = 'DB602A07'"))
            .toString(),
        QStringLiteral("C"));
    EXPECT_EQ(count(*store.general, QStringLiteral("SELECT COUNT(*) FROM A_RegistroEventi WHERE "
                                                   "Evento = 404")),
              2);

    // The empty store gave the two agents codes 1 and 2, so exporting those codes must reproduce
    // the first file.
    const QByteArray second =
        exportCU(*store.working, *store.general, importUi, {1, 2}, path(QStringLiteral("b")));
    EXPECT_EQ(second, first);
}

TEST_F(Import770Test, RoundTripGivesTheSameFile) {
    const QByteArray first = export770(*working, *general, ui, {3}, path(QStringLiteral("a")));
    ASSERT_FALSE(first.isEmpty());
    EmptyStore store;
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    const ImportOutcome esito =
        FileImporter(*store.working, *store.general, importUi, 0)
            .run(path(QStringLiteral("a/MOrd003.017")), FileKind::M770, 0x3FF);
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(esito.agents, 1);
    EXPECT_EQ(store.working->scalar(QStringLiteral("SELECT Rags FROM G_AnaErog")).toString(),
              QStringLiteral("BETA S.P.A."));
    const QByteArray second =
        export770(*store.working, *store.general, importUi, {1}, path(QStringLiteral("b")));
    EXPECT_EQ(second, first);
}

TEST_F(CuImportTest, AgentCodesQuestionsAndRefusals) {
    const QByteArray file = exportCU(*working, *general, ui, {7, 12}, path(QStringLiteral("a")));
    EmptyStore store;
    // Codes 1 to 5 and 7 go to dummy agents, and 12 gets the company's fiscal code. The new person
    // agent is therefore offered 6, the first free code, and the company is matched to 12.
    for (int code : {1, 2, 3, 4, 5, 7})
        store.working->execute(
            QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf) VALUES (?, ?)"),
            {code, QString(QStringLiteral("X") + QString::number(code))});
    store.working->execute(
        QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf) VALUES (12, ?)"),
        {kCompanyAgent});
    base::ScriptedUi importUi;
    // Answers are given in order: No to the first question, which is about the new person agent,
    // and Yes to the second, which is about the existing company.
    importUi.script({base::Ui::Answer::No, base::Ui::Answer::Yes});
    const ImportOutcome esito = FileImporter(*store.working, *store.general, importUi, 0)
                                    .run(path(QStringLiteral("a/MCU007.017")), FileKind::CU, 0xF);
    EXPECT_TRUE(importUi.saw(QStringLiteral("Nuovo erogante!\nVerrà assegnato il codice 6\nSi "
                                            "conferma l'importazione?")));
    EXPECT_TRUE(importUi.saw(QStringLiteral("Erogante esistente!\nCodice assegnato: 12\nSi "
                                            "conferma l'importazione?")));
    EXPECT_EQ(esito.agents, 1);
    EXPECT_FALSE(esito.complete());
    // The accepted agent keeps its code 12. The refused one is reported with code 0 and its
    // reason.
    EXPECT_EQ(esito.imported, (QList<ImportedAgent>{{12, kCompanyAgent, {}}}));
    EXPECT_EQ(
        esito.notImported,
        (QList<ImportedAgent>{{0, kPersonAgent, QStringLiteral("importazione non confermata")}}));
    EXPECT_TRUE(importUi.saw(
        QStringLiteral("Importazione eseguita!\nSono stati importati n. 1 "
                       "eroganti\ndal file ") +
        path(QStringLiteral("a/MCU007.017")) +
        QStringLiteral("\nEroganti importati:\n012 01234567890\nEroganti non importati:\n") +
        kPersonAgent + QStringLiteral(": importazione non confermata")));
    // The refused agent left nothing behind, the accepted one kept its code.
    EXPECT_EQ(count(*store.working, QStringLiteral("SELECT COUNT(*) FROM G_AnaErog")), 7);
    EXPECT_EQ(count(*store.working,
                    QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante <> 12")),
              0);
    EXPECT_GT(
        count(*store.working, QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 12")),
        0);
}

TEST_F(CuImportTest, RepeatedImportReplacesItsOwnRowsAndKeepsTypedOnes) {
    exportCU(*working, *general, ui, {12}, path(QStringLiteral("a")));
    const QString file = path(QStringLiteral("a/MCU012.017"));
    EmptyStore store;
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    FileImporter(*store.working, *store.general, importUi, 0).run(file, FileKind::CU, 0xF);
    const int rows = count(*store.working, QStringLiteral("SELECT COUNT(*) FROM MOD_CU"));
    // The test treats a row with Importa = 0 as typed by hand. The second import must keep its
    // 9,00 while replacing the rows the import wrote itself, so the count stays at rows.
    store.working->execute(QStringLiteral("UPDATE MOD_CU SET Importa = 0, Valore = '9,00' WHERE "
                                          "Campo = 'DB001001'"));
    FileImporter(*store.working, *store.general, importUi, 0).run(file, FileKind::CU, 0xF);
    EXPECT_EQ(count(*store.working, QStringLiteral("SELECT COUNT(*) FROM MOD_CU")), rows);
    EXPECT_EQ(
        store.working->scalar(QStringLiteral("SELECT Valore FROM MOD_CU WHERE Campo = 'DB001001'"))
            .toString(),
        QStringLiteral("9,00"));
}

TEST_F(CuImportTest, GarbageValuesInsideAcceptedFilesAreSkippedOrStoredAsText) {
    QByteArray bytes = exportCU(*working, *general, ui, {12}, path(QStringLiteral("a")));
    // Record 3 is D, record 4 is G: its slots get values of several wrong kinds.
    // Slot codes and record types that do not fit are the whole-file check's
    // (DamagedFiles.h).
    auto slot = [&](int record, int n) { return (record - 1) * 1900 + 89 + 24 * (n - 1); };
    bytes.replace(slot(4, 1), 24,
                  "DB001008        99999999"); // a date that is not a date
    bytes.replace(slot(4, 2), 24, "DN001100+orphan         ");
    bytes.replace(slot(4, 3), 24, "DB001001  not a number  ");
    bytes.replace(slot(4, 4), 24, "DB001999'; DROP TABLE MO"); // no such field
    // An agent fiscal code with quotes and SQL in it.
    bytes.replace(1900 + 1, 16, "X' OR '1'='1    ");
    bytes.replace(2 * 1900 + 1, 16, "X' OR '1'='1    ");
    bytes.replace(3 * 1900 + 1, 16, "X' OR '1'='1    ");
    QFile file(path(QStringLiteral("garbage.017")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();

    EmptyStore store;
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    const ImportOutcome esito = FileImporter(*store.working, *store.general, importUi, 0)
                                    .run(file.fileName(), FileKind::CU, 0xF);
    // The file passes the whole-file check, so bad values are dealt with field by field rather
    // than refusing the file.
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(esito.agents, 1) << importUi.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(esito.skippedFields, 2); // the orphan piece, the unknown code
    // The quoted text is stored literally, with its trailing blanks dropped.
    EXPECT_EQ(store.working->scalar(QStringLiteral("SELECT Picf FROM G_AnaErog")).toString(),
              QStringLiteral("X' OR '1'='1"));
    // The bad date leaves no row at all, yet it is not counted among the two skipped fields.
    EXPECT_EQ(count(*store.working,
                    QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE Campo = 'DB001008'")),
              0);
    // A non-numeric amount is kept as its trimmed text.
    EXPECT_EQ(
        store.working->scalar(QStringLiteral("SELECT Valore FROM MOD_CU WHERE Campo = 'DB001001'"))
            .toString(),
        QStringLiteral("not a number"));
    EXPECT_TRUE(importUi.saw(QStringLiteral("Campi non importati perché non riconosciuti: n. 2")));
}

TEST_F(CuImportTest, RefusedFilesWriteNothing) {
    EmptyStore store;
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    QByteArray bytes = exportCU(*working, *general, ui, {12}, path(QStringLiteral("a")));
    // 3799 bytes is not a whole number of 1900-byte records. The second case is two records whose
    // first byte is B. The third ends with a copy of the first record in place of the last.
    struct Case {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {bytes.left(3799), "Lunghezza del file non compatibile con le specifiche ministeriali!"},
        {QByteArray("B") + bytes.mid(1, 3799),
         "Mancanza record di testa.\nRecord incompatibile con le specifiche "
         "ministeriali!"},
        {bytes.left(bytes.size() - 1900) + bytes.left(1900),
         "Mancanza del record di coda.\nRecord incompatibile con le specifiche "
         "ministeriali!"},
    };
    for (const Case& c : cases) {
        QFile file(path(QStringLiteral("refused.017")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(c.bytes);
        file.close();
        importUi.clear();
        const ImportOutcome esito = FileImporter(*store.working, *store.general, importUi, 0)
                                        .run(file.fileName(), FileKind::CU, 0xF);
        EXPECT_FALSE(esito.accepted);
        EXPECT_TRUE(importUi.saw(QString::fromUtf8(c.message))) << c.message;
        // One store serves every case, so each case also shows that the earlier refusals left
        // MOD_CU empty.
        EXPECT_EQ(count(*store.working, QStringLiteral("SELECT COUNT(*) FROM MOD_CU")), 0);
    }
}

TEST_F(CuImportTest, AnErrorInsideAnAgentTakesBackOnlyThatAgent) {
    // Only this value is refused by the trigger below, so agent 7's import fails part-way through
    // its field rows.
    cu(7, kEmployee, 1, QStringLiteral("DA002004"), QStringLiteral("BOOM"));
    exportCU(*working, *general, ui, {7, 12}, path(QStringLiteral("a")));
    EmptyStore store;
    // The database refuses one value of agent 7.
    if (testsupport::TestBackend::isPostgres()) {
        // PostgreSQL needs a trigger function. The other branch uses SQLite's trigger syntax with
        // RAISE(ABORT).
        store.working->execute(QStringLiteral("CREATE FUNCTION refuse_boom() RETURNS trigger AS $$ "
                                              "BEGIN IF NEW.Valore = 'BOOM' "
                                              "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                                              "END $$ LANGUAGE plpgsql"));
        store.working->execute(QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON MOD_CU "
                                              "FOR EACH ROW EXECUTE FUNCTION refuse_boom()"));
    } else {
        store.working->execute(QStringLiteral("CREATE TRIGGER refuse_boom BEFORE INSERT ON MOD_CU "
                                              "WHEN NEW.Valore = 'BOOM' "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    const ImportOutcome esito = FileImporter(*store.working, *store.general, importUi, 0)
                                    .run(path(QStringLiteral("a/MCU007.017")), FileKind::CU, 0xF);
    EXPECT_TRUE(esito.errors);
    EXPECT_EQ(esito.agents, 1);
    // The company agent ends up with code 1 in the empty store.
    EXPECT_EQ(esito.imported, (QList<ImportedAgent>{{1, kCompanyAgent, {}}}));
    ASSERT_EQ(esito.notImported.size(), 1);
    EXPECT_EQ(esito.notImported[0].code,
              0); // its new code was taken back with it
    EXPECT_EQ(esito.notImported[0].fiscalCode, kPersonAgent);
    // The reason carries the database's own text, here the trigger's "refused".
    EXPECT_TRUE(esito.notImported[0].reason.contains(QStringLiteral("refused")));
    EXPECT_TRUE(
        sawStarting(importUi, QStringLiteral("Errori nell'importazione del file di supporto "
                                             "Telematico!\nEroganti importati:\n001 ") +
                                  kCompanyAgent + QStringLiteral("\nEroganti non importati:\n") +
                                  kPersonAgent + QStringLiteral(": errore: ")));
    // Agent 7 left neither its register row nor any field row; agent 12 is whole.
    EXPECT_EQ(store.working->scalar(QStringLiteral("SELECT Picf FROM G_AnaErog")).toString(),
              kCompanyAgent);
    EXPECT_EQ(count(*store.working, QStringLiteral("SELECT COUNT(DISTINCT CodErogante) FROM "
                                                   "MOD_CU")),
              1);
    // The failed agent's transaction must be closed, not left open.
    EXPECT_EQ(store.working->transactionDepth(), 0);
}

TEST_F(CuImportTest, DamagedFilesAreRefusedWholeWithNothingWritten) {
    // The fixture's store already holds data. It is captured whole, so any write by a refused
    // import shows up as a difference.
    const QString before = dumpStore(*working, *general);
    ASSERT_FALSE(before.isEmpty());
    const QString file = path(QStringLiteral("damaged.017"));
    for (const DamagedFile& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        QByteArray bytes = readAll(goldenPath(QString::fromLatin1(damage.golden)));
        damage.damage(bytes);
        QFile out(file);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        // Into a store with data, where the CU file's agents already live: a
        // damaged record must not reach their rows.
        base::ScriptedUi importUi(base::Ui::Answer::Yes);
        // kindOfFile chooses CU or 770 for the damaged file, and the mask passed follows that
        // kind.
        const FileKind kind = kindOfFile(file);
        const ImportOutcome esito = FileImporter(*working, *general, importUi, 0)
                                        .run(file, kind, kind == FileKind::CU ? 0xF : 0x3FF);
        EXPECT_FALSE(esito.accepted);
        EXPECT_TRUE(importUi.texts().join(QLatin1Char('\n')).contains(damage.cause))
            << importUi.texts().join(QLatin1Char('\n')).toStdString();
        // A refused file must not produce a success summary.
        EXPECT_FALSE(importUi.texts()
                         .join(QLatin1Char('\n'))
                         .contains(QStringLiteral("Importazione eseguita!")));
        EXPECT_EQ(dumpStore(*working, *general), before);
    }
}

TEST_F(CuImportTest, AFolderIsNamedAndNothingIsWritten) {
    const QString before = dumpStore(*working, *general);
    // The folder carries a CU file name, so the refusal can only come from its being a folder.
    const QString folderPath = path(QStringLiteral("MCU001.017"));
    QDir().mkpath(folderPath);
    base::ScriptedUi importUi(base::Ui::Answer::Yes);
    const ImportOutcome esito =
        FileImporter(*working, *general, importUi, 0).run(folderPath, FileKind::CU, 0xF);
    EXPECT_FALSE(esito.accepted);
    EXPECT_TRUE(
        importUi.saw(folderPath + QStringLiteral(" è una cartella, non un file telematico!")));
    EXPECT_EQ(dumpStore(*working, *general), before);
}

namespace {

// Another program writing to the store: it takes the write lock from a thread
// and connection of its own when the importer asks about its second agent
// (after a whole agent's reads and writes), and lets it go a moment later,
// while the importer is going on to write that agent.
class LockingUi : public base::ScriptedUi {
public:
    // Keeps the backend's configuration so the locking thread can open its own connection to the
    // same store.
    explicit LockingUi(const db::BackendConfig& config)
        : base::ScriptedUi(Answer::Yes), m_config(config) {}
    // Joins the holder thread, because destroying a joinable std::thread calls std::terminate.
    ~LockingUi() override {
        if (m_holder.joinable())
            m_holder.join();
    }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override {
        // Only YesNo questions are counted. At the second one, the lock is taken before the answer
        // is returned, so the importer resumes while the lock is already held.
        if (buttons == Buttons::YesNo && ++m_questions == 2)
            holdLock();
        return base::ScriptedUi::message(text, icon, buttons, title);
    }

private:
    void holdLock() {
        std::promise<void> held;
        std::future<void> isHeld = held.get_future();
        // The lambda must be mutable because set_value and set_exception modify the promise that
        // was moved in.
        m_holder = std::thread([this, held = std::move(held)]() mutable {
            try {
                auto other = db::Connection::open(m_config, db::names::Cud);
                other->begin();
                // On PostgreSQL, an explicit exclusive table lock is taken inside the open
                // transaction.
                if (testsupport::TestBackend::isPostgres())
                    other->execute(QStringLiteral("LOCK TABLE MOD_CU IN EXCLUSIVE MODE"));
                held.set_value();
                // Not a measurement: the importer reaches its write long before, and
                // waits.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                other->rollback();
            } catch (...) {
                try {
                    held.set_exception(std::current_exception());
                } catch (const std::future_error&) {
                }
            }
        });
        // Blocks until the other connection holds its lock or has failed.
        isHeld.get();
    }

    db::BackendConfig m_config;
    int m_questions = 0;
    std::thread m_holder;
};

} // namespace

TEST_F(CuImportTest, ImportWaitsForAnotherProgramsWriteAndNamesTheAgents) {
    // Read back into the office it came from, as after a correction made
    // elsewhere: both agents are in the register already.
    exportCU(*working, *general, ui, {7, 12}, path(QStringLiteral("a")));
    // The file is imported into the store it came from. Both agents already exist there, so they
    // keep codes 7 and 12.
    LockingUi importUi(backend.config());
    const ImportOutcome esito = FileImporter(*working, *general, importUi, 0)
                                    .run(path(QStringLiteral("a/MCU007.017")), FileKind::CU, 0xF);
    EXPECT_TRUE(esito.complete()) << importUi.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(esito.imported,
              (QList<ImportedAgent>{{7, kPersonAgent, {}}, {12, kCompanyAgent, {}}}));
    EXPECT_EQ(count(*general, QStringLiteral("SELECT COUNT(*) FROM A_RegistroEventi WHERE "
                                             "Evento = 404")),
              2);
    // The final message lists the agents with three-digit codes, in file order.
    EXPECT_TRUE(importUi.texts().last().endsWith(QStringLiteral("\nEroganti importati:\n007 ") +
                                                 kPersonAgent + QStringLiteral("\n012 ") +
                                                 kCompanyAgent));
}
