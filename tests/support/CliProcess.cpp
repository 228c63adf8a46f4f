/*
 * Runs a program to completion with standard input closed and separate output channels. It kills
 * the program at the timeout and reports status -1 for any exit that was not normal.
 */
#include "support/CliProcess.h"

#include <QProcess>

namespace testsupport {

CliOutcome runCli(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    // After a kill, this unbounded wait collects the process, so exit status and output can be
    // read.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace testsupport
