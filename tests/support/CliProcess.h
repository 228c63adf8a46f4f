#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The outcome of one run of the command-line program.
struct CliOutcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the command-line program `program` with `arguments`, standard input closed, and waits
// for it to end.
CliOutcome runCli(const QString& program, const QStringList& arguments, int timeoutMs = 600000);

} // namespace testsupport
