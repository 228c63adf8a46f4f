#pragma once

namespace cli {

struct CommandContext;

// Creates or upgrades the databases and loads the seed data; false after a reported failure.
bool inizializza(CommandContext& context);

// Prints, per database, its schema version and the tables that hold rows with their counts.
void riepilogoDatabase(CommandContext& context);

} // namespace cli
