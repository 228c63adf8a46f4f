/*
 * Exports the 770 of M770Fixture's agent 3 and checks the result against a golden file, against
 * the chosen quadri, against the register marks and against the refusals. Each run writes into the
 * fixture's folder and into a private working folder. The delivered file must equal the copy under
 * VUDUVU, and a failed or refused run must leave both places as they were.
 */
#include "M770Fixture.h"

#include "telematico/SupportoTelematico770.h"

#include <QDate>
#include <QSqlQuery>

using namespace telematico;

namespace {

class Export770Test : public M770Fixture {
protected:
    QTemporaryDir workFolder;

    // Uses agent 3 when the request names no agent, and always overrides both folders, so callers
    // set only agents and quadri.
    ExportOutcome export770(ExportRequest770 richiesta = {}) {
        if (richiesta.agents.isEmpty())
            richiesta.agents = {3};
        richiesta.folder = folder.path();
        richiesta.workingFolder = workFolder.path();
        SupportoTelematico770 export_(*working, *general, ui);
        return export_.run(richiesta);
    }
    // Switches on exactly one of the ten quadri, matched by name. For example, only("SY") leaves
    // the other nine false.
    static ExportRequest770 only(const QString& box) {
        ExportRequest770 richiesta;
        for (int i = 0; i < 10; ++i)
            richiesta.quadri[size_t(i)] = ExportRequest770::quadroNames()[i] == box;
        return richiesta;
    }
};

} // namespace

TEST_F(Export770Test, WholeFileMatchesTheGoldenFileAndIsDeliveredFromTheWorkingFolder) {
    const ExportOutcome esito = export770();
    ASSERT_TRUE(esito.written);
    EXPECT_EQ(QFileInfo(esito.path).fileName(), QStringLiteral("MOrd003.017"));
    const QByteArray bytes = readAll(esito.path);
    EXPECT_EQ(bytes,
              readAll(QDir(workFolder.path()).filePath(QStringLiteral("VUDUVU/M770003.017"))));
    // When SOSTITUTO_WRITE_GOLDEN is set, the golden file is rewritten from this run before the
    // comparison, so the comparison that follows passes by construction.
    if (qEnvironmentVariableIsSet("SOSTITUTO_WRITE_GOLDEN")) {
        QFile golden(goldenPath(QStringLiteral("770_completo.017")));
        golden.open(QIODevice::WriteOnly);
        golden.write(bytes);
    }
    EXPECT_EQ(bytes, readAll(goldenPath(QStringLiteral("770_completo.017"))));
    EXPECT_EQ(letters(bytes), "ABDDDEIJZ");
    // Z: B, D, E, I, J.
    EXPECT_EQ(record(bytes, 9).mid(15, 45), "000000001000000003000000001000000001000000001");
    EXPECT_EQ(record(bytes, 1).mid(15, 22), "7701710INTRM00A01H501X");
    EXPECT_EQ(record(bytes, 1).mid(521, 8), "00000000");
    // A text of a 770 quadro keeps its first sixteen characters in one slot.
    EXPECT_EQ(record(bytes, 6).mid(89, 24), "SF001002A text longer th");
    EXPECT_TRUE(ui.saw(QStringLiteral("ATTENZIONE!!!\nMancanza della firma organo di controllo!")));
}

TEST_F(Export770Test, OnlyTheChosenQuadri) {
    struct Case {
        const char* box;
        const char* letters;
    } cases[] = {{"SY", "ABIZ"}, {"SS", "ABJZ"}, {"DI", "ABDDDZ"}, {"SK", "ABEZ"}, {"BA", "ABZ"}};
    for (const Case& c : cases) {
        // All five cases share one test, so SCOPED_TRACE labels each failure with its box. BA on
        // its own still yields the A, B and Z records.
        SCOPED_TRACE(c.box);
        const ExportOutcome esito = export770(only(QString::fromLatin1(c.box)));
        EXPECT_EQ(letters(readAll(esito.path)), QByteArray(c.letters));
    }
}

TEST_F(Export770Test, RegisterUpdateOfExactlyTheExportedAgents) {
    // Agents 4 and 5 join the register, but only 3 and 5 are exported. Agent 4's row must
    // therefore keep a null date and empty texts, which shows as "4 -  ".
    agent(4, QStringLiteral("11111111111"));
    agent(5, QStringLiteral("22222222222"));
    ExportRequest770 richiesta;
    richiesta.agents = {3, 5};
    ASSERT_TRUE(export770(richiesta).written);
    QSqlQuery q = working->query(
        QStringLiteral("SELECT CodErogante, D02, S02, S05 FROM G_AnaErog ORDER BY CodErogante"));
    QStringList marks;
    while (q.next())
        marks << q.value(0).toString() + QLatin1Char(' ') +
                     (q.value(1).isNull() ? QStringLiteral("-")
                                          : q.value(1).toDate().toString(Qt::ISODate)) +
                     QLatin1Char(' ') + q.value(2).toString() + QLatin1Char(' ') +
                     q.value(3).toString();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Each exported agent gets today's date in D02, the working-copy name in S02 and the
    // fiscal-code text in S05. Both agents share M770003.017 because one file holds them.
    EXPECT_EQ(marks, (QStringList{QStringLiteral("3 ") + today + " M770003.017 INTRM00A01H501X",
                                  QStringLiteral("4 -  "),
                                  QStringLiteral("5 ") + today + " M770003.017 INTRM00A01H501X"}));
}

TEST_F(Export770Test, AFailedRunLeavesTheDeliveredFileUntouched) {
    QFile delivered(path(QStringLiteral("MOrd003.017")));
    delivered.open(QIODevice::WriteOnly);
    delivered.write("previous");
    delivered.close();
    // The format table cannot be read: every quadro writer fails.
    general->execute(QStringLiteral("DROP TABLE MOD_TabellaFormato"));
    const ExportOutcome esito = export770();
    EXPECT_TRUE(esito.errors);
    EXPECT_FALSE(esito.written);
    EXPECT_EQ(readAll(path(QStringLiteral("MOrd003.017"))), "previous");
    EXPECT_TRUE(ui.saw(QStringLiteral("Errori nella creazione del file di supporto telematico!")));
}

TEST_F(Export770Test, UnknownAgentsRefuseTheExportAndRepeatedOnesCountOnce) {
    ExportRequest770 unknown;
    unknown.agents = {3, 999};
    const ExportOutcome refused = export770(unknown);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.errors);
    EXPECT_TRUE(ui.saw(QStringLiteral("L'erogante 999 non è presente in anagrafica!\n"
                                      "Nessun file è stato esportato.")));
    // The refusal happens before any file exists: the delivery folder stays empty and no VUDUVU
    // folder appears in the working folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(workFolder.path()).filePath(QStringLiteral("VUDUVU"))));

    const QByteArray once = readAll(export770().path);
    ExportRequest770 repeated;
    // Repeated codes collapse to one agent, and the file equals the single export of agent 3 made
    // just before.
    repeated.agents = {3, 3, 3};
    const ExportOutcome esito = export770(repeated);
    EXPECT_EQ(esito.agents, 1);
    EXPECT_EQ(readAll(esito.path), once);
    EXPECT_EQ(esito.workingCopy,
              QDir(workFolder.path()).filePath(QStringLiteral("VUDUVU/M770003.017")));
}
