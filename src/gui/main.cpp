/*
 * Starts the graphical program. The command line is parsed, the session gets its database back end
 * and its connection strings, and the start checks run. The main window then loads behind a splash
 * screen with a wait cursor, and the event loop runs until the main window confirms its exit. A
 * bad command line prints the usage and exits with status 2; failed start checks or a failed load
 * exit with status 1.
 */
#include "base/Ui.h"
#include "db/BackendConfig.h"
#include "gui/AttesaSplash.h"
#include "gui/FinestraSplash.h"
#include "gui/OpzioniGui.h"
#include "gui/QtUi.h"
#include "gui/z_frmMain.h"
#include "shell/Cartelle.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/IniProgramma.h"
#include "shell/ModuloMain.h"
#include "shell/RigaComando.h"
#include "shell/Sessione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {
enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(shell::ImpostazioniUtente::kOrganizzazione);
    QApplication::setApplicationName(QStringLiteral("sostituto-gui"));
    QApplication::setApplicationVersion(QStringLiteral(SOSTITUTO_VERSION));

    // The first argument, the program path, is dropped before parsing.
    const gui::OpzioniGui opzioni = gui::OpzioniGui::interpreta(app.arguments().mid(1));
    if (!opzioni.errore.isEmpty()) {
        QTextStream(stderr) << "sostituto-gui: " << opzioni.errore << '\n'
                            << gui::OpzioniGui::uso() << '\n';
        return kUsage;
    }

    gui::QtUi ui;
    shell::ImpostazioniUtente impostazioni(opzioni.cartellaImpostazioni);
    // A second settings object on the same folder, scoped by the program title, is handed to the
    // main window, which stores its size and position there.
    shell::ImpostazioniUtente finestra(opzioni.cartellaImpostazioni, base::programTitle());

    shell::Sessione sessione;
    // With no server given, the embedded back end is used, in the data folder from the options or
    // else in the default one.
    sessione.backend =
        opzioni.server.isEmpty()
            ? db::BackendConfig::embedded(opzioni.cartellaDati.isEmpty()
                                              ? db::BackendConfig::defaultDataFolder()
                                              : opzioni.cartellaDati)
            : db::BackendConfig::server(opzioni.server);
    sessione.stringhe = shell::StringheConnessione(shell::StringheConnessione::leggiConfigurazione(
        shell::IniProgramma(shell::IniProgramma::percorsoPredefinito()), impostazioni));

    const shell::RigaComando riga = shell::RigaComando::interpreta(opzioni.rigaComando);
    if (shell::controllaAvvio(riga, sessione, impostazioni, ui, shell::cartellaTemporanea()) ==
        shell::Modalita::Nessuna)
        return kFailure;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    gui::FinestraSplash splash;
    splash.show();
    QApplication::processEvents();
    QElapsedTimer orologio;
    orologio.start();

    gui::z_frmMain principale(sessione, impostazioni, finestra, ui);
    // The Ui gets the main window as its parent before carica(), which may already show messages
    // through it.
    ui.setParent(&principale);
    if (!principale.carica()) {
        QApplication::restoreOverrideCursor();
        shell::proceduraUscita(sessione, impostazioni);
        return kFailure;
    }
    gui::attendiSplash(orologio);

    // The other mode's copy may be using the temporary folder: it is only made sure to exist.
    shell::assicuraCartella(sessione.cartellaTemporanea);
    // The payer of the command line is already chosen in the payer picker: the load step
    // preselected it.
    principale.show();
    splash.close();
    QApplication::restoreOverrideCursor();

    // The connection is queued so that quit runs only after the exit command's slot has returned
    // to the event loop.
    QObject::connect(&principale, &gui::z_frmMain::uscitaConfermata, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
