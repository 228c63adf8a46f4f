/*
 * Imports a CU file into fresh databases and then exports it twice through LavoroLungo. The first
 * run answers Yes to everything and writes a file whose path is kept. That file is replaced by a
 * placeholder with the same name, and the second run presses the progress window's Cancel at the
 * first message. The test then checks the outcome flags, the last message shown, that the
 * placeholder is untouched, and that the folder holds one file.
 */
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "gui/ContestoLavoro.h"
#include "gui/LavoroLungo.h"
#include "gui/ZefFrmAvanzamento.h"
#include "support/TestBackend.h"
#include "telematico/FileImporter.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Cancel pressed at the first message the export shows: the export stops before its first
// agent, writes no file and leaves the earlier file of the same name as it was.
TEST(EsportazioneAnnullata, CancelledExportWritesNoFileAndSaysSo) {
    testsupport::TestBackend backend;
    QTemporaryDir cartella;
    {
        // The connections used for the import are released at the end of this scope; the export
        // opens its own through the job's context.
        auto working = backend.open(db::names::Cud);
        auto general = backend.open(db::names::Generale);
        db::loadFormatTable(*general, base::programDataFolder());
        base::ScriptedUi si(base::Ui::Answer::Yes);
        telematico::FileImporter(*working, *general, si, 0)
            .run(QStringLiteral(SOSTITUTO_TELEMATICO_DATA_DIR "/cu_completo.017"),
                 telematico::FileKind::CU, 0xF);
    }
    telematico::ExportRequestCU richiesta;
    richiesta.agents = {1, 2};
    richiesta.folder = cartella.path();
    // Runs the export inside a LavoroLungo job with the given Ui and copies the outcome out of the
    // lambda, because run's result is only reachable there.
    const auto esporta = [&](base::Ui& ui) {
        telematico::ExportOutcome esito;
        gui::LavoroLungo lavoro(backend.config(), ui);
        lavoro.esegui(QStringLiteral("Esportazione"), [&](gui::ContestoLavoro& c) {
            esito = telematico::SupportoTelematicoCU(c.connessione(db::names::Cud),
                                                     c.connessione(db::names::Generale), c.ui())
                        .run(richiesta);
        });
        return esito;
    };

    base::ScriptedUi tutto(base::Ui::Answer::Yes);
    const telematico::ExportOutcome prima = esporta(tutto);
    ASSERT_TRUE(prima.written);
    QFile scritto(prima.path);
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    const QByteArray bytes = scritto.readAll();
    scritto.close();

    // The window's Ui presses Cancel of the progress window at the first message.
    struct UiCheAnnulla : base::ScriptedUi {
        using base::ScriptedUi::ScriptedUi;
        // Every message first clicks Cancel on any visible progress window and then answers as
        // scripted, so the export sees the cancel once the message returns.
        Answer message(const QString& text, Icon icon, Buttons buttons,
                       const QString& title) override {
            for (auto* finestra : QApplication::topLevelWidgets())
                if (auto* avanzamento = qobject_cast<gui::ZefFrmAvanzamento*>(finestra);
                    avanzamento && avanzamento->isVisible())
                    QTest::mouseClick(avanzamento->pulsanteAnnulla(), Qt::LeftButton);
            return base::ScriptedUi::message(text, icon, buttons, title);
        }
    } annulla(base::Ui::Answer::Yes);
    // The written file is replaced by a placeholder at the same path, which the cancelled export
    // must leave as it was.
    QFile::remove(prima.path);
    ASSERT_TRUE(scritto.open(QIODevice::WriteOnly));
    scritto.write("file precedente");
    scritto.close();
    const telematico::ExportOutcome esito = esporta(annulla);
    EXPECT_TRUE(esito.cancelled);
    EXPECT_FALSE(esito.written);
    EXPECT_EQ(esito.agents, 0);
    ASSERT_FALSE(annulla.texts().isEmpty());
    EXPECT_EQ(annulla.texts().last(),
              QStringLiteral("Esportazione annullata dall'utente: nessun file è stato scritto."));
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), QByteArray("file precedente"));
    // A single file in the folder means the cancelled run left no other file beside the
    // placeholder.
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 1);
    // The first export must have produced content, so the placeholder check is not a comparison
    // against an empty original.
    EXPECT_FALSE(bytes.isEmpty());
}

} // namespace
