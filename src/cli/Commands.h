#pragma once

#include "cli/CommandContext.h"

#include <QList>
#include <functional>

namespace cli {

// One command of the command line, named by one or two words ("init", "cu export").
struct Command {
    QString name;
    QString synopsis;
    QString summary;
    std::function<int(CommandContext&)> run;
};

// Every command; --help lists them by subject (cu, 770, file, cf, then the others), each
// subject in this order. Each area appends its own.
QList<Command> allCommands();

void appendInitCommands(QList<Command>& commands);
void appendDemoCommands(QList<Command>& commands);
void appendCuCommands(QList<Command>& commands);
void append770Commands(QList<Command>& commands);
void appendFileCommands(QList<Command>& commands);
void appendExportCommands(QList<Command>& commands);
void appendCfCommands(QList<Command>& commands);
void appendPrintCommands(QList<Command>& commands);
void appendCalcoliCommands(QList<Command>& commands);
void appendControlliCommands(QList<Command>& commands);

// Runs the whole command line: global options, then the command. Returns the exit status.
int runCommandLine(const QStringList& arguments);

} // namespace cli
