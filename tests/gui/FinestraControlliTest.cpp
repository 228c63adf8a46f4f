// "Controlli" shows the program's own content checks of the chosen file, and from there opens
// the Agency's control software.
#include "gui/FinestraControlli.h"
#include "FinestraPrincipaleFixture.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

using FinestraControlliTest = UfficioDemoTest;

// Each case starts a fresh session in one mode, runs item 2 of that mode's menu and expects the
// controls window to be the last document opened; the Agency button must then ask for exactly one
// address, ending with that mode's jnlp name.
TEST_F(FinestraControlliTest, TheChosenFileIsCheckedAndTheAgencysSoftwareIsOneClickAway) {
    struct Caso {
        QString riga;
        shell::Menu menu;
        QString file;
        QString jnlp;
    };
    const Caso casi[] = {
        {QStringLiteral("ZEFIROPLUSCUD 00001"), shell::Menu::EspCU, QStringLiteral("MCU001.017"),
         QStringLiteral("ControlliCUR.jnlp")},
        {QStringLiteral("ZEFIROPLUS770 00001"), shell::Menu::Esp, QStringLiteral("MOrd001.017"),
         QStringLiteral("Controlli77017.jnlp")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.riga.toStdString());
        // A new Sessione keeps the second case from starting on the first case's state; avvia
        // fills it again from the case's command line.
        sessione = shell::Sessione();
        // The fixture's file chooser answers fileScelto, so the window checks this demo file
        // without showing a dialog.
        fileScelto =
            QDir(backend.config().dataFolder + QStringLiteral("/telematici")).filePath(caso.file);
        ASSERT_TRUE(QFile::exists(fileScelto));
        auto principale = avvia(caso.riga);
        principale->esegui({caso.menu, 2});
        auto* finestra = aperta<gui::FinestraControlli>(*principale);
        ASSERT_NE(finestra, nullptr) << ui.texts().join('\n').toStdString();
        // The demo office sends nothing the Agency would refuse.
        EXPECT_TRUE(finestra->testoRiepilogo().startsWith(QStringLiteral("Scarti: 0")))
            << finestra->testoRiepilogo().toStdString();
        EXPECT_FALSE(finestra->testoRapporto().isEmpty());

        // indirizzi collects the URLs the window hands to the platform through the fixture's hook;
        // clearing it here means only the button's click is counted.
        indirizzi.clear();
        const auto pulsanti = finestra->findChildren<QPushButton*>();
        // The button is found by its visible text containing "Agenzia", not by an object name.
        auto agenzia = std::find_if(pulsanti.begin(), pulsanti.end(), [](QPushButton* p) {
            return p->text().contains(QStringLiteral("Agenzia"));
        });
        ASSERT_NE(agenzia, pulsanti.end());
        QTest::mouseClick(*agenzia, Qt::LeftButton);
        ASSERT_EQ(indirizzi.size(), 1);
        EXPECT_TRUE(indirizzi.first().toString().endsWith(caso.jnlp))
            << indirizzi.first().toString().toStdString();
        // Messages and the open window are dropped before the next case, so one mode's texts
        // cannot satisfy the other's checks.
        ui.clear();
        principale->esci();
    }
}

} // namespace
