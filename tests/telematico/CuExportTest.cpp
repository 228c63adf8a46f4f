#include "CuFixture.h"

#include "telematico/SetupFornitore.h"
#include "telematico/SupportoTelematicoCU.h"

using namespace telematico;

namespace {

class CuExportTest : public CuFixture {
protected:
    EsitoEsportazione exportCU(RichiestaCU richiesta) {
        if (richiesta.eroganti.isEmpty())
            richiesta.eroganti = {7, 12};
        richiesta.cartella = folder.path();
        SupportoTelematicoCU export_(*working, *general, ui);
        return export_.run(richiesta);
    }
    static QByteArray counters(const QByteArray& z) { return z.mid(15, 45); }
};

} // namespace

TEST_F(CuExportTest, WholeFileMatchesTheGoldenFile) {
    const EsitoEsportazione esito = exportCU({});
    ASSERT_TRUE(esito.written);
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(QFileInfo(esito.path).fileName(), QStringLiteral("MCU007.017"));
    const QByteArray bytes = readAll(esito.path);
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

TEST_F(CuExportTest, OnlyTheEmployeeIncomeOfTheChosenPayees) {
    RichiestaCU richiesta;
    richiesta.frontespizio = richiesta.ct = richiesta.au = false;
    richiesta.percipientiLD = QStringList{kEmployee, kEmployee2};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ADGGDGZ");
    EXPECT_EQ(counters(record(bytes, 7)), "000000000000000000000000002000000003000000000");
    // Payee heads: fiscal code, progressive certification number, no replaced sending.
    EXPECT_EQ(record(bytes, 2).mid(25, 21), kEmployee.toLatin1() + "00001");
    EXPECT_EQ(record(bytes, 2).mid(46, 23), QByteArray(23, '0'));
    EXPECT_EQ(record(bytes, 5).mid(1, 16), kCompanyAgent.toLatin1().leftJustified(16, ' '));
    EXPECT_EQ(record(bytes, 5).mid(41, 5), "00001");
}

TEST_F(CuExportTest, AnnulmentWritesOnlyThePayeeData) {
    cu(12, {}, 1, QStringLiteral("BA001010"), QStringLiteral("/"));
    cu(12, {}, 1, QStringLiteral("BA001011"), QStringLiteral("/"));
    RichiestaCU richiesta;
    richiesta.eroganti = {12};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ABDZ");
    EXPECT_EQ(record(bytes, 3).at(83), 'A');
    EXPECT_EQ(record(bytes, 2).mid(90, 2), "11");
}

TEST_F(CuExportTest, RecordBOfACompanyAndTheMissingSignatureWarning) {
    working->execute(QStringLiteral("DELETE FROM MOD_CU WHERE Campo = 'BA001026'"));
    RichiestaCU richiesta;
    richiesta.eroganti = {12};
    richiesta.ct = richiesta.ld = richiesta.au = false;
    const QByteArray b = record(readAll(exportCU(richiesta).path), 2);
    EXPECT_TRUE(ui.saw(QStringLiteral("ATTENZIONE!!!\nMancanza della firma del dichiarante!")));
    EXPECT_EQ(b.at(410), '0');
    EXPECT_EQ(b.mid(92, 44), QByteArray(44, ' '));
    EXPECT_EQ(b.mid(136, 60), QByteArray("ACME S.R.L.").leftJustified(60, ' '));
    EXPECT_EQ(b.mid(73, 16), QByteArray("04455667788     "));
}

TEST_F(CuExportTest, SelfEmployedCodesAreLookedUpInTheRegister) {
    working->execute(QStringLiteral("INSERT INTO C_Anagrafica (IDPercipiente, LA1, LA12) "
                                    "VALUES (1, ?, ?)"),
                     {QStringLiteral("00042"), kSelfEmployed});
    RichiestaCU richiesta;
    richiesta.eroganti = {7};
    richiesta.frontespizio = richiesta.ct = richiesta.ld = false;
    richiesta.percipientiAU = QStringList{QStringLiteral("00042"), QStringLiteral("NOTFOUND")};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(letters(bytes), "ADHZ");
    EXPECT_EQ(record(bytes, 3).mid(25, 21), kSelfEmployed.toLatin1() + "00001");
    // A code without rows for the agent writes nothing and takes no number.
}

TEST_F(CuExportTest, QuestionsAnsweredNoWriteNothing) {
    ui.script({base::Ui::Answer::No});
    RichiestaCU none;
    none.frontespizio = none.ct = none.ld = none.au = false;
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

TEST_F(CuExportTest, WithoutASetupTableNoFileIsLeft) {
    general->execute(QStringLiteral("DROP TABLE A_GlobSetup"));
    const EsitoEsportazione esito = exportCU({});
    EXPECT_TRUE(esito.errors);
    EXPECT_FALSE(esito.written);
    EXPECT_TRUE(ui.saw(QStringLiteral("Impossibile creare il record di testa!")));
    EXPECT_FALSE(QFile::exists(esito.path));
}

TEST_F(CuExportTest, SetupSupplierAndFlagInTheHeads) {
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st1, st3) VALUES (0, '5', ?)"),
                     {QStringLiteral("stdsft00a01h501k")});
    RichiestaCU richiesta;
    richiesta.eroganti = {12};
    const QByteArray bytes = readAll(exportCU(richiesta).path);
    EXPECT_EQ(record(bytes, 1).mid(20, 18), "05STDSFT00A01H501K");
    // A setup row without the flag set: "0" in the payee data records.
    EXPECT_EQ(record(bytes, 3).at(88), '0');
}

TEST(FornitoreTest, SupplierSourcesInOrder) {
    SetupFornitore setup;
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
        setup.st1IsNull = c.st1 == nullptr;
        setup.st1 = QString::fromLatin1(c.st1 ? c.st1 : "");
        setup.st3 = QString::fromLatin1(c.st3);
        const Fornitore f = chooseFornitore(setup, QString::fromLatin1(c.intermediary),
                                            QString::fromLatin1(c.agent));
        EXPECT_EQ(f.tipo, QString::fromLatin1(c.tipo)) << c.st3 << c.intermediary;
        EXPECT_EQ(f.codiceFiscale, QString::fromLatin1(c.cf));
        EXPECT_EQ(f.found, c.found);
    }
}
