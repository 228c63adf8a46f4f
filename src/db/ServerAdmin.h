#pragma once

#include <QString>

namespace db {

// Administrative work on a PostgreSQL server, done on its maintenance database "postgres":
// creating and dropping the database a server URL names. The database name is checked
// against a plain identifier pattern, since it cannot travel as a bound value.
class ServerAdmin {
public:
    // Creates the database of `url` when the server does not have it yet.
    static void ensureDatabase(const QString& url);
    // Creates or drops the named database (tests and benchmarks use throwaway databases).
    static void createDatabase(const QString& url, const QString& name);
    static void dropDatabase(const QString& url, const QString& name);
};

} // namespace db
