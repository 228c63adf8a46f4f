#include "cli/Commands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZEFIROPLUS"));
    QCoreApplication::setApplicationName(QStringLiteral("sostituto"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SOSTITUTO_VERSION));
    return cli::runCommandLine(app.arguments().mid(1));
}
