#pragma once

#include "cli/ConsoleUi.h"
#include "cli/Options.h"
#include "db/BackendConfig.h"
#include "db/Connection.h"

#include <QTextStream>
#include <memory>

namespace cli {

// Exit statuses of the command line.
enum ExitStatus { kSuccess = 0, kFailure = 1, kUsage = 2 };

// What every command receives: the backend and user of the global options, the console Ui,
// the command's own arguments, and the output stream for results meant for machines.
struct CommandContext {
    db::BackendConfig backend;
    int user = 0;
    bool yes = false;
    ConsoleUi& ui;
    QStringList args;
    QTextStream& out;

    // Opens a connection to one of the suite's databases; an unreachable database is
    // reported with the system's message and answers null.
    std::unique_ptr<db::Connection> open(const QString& database);
    // The user's working database (`DBLavoro` of the user, "ZFWCUD" by default).
    QString workingDatabase();

    // Prints a usage error to standard error and answers kUsage.
    int usage(const QString& problem, const QString& synopsis);
};

} // namespace cli
