/*
 * Hands a new PDF and a collecting PDF to an external merge program as a single argument joined by
 * ';', then blocks with no time limit until the program ends. A path that is empty, is not a file
 * or cannot be executed gives a warning, and nothing is run.
 */
#include "print/UnionePdf.h"

#include "base/Ui.h"

#include <QFileInfo>
#include <QProcess>

namespace print {

bool unisciPdf(const QString& programma, const QString& nuovo, const QString& collettore,
               base::Ui& ui) {
    const QFileInfo info(programma);
    if (programma.isEmpty() || !info.isFile() || !info.isExecutable()) {
        ui.warning(QStringLiteral("Applicazione di unione pdf non disponibile!"),
                   base::programTitle());
        return false;
    }
    QProcess processo;
    processo.start(programma, {nuovo + QLatin1Char(';') + collettore});
    processo.waitForFinished(-1);
    // A crash or a nonzero exit counts as failure. The program's trimmed standard error is added
    // to the message only when it has text.
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        const QString motivo = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
        ui.critical(
            QStringLiteral("Unione del pdf nel file %1 non riuscita%2")
                .arg(collettore, motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo),
            base::programTitle());
        return false;
    }
    return true;
}

} // namespace print
