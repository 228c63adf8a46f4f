#pragma once

#include <optional>

namespace base {
class Ui;
}
namespace db {
struct BackendConfig;
}

namespace shell {

// True on a machine where the program has never run: the embedded data folder holds none of
// the suite's database files (a folder with some of them, or a damaged one, is not a first
// start: opening it reports what is wrong).
bool primoAvvio(const db::BackendConfig& backend);

// Creates or upgrades the databases and loads the seed data, with the progress window: the
// objects created, or nothing after the failure has been reported.
std::optional<int> inizializzaDatabase(const db::BackendConfig& backend, base::Ui& ui);

} // namespace shell
