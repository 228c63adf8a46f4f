#pragma once

#include "db/Dialect.h"

#include <QString>

namespace db {

// Where the databases live: a data folder of SQLite files (the embedded default) or a
// PostgreSQL server given as a URL (postgresql://user:password@host:port/database).
struct BackendConfig {
    BackendType type = BackendType::Sqlite;
    QString dataFolder;
    QString serverUrl;

    static BackendConfig embedded(const QString& folder);
    static BackendConfig server(const QString& url);

    // The per-user data folder used when none is given.
    static QString defaultDataFolder();

    // What the status bar shows as "Server": the host of the server, or the data folder.
    QString displayName() const;
};

} // namespace db
