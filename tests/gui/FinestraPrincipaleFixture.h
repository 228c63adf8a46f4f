#pragma once

#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "gui/z_frmMain.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/ModuloMain.h"
#include "shell/RigaComando.h"
#include "shell/Sessione.h"
#include "support/CliProcess.h"
#include "support/TestBackend.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

// A session started as the launcher starts it, on fresh databases, with a scripted Ui; the
// documents the window would hand to the platform are collected instead.
class FinestraPrincipaleTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    QTemporaryDir cartella;
    shell::ImpostazioniUtente impostazioni{cartella.filePath(QStringLiteral("settings"))};
    shell::ImpostazioniUtente geometria{cartella.filePath(QStringLiteral("settings")),
                                        base::programTitle()};
    base::ScriptedUi ui;
    shell::Sessione sessione;
    QList<QUrl> indirizzi;
    // The electronic file the file chooser answers (empty: the user cancels) and the filters
    // it was asked with.
    QString fileScelto;
    QStringList filtriChiesti;

    std::unique_ptr<gui::z_frmMain>
    avvia(const QString& riga = QStringLiteral("ZEFIROPLUSCUD 00001")) {
        sessione.backend = backend.config();
        EXPECT_NE(shell::controllaAvvio(shell::RigaComando::interpreta(riga), sessione,
                                        impostazioni, ui,
                                        cartella.filePath(QStringLiteral("temp"))),
                  shell::Modalita::Nessuna);
        auto finestra = std::make_unique<gui::z_frmMain>(sessione, impostazioni, geometria, ui);
        finestra->setApriIndirizzo([this](const QUrl& url) {
            indirizzi << url;
            return true;
        });
        finestra->setSceltaFile(
            [this](QWidget*, const QString&, const QString&, const QString& filtro) {
                filtriChiesti << filtro;
                return fileScelto;
            });
        EXPECT_TRUE(finestra->carica());
        return finestra;
    }
    QString marca(const QString& chiave) {
        return impostazioni.leggi(shell::ImpostazioniUtente::kSettings, chiave);
    }
    // Payers in the working register; `esclusi` are excluded for user 0.
    void eroganti(const QList<std::pair<int, QString>>& elenco, const QList<int>& esclusi = {}) {
        auto lavoro = backend.open(QStringLiteral("ZFWCUD"));
        for (const auto& [codice, nome] : elenco)
            lavoro->execute(
                QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Rags) VALUES (?, ?)"),
                {codice, nome});
        auto generale = backend.open(QStringLiteral("ZFWGEN"));
        for (int codice : esclusi)
            generale->execute(
                QStringLiteral(
                    "INSERT INTO A_UtentiEroganti (IDUtente, CodErogante) VALUES (0, ?)"),
                {codice});
    }
};

// The demo office of the command line: two agents with their employees, self-employed payees,
// F24 payments, compiled CU and 770.
class UfficioDemoTest : public FinestraPrincipaleTest {
protected:
    void SetUp() override {
        const testsupport::CliOutcome demo = testsupport::runCli(
            QStringLiteral(SOSTITUTO_CLI),
            {QStringLiteral("--data"), backend.config().dataFolder, QStringLiteral("demo"),
             QStringLiteral("--agents"), QStringLiteral("2"), QStringLiteral("--employees"),
             QStringLiteral("4")});
        ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    }
    // The document window opened last.
    template <typename Finestra> Finestra* aperta(gui::z_frmMain& principale) {
        const auto finestre = principale.areaDocumenti()->subWindowList();
        return finestre.isEmpty() ? nullptr : qobject_cast<Finestra*>(finestre.last()->widget());
    }
};

// The demo office's first agent in the main window of a mode, shown and active so that cells
// take the focus; leaving at the end answers Yes to what the open editors ask.
class UfficioDemoApertoTest : public UfficioDemoTest {
protected:
    std::unique_ptr<db::Connection> lavoro;
    std::unique_ptr<gui::z_frmMain> principale;

    void SetUp() override {
        UfficioDemoTest::SetUp();
        lavoro = backend.open(db::names::Cud);
    }
    void TearDown() override {
        ui.script({base::Ui::Answer::Yes, base::Ui::Answer::Yes, base::Ui::Answer::Yes});
        if (principale)
            principale->esci();
    }
    void apriUfficio(const QString& riga) {
        principale = avvia(riga);
        principale->show();
        principale->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get()));
    }
};
