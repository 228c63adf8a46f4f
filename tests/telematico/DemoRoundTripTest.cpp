/*
 * Builds a store from the payroll generator and the cls_CUD_2 compile steps, then exports agents 1
 * and 2 to folder a. That file is imported into a second backend that holds only the format table.
 * The re-export to folder b must match the first byte for byte. Both exports go through the same
 * exportCU helper, so any difference can only come from the import.
 */
#include "TelematicoFixture.h"

#include "cu/GeneratorePaghe.h"
#include "cu/cls_CUD_2.h"
#include "telematico/FileImporter.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QSqlQuery>

using namespace telematico;

namespace {

// The synthetic payroll compiled into CU certifications, written, read back into an empty
// store and written again.
class DemoRoundTripTest : public TelematicoFixture {
protected:
    // Exports agents 1 and 2 of the given store into its own subfolder and returns the file's
    // bytes. An export with errors fails the test, but its file is still returned for the
    // comparisons.
    QByteArray exportCU(db::Connection& store, db::Connection& formats, const QString& subfolder) {
        ExportRequestCU richiesta;
        richiesta.agents = {1, 2};
        richiesta.folder = path(subfolder);
        const ExportOutcome esito = SupportoTelematicoCU(store, formats, ui).run(richiesta);
        EXPECT_FALSE(esito.errors);
        return readAll(esito.path);
    }
};

} // namespace

TEST_F(DemoRoundTripTest, CompiledCertificationsSurviveTheRoundTrip) {
    cu::OpzioniGeneratore opzioni;
    // Two agents, each with six employees and two self-employed payees. The checks below therefore
    // expect one B per agent, at least 2 × 6 = 12 G records and at least 2 × 2 = 4 H records.
    opzioni.eroganti = 2;
    opzioni.dipendentiPerErogante = 6;
    opzioni.autonomiPerErogante = 2;
    cu::GeneratorePaghe(*working, opzioni).genera();
    base::ScriptedUi compileUi(base::Ui::Answer::Yes);
    for (int agent : {1, 2}) {
        cu::cls_CUD_2(*working, compileUi, 0)
            .ImportaCULD(agent, QStringLiteral("0000100002000030000400005000060000700008"), 0, 0);
        // The frontispiece of the agent, as its editor would fill it.
        QSqlQuery q = working->query(
            QStringLiteral("SELECT Picf, Rags FROM G_AnaErog WHERE CodErogante = ?"), {agent});
        ASSERT_TRUE(q.next());
        cu(agent, {}, 1, QStringLiteral("BA001002"), q.value(0).toString());
        cu(agent, {}, 1, QStringLiteral("BA001012"), q.value(1).toString());
        cu(agent, {}, 1, QStringLiteral("BA001026"), QStringLiteral("/"));
    }
    // Every self-employed payee of both agents.
    cu::cls_CUD_2::OpzioniLA la;
    la.eroganti = QStringLiteral("001002");
    cu::cls_CUD_2(*working, compileUi, 0).ImportaCULA(la);
    ASSERT_GT(working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_CU")).toInt(), 100);

    const QByteArray first = exportCU(*working, *general, QStringLiteral("a"));
    ASSERT_GT(first.size(), 10 * 1900);
    // Employee income (G) and self-employment (H) of both agents are in the file.
    EXPECT_EQ(letters(first).count('B'), 2);
    EXPECT_GE(letters(first).count('G'), 12);
    EXPECT_GE(letters(first).count('H'), 4);

    // A second backend that holds only the format table, so everything the re-export writes has to
    // come from the imported file.
    testsupport::TestBackend empty;
    auto working2 = empty.open(db::names::Cud);
    auto general2 = empty.open(db::names::Generale);
    db::loadFormatTable(*general2, base::programDataFolder());
    const ImportOutcome esito = FileImporter(*working2, *general2, ui, 0)
                                    .run(path(QStringLiteral("a/MCU001.017")), FileKind::CU, 0xF);
    EXPECT_FALSE(esito.errors);
    EXPECT_EQ(esito.agents, 2);
    EXPECT_EQ(esito.skippedFields, 0);
    EXPECT_EQ(exportCU(*working2, *general2, QStringLiteral("b")), first);
}
