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
    bool connectionFailureShown = false;

    // Opens a connection to one of the suite's databases; an unreachable database is reported
    // with the system's message and answers null. The message is shown once per command: a
    // command stops at its first missing connection, and the others would fail the same way.
    // An empty name (the working database of a refused user) answers null without a message.
    std::unique_ptr<db::Connection> open(const QString& database);
    // The user's working database (`DBLavoro` of the user, "ZFWCUD" by default). A user that
    // is unknown or blocked, or a general database that cannot be reached, is reported and
    // answers an empty name: the command does not run as anybody else.
    QString workingDatabase();

    // The user's working database and the general one, as most commands need them; a
    // database that cannot be reached (or a refused user) leaves its connection null.
    struct Store {
        QString workingName;
        std::unique_ptr<db::Connection> working;
        std::unique_ptr<db::Connection> general;
    };
    Store openStore();

    // Prints a usage error to standard error and answers kUsage.
    int usage(const QString& problem, const QString& synopsis);
};

} // namespace cli
