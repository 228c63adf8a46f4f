#pragma once

#include "support/CliProcess.h"

#include <QMap>
#include <QStringList>

namespace road {

// Runs the command-line program under test.
testsupport::CliOutcome sostituto(const QStringList& arguments);

// What an embedded data folder holds for each agent: its register row and its CU and 770
// field rows, as sorted text lines, so that two states compare with ==.
using Snapshot = QMap<int, QStringList>;
Snapshot snapshot(const QString& dataFolder);

// Copies every file of a data folder (the databases and their journals) to a new folder.
void copyFolder(const QString& from, const QString& to);

} // namespace road
