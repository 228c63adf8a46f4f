/*
 * Checks the CU export end to end: each test builds a request, runs SupportoTelematicoCU over the
 * fixture's databases through exportCU, then inspects the written bytes, the outcome flags and the
 * messages the scripted UI saw. Records are read back by number from 1900-byte blocks, and
 * `counters` cuts the five 9-digit totals out of the tail record. The failure tests rely on
 * files() listing hidden entries as well, so that any leftover working file would show up next to
 * the expected one. FileSizeLimit and the damaged-database test cover failures midway through
 * writing.
 */
#include "CuFixture.h"

#include "telematico/SupplierSetup.h"
#include "telematico/SupportoTelematicoCU.h"

#include <csignal>
#include <sys/resource.h>

using namespace telematico;

namespace {

// While alive, no file of this process can grow past `bytes`, as on a full disk: the write
// that would pass the limit fails (the signal that would end the process is ignored).
class FileSizeLimit {
public:
    // Saves the current limit before changing it, so the destructor can put back exactly what the
    // process had.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Without ignoring SIGXFSZ, the write past the limit would end the test process instead of
        // returning an error to the exporter.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered; the hard limit stays as saved, so the destructor is
        // allowed to raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so a write made between the two steps can no longer
    // raise SIGXFSZ.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copies are deleted because two objects restoring the same saved state would undo each
    // other's limits.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

class CuExportTest : public CuFixture {
protected:
    // The request is taken by value so the defaults below can be filled in without touching the
    // caller's copy.
    ExportOutcome exportCU(ExportRequestCU richiesta) {
        // An empty agent list means both fixture agents, 7 and 12, which is the request every `{}`
        // call makes.
        if (richiesta.agents.isEmpty())
            richiesta.agents = {7, 12};
        // Output always goes to the fixture's temporary folder, overriding whatever the request
        // carried.
        richiesta.folder = folder.path();
        SupportoTelematicoCU export_(*working, *general, ui);
        return export_.run(richiesta);
    }
    // Positions 16-60 of the tail record, read as five 9-digit counters; in the full file they are
    // 2, 1, 3, 3, 1, which matches the counts of B, C, D, G and H in ABCDGGDHBDGZ.
    static QByteArray counters(const QByteArray& z) { return z.mid(15, 45); }
    // Hidden files are included so that a hidden leftover of a failed export would also be listed.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(CuExportTest, WholeFileMatchesTheGoldenFile) {
    const ExportOutcome esito = exportCU({});
    ASSERT_TRUE(esito.written);
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(QFileInfo(esito.path).fileName(), QStringLiteral("MCU007.017"));
    const QByteArray bytes = readAll(esito.path);
    // Setting SOSTITUTO_WRITE_GOLDEN rewrites the golden file from this run, so the comparison
    // below then passes trivially; it is meant only for regenerating the reference.
    if (qEnvironmentVariableIsSet("SOSTITUTO_WRITE_GOLDEN")) {
        QFile golden(goldenPath(QStringLiteral("cu_completo.017")));
        golden.open(QIODevice::WriteOnly);
        golden.write(bytes);
    }
    EXPECT_EQ(bytes, readAll(goldenPath(QStringLiteral("cu_completo.017"))));
    EXPECT_EQ(letters(bytes), "ABCDGGDHBDGZ");
    EXPECT_EQ(counters(record(bytes, 12)), "000000002000000001000000003000000003000000001");
    EXPECT_TRUE(ui.saw(QStringLiteral("Esportazione eseguita!\nSono stati esportati n. 2 "
                                      "eroganti.\nE' stato generato il file ") +
                       QDir::toNativeSeparators(esito.path)));
}

// With frontispiece, CT and AU turned off, only D and G records come out, for the two listed
// payees.
TEST_F(CuExportTest, OnlyTheEmployeeIncomeOfTheChosenPayees) {
    ExportRequestCU richiesta;
    richiesta.frontispiece = richiesta.ct = richiesta.au = false;
    richiesta.payeesLD = QStringList{kEmployee, kEmployee2};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ADGGDGZ");
    // Counters 0 B, 0 C, 2 D, 3 G, 0 H, matching the letters ADGGDGZ.
    EXPECT_EQ(counters(record(bytes, 7)), "000000000000000000000000002000000003000000000");
    // Payee heads: fiscal code, progressive certification number, no replaced sending.
    EXPECT_EQ(record(bytes, 2).mid(25, 21), kEmployee.toLatin1() + "00001");
    EXPECT_EQ(record(bytes, 2).mid(46, 23), QByteArray(23, '0'));
    // Record 5 is the D of agent 12: positions 2-17 hold the agent code padded to 16, and
    // positions 42-46 show its payee again numbered 00001, so the progressive number restarts with
    // each agent.
    EXPECT_EQ(record(bytes, 5).mid(1, 16), kCompanyAgent.toLatin1().leftJustified(16, ' '));
    EXPECT_EQ(record(bytes, 5).mid(41, 5), "00001");
}

// The two extra BA001010 and BA001011 rows of agent 12 make the export drop every G record,
// leaving only the B and the D.
TEST_F(CuExportTest, AnnulmentWritesOnlyThePayeeData) {
    cu(12, {}, 1, QStringLiteral("BA001010"), QStringLiteral("/"));
    cu(12, {}, 1, QStringLiteral("BA001011"), QStringLiteral("/"));
    ExportRequestCU richiesta;
    richiesta.agents = {12};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ABDZ");
    EXPECT_EQ(record(bytes, 3).at(83), 'A');
    EXPECT_EQ(record(bytes, 2).mid(90, 2), "11");
}

TEST_F(CuExportTest, RecordBOfACompanyAndTheMissingSignatureWarning) {
    // Removing the BA001026 row triggers the missing-signature warning and leaves position 411 of
    // record B at '0'.
    working->execute(QStringLiteral("DELETE FROM MOD_CU WHERE Campo = 'BA001026'"));
    ExportRequestCU richiesta;
    richiesta.agents = {12};
    richiesta.ct = richiesta.ld = richiesta.au = false;
    const QByteArray b = record(readAll(exportCU(richiesta).path), 2);
    EXPECT_TRUE(ui.saw(QStringLiteral("ATTENZIONE!!!\nMancanza della firma del dichiarante!")));
    EXPECT_EQ(b.at(410), '0');
    // Positions 93-136 stay blank for a company, while positions 137-196 carry its stored name in
    // upper case, padded to 60.
    EXPECT_EQ(b.mid(92, 44), QByteArray(44, ' '));
    EXPECT_EQ(b.mid(136, 60), QByteArray("ACME S.R.L.").leftJustified(60, ' '));
    EXPECT_EQ(b.mid(73, 16), QByteArray("04455667788     "));
}

TEST_F(CuExportTest, SelfEmployedCodesAreLookedUpInTheRegister) {
    // Maps register code 00042 to the self-employed payee's fiscal code; NOTFOUND has no row, so
    // it yields no H record and the letters stay ADHZ.
    working->execute(QStringLiteral("INSERT INTO C_Anagrafica (IDPercipiente, LA1, LA12) "
                                    "VALUES (1, ?, ?)"),
                     {QStringLiteral("00042"), kSelfEmployed});
    ExportRequestCU richiesta;
    richiesta.agents = {7};
    richiesta.frontispiece = richiesta.ct = richiesta.ld = false;
    richiesta.payeesAU = QStringList{QStringLiteral("00042"), QStringLiteral("NOTFOUND")};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ADHZ");
    EXPECT_EQ(record(bytes, 3).mid(25, 21), kSelfEmployed.toLatin1() + "00001");
    // A code without rows for the agent writes nothing and takes no number.
}

// A single scripted No refuses the export: first with every part turned off, then when a file of
// the same name already exists, which must keep its "old" contents.
TEST_F(CuExportTest, QuestionsAnsweredNoWriteNothing) {
    ui.script({base::Ui::Answer::No});
    ExportRequestCU none;
    none.frontispiece = none.ct = none.ld = none.au = false;
    EXPECT_FALSE(exportCU(none).written);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("MCU007.017"))));

    QFile existing(path(QStringLiteral("MCU007.017")));
    existing.open(QIODevice::WriteOnly);
    existing.write("old");
    existing.close();
    ui.script({base::Ui::Answer::No});
    EXPECT_FALSE(exportCU({}).written);
    EXPECT_EQ(readAll(path(QStringLiteral("MCU007.017"))), "old");
}

