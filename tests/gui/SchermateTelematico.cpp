// Not a test: the pictures of the electronic-file windows for scripts/screenshots.sh, taken only
// when SOSTITUTO_SCHERMATE names a folder (skipped otherwise). Each window is shown with real
// data at the size a user sees, and grabbed as it is painted.
#include "base/ScriptedUi.h"
#include "gui/FinestraImportaTelematico.h"
#include "gui/ZefFrmAvanzamento.h"
#include "gui/ZefFrmTabTelematico.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/Sessione.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void salva(QWidget& finestra, const QString& nome) {
    finestra.show();
    QApplication::processEvents();
    QTest::qWait(200); // the window manager of the display places the window
    const QString cartella = qEnvironmentVariable("SOSTITUTO_SCHERMATE");
    EXPECT_TRUE(finestra.grab().save(QDir(cartella).filePath(nome + QStringLiteral(".png"))));
}

} // namespace

TEST(Schermate, FinestreDelTelematico) {
    if (qEnvironmentVariableIsEmpty("SOSTITUTO_SCHERMATE"))
        GTEST_SKIP() << "SOSTITUTO_SCHERMATE non impostata";
    QString file = qEnvironmentVariable("SOSTITUTO_SCHERMATE_FILE");
    if (file.isEmpty())
        file = QStringLiteral(SOSTITUTO_TELEMATICO_DATA_DIR "/cu_completo.017");
    QTemporaryDir cartella;
    shell::ImpostazioniUtente impostazioni(cartella.path());
    base::ScriptedUi ui;
    shell::Sessione sessione;

    gui::ZefFrmTabTelematico visualizzatore(ui, impostazioni);
    visualizzatore.resize(1000, 640);
    ASSERT_TRUE(visualizzatore.Init(file));
    salva(visualizzatore, QStringLiteral("ZefFrmTabTelematico"));

    gui::CUTelematico cu(sessione, ui, impostazioni);
    cu.file()->setText(file);
    salva(cu, QStringLiteral("CUTelematico"));
    gui::ZefTelematico770 m770(sessione, ui, impostazioni);
    salva(m770, QStringLiteral("ZefTelematico770"));

    gui::ZefFrmAvanzamento avanzamento;
    avanzamento.inizia(QStringLiteral("Importa Supporto Telematico"), 40);
    avanzamento.passo(17, QStringLiteral("Erogante: 017"),
                      QStringLiteral("Percipiente: RSSMRA80A01H501U ROSSI MARIO"));
    salva(avanzamento, QStringLiteral("ZefFrmAvanzamento"));
}
