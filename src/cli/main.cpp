#include "cli/Commands.h"

#include <QGuiApplication>
#include <memory>

namespace {

// Commands that draw pages (fonts need a GUI application); the others start faster without.
bool disegna(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray parola(argv[i]);
        if (parola == "print" || parola == "demo" || parola == "calcoli" || parola == "--pdf")
            return true;
    }
    return false;
}

QtMessageHandler gestorePrecedente = nullptr;

// A command line without a desktop session has no runtime folder; Qt says so on standard
// error, where only the system's messages belong.
void filtraAvvisi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (testo.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    gestorePrecedente(tipo, contesto, testo);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (disegna(argc, argv)) {
        // The command line never opens a window, so it needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        gestorePrecedente = qInstallMessageHandler(filtraAvvisi);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("ZEFIROPLUS"));
    QCoreApplication::setApplicationName(QStringLiteral("sostituto"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SOSTITUTO_VERSION));
    return cli::runCommandLine(QCoreApplication::arguments().mid(1));
}