// Without A_GlobSetup the head record cannot be built; the outcome still carries a path, and the
// test checks that nothing exists at it.
TEST_F(CuExportTest, WithoutASetupTableNoFileIsLeft) {
    general->execute(QStringLiteral("DROP TABLE A_GlobSetup"));
    const ExportOutcome esito = exportCU({});
    EXPECT_TRUE(esito.errors);
    EXPECT_FALSE(esito.written);
    EXPECT_TRUE(ui.saw(QStringLiteral("Impossibile creare il record di testa!")));
    EXPECT_FALSE(QFile::exists(esito.path));
}

TEST_F(CuExportTest, SetupSupplierAndFlagInTheHeads) {
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st1, st3) VALUES (0, '5', ?)"),
                     {QStringLiteral("stdsft00a01h501k")});
    ExportRequestCU richiesta;
    richiesta.agents = {12};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    // Positions 21-38 of the head: st1 '5' zero-padded to two digits, then st3 in upper case.
    EXPECT_EQ(record(bytes, 1).mid(20, 18), "05STDSFT00A01H501K");
    // A setup row without the flag set: "0" in the payee data records.
    EXPECT_EQ(record(bytes, 3).at(88), '0');
}

// Each row covers one source. A non-null st1 gives the type as written ("" stays empty, "3"
// becomes "03"), and st3 gives the code when it is not empty. With st1 null, st3 or the
// intermediary gives type 10 and the agent gives 01. The 17-character intermediary is cut to 16
// and upper-cased. With no source at all the result is type 00 with found false.
TEST(SupplierTest, SupplierSourcesInOrder) {
    SupplierSetup setup;
    setup.found = true;
    struct Case {
        const char* st1;
        const char* st3;
        const char* intermediary;
        const char* agent;
        const char* tipo;
        const char* cf;
        bool found;
    } cases[] = {
        {"", "studio00a01h501x", "INTRM", "AGENT", "", "STUDIO00A01H501X", true},
        {"3", "STUDIO", "", "", "03", "STUDIO", true},
        {nullptr, "STUDIO", "", "", "10", "STUDIO", true},
        {nullptr, "", "intrm00a01h501xyz", "AGENT", "10", "INTRM00A01H501XY", true},
        {nullptr, "", "", "agent", "01", "AGENT", true},
        {nullptr, "", "", "", "00", "", false},
    };
    for (const Case& c : cases) {
        // A null st1 is a separate case from an empty one, so the null flag is set from the
        // nullptr rows, not from the text.
        setup.st1IsNull = c.st1 == nullptr;
        setup.st1 = QString::fromLatin1(c.st1 ? c.st1 : "");
        setup.st3 = QString::fromLatin1(c.st3);
        const Supplier f = chooseSupplier(setup, QString::fromLatin1(c.intermediary),
                                          QString::fromLatin1(c.agent));
        EXPECT_EQ(f.type, QString::fromLatin1(c.tipo)) << c.st3 << c.intermediary;
        EXPECT_EQ(f.fiscalCode, QString::fromLatin1(c.cf));
        EXPECT_EQ(f.found, c.found);
    }
}

