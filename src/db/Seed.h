#pragma once

#include <QString>
#include <functional>

namespace db {

class Connection;

// Reports progress of a long load: what is being done and how far.
using SeedProgress = std::function<void(const QString& what, int done, int total)>;

// Loads the program's seed data from the data folder into the general database, replacing
// what an earlier load wrote. Each area's loader runs in its own transaction.
void loadSeedData(Connection& general, const QString& dataFolder, const SeedProgress& progress);

// The areas' loaders; each returns the number of rows it holds after the load.
int loadFormatTable(Connection& general, const QString& dataFolder);
int loadMunicipalities(Connection& general, const QString& dataFolder);

} // namespace db