TEST_F(CuExportTest, AgentsUnknownToTheRegisterRefuseTheWholeExport) {
    ExportRequestCU richiesta;
    richiesta.agents = {7, 99, 12, 98, 99};
    const ExportOutcome esito = exportCU(richiesta);
    EXPECT_FALSE(esito.written);
    EXPECT_TRUE(esito.errors);
    // Unknown codes appear once each, zero-padded to three digits, in first-seen order, even
    // though 99 is requested twice; one unknown agent takes the singular message.
    EXPECT_TRUE(ui.saw(QStringLiteral("Gli eroganti 099, 098 non sono presenti in anagrafica!\n"
                                      "Nessun file è stato esportato.")));
    // Refusal happens before any file is created, so the folder stays empty.
    EXPECT_TRUE(files().isEmpty());

    richiesta.agents = {5};
    EXPECT_FALSE(exportCU(richiesta).written);
    EXPECT_TRUE(ui.saw(QStringLiteral("L'erogante 005 non è presente in anagrafica!\n"
                                      "Nessun file è stato esportato.")));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(CuExportTest, ARepeatedAgentIsWrittenOnce) {
    ExportRequestCU once;
    once.agents = {12, 7};
    const QByteArray expected = readAll(exportCU(once).path);
    ExportRequestCU repeated;
    repeated.agents = {12, 7, 12, 7, 7};
    const ExportOutcome esito = exportCU(repeated);
    EXPECT_EQ(esito.agents, 2);
    // {12, 7, 12, 7, 7} gives the same bytes as {12, 7}: repeats are dropped, the first-seen order
    // is kept and the count is 2.
    EXPECT_EQ(readAll(esito.path), expected);
    EXPECT_TRUE(ui.saw(QStringLiteral("Esportazione eseguita!\nSono stati esportati n. 2 "
                                      "eroganti.\nE' stato generato il file ") +
                       QDir::toNativeSeparators(esito.path)));
}

// An export that fails half way leaves the earlier file of the same name as it was, and no
// new file beside it.
TEST_F(CuExportTest, AFailedExportLeavesTheEarlierFileUntouched) {
    const ExportOutcome good = exportCU({});
    ASSERT_TRUE(good.written);
    const QByteArray earlier = readAll(good.path);
    // 12 records of 1900 bytes, 22800 in all; the limit below, 5700, is smaller than this file.
    ASSERT_EQ(earlier.size(), 12 * 1900);
    // Clearing the messages ensures the check after the block sees only what the failing run
    // reported.
    ui.clear();
    {
        // The disk fills up after three records.
        FileSizeLimit full(3 * 1900);
        const ExportOutcome esito = exportCU({});
        EXPECT_FALSE(esito.written);
        EXPECT_TRUE(esito.errors);
    }
    EXPECT_TRUE(ui.saw(QStringLiteral("Errori nella creazione del file di supporto telematico!")));
    // The limit is restored when the block ends, so the earlier file can be read back and compared
    // here.
    EXPECT_EQ(readAll(good.path), earlier);
    // Only the earlier file remains: the failed run leaves no partial or hidden working file
    // behind.
    EXPECT_EQ(files(), QStringList{QStringLiteral("MCU007.017")});
}

TEST_F(CuExportTest, AnExportOverADamagedDatabaseLeavesTheEarlierFileUntouched) {
    // The damage is done to the SQLite file itself, which the Postgres backend does not have.
    if (testsupport::TestBackend::isPostgres())
        GTEST_SKIP() << "damages an embedded file";
    const ExportOutcome good = exportCU({});
    ASSERT_TRUE(good.written);
    const QByteArray earlier = readAll(good.path);
    // The page where the field rows begin is overwritten, as a failing disk would.
    const qint64 rootPage =
        working->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'MOD_CU'"))
            .toLongLong();
    // SQLite pages are numbered from 1, so the root page of MOD_CU starts at byte (rootpage - 1) ×
    // page_size.
    const qint64 pageSize = working->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const QString file =
        QDir(backend.config().dataFolder).filePath(QStringLiteral("ZFWCUD.sqlite"));
    // Both connections are closed before the file is edited, so no open handle writes over or
    // caches the damaged page.
    working.reset();
    general.reset(); // the last connection moves the journal into the file
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.seek((rootPage - 1) * pageSize));
        // A whole page of 0xFF bytes replaces the table's root page, so reading MOD_CU fails
        // during the export.
        damaged.write(QByteArray(pageSize, '\xff'));
    }
    // Fresh connections are needed because the fixture's earlier ones were released to allow the
    // edit.
    working = backend.open(db::names::Cud);
    general = backend.open(db::names::Generale);
    ui.clear();
    const ExportOutcome esito = exportCU({});
    EXPECT_FALSE(esito.written);
    EXPECT_TRUE(esito.errors);
    EXPECT_EQ(readAll(good.path), earlier);
    EXPECT_EQ(files(), QStringList{QStringLiteral("MCU007.017")});
}
