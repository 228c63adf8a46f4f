/*
 * Creates and drops PostgreSQL databases from a server URL. Each public method checks the database
 * name against an identifier pattern, then runs its statements on a short-lived connection to the
 * server's "postgres" database. That connection uses the URL's host, port (5432 when none is
 * given), user and password. It is closed and unregistered whether the work returns or throws.
 */
#include "db/ServerAdmin.h"

#include "db/DbError.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <functional>

namespace db {

namespace {

// Numbers each temporary connection so that calls running at the same time never register the same
// connection name.
QAtomicInt adminCounter;

void checkName(const QString& name) {
    // A letter or underscore followed by at most 62 letters, digits or underscores. "sost_2024"
    // passes, while "2024db" or "my-db" throws, so the name can be pasted into SQL unquoted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(kGenericDbErrorNumber,
                      QStringLiteral("Nome di database non valido: %1").arg(name));
}

// Runs `work` on a connection to the server's maintenance database.
void onMaintenanceDatabase(const QString& url, const std::function<void(QSqlDatabase&)>& work) {
    const QString name =
        QStringLiteral("sostituto-admin-%1").arg(adminCounter.fetchAndAddRelaxed(1));
    {
        QUrl parsed(url);
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(parsed.host());
        admin.setPort(parsed.port(5432));
        admin.setUserName(parsed.userName());
        admin.setPassword(parsed.password());
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            // The error is read before the connection is closed and removed, while it still
            // describes the failed open.
            const DbError error = DbError::from(admin.lastError());
            admin.close();
            QSqlDatabase::removeDatabase(name);
            throw error;
        }
        try {
            work(admin);
        } catch (...) {
            admin.close();
            // The handle is emptied before removeDatabase so that no live copy of the connection
            // remains when it is unregistered.
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Database statements cannot be prepared: they run as plain text, built from a checked name.
void run(QSqlDatabase& admin, const QString& sql) {
    QSqlQuery q(admin);
    if (!q.exec(sql))
        throw DbError::from(q.lastError());
}

} // namespace

void ServerAdmin::ensureDatabase(const QString& url) {
    const QString name = QUrl(url).path().mid(1);
    if (name.isEmpty() || name == QLatin1String("postgres"))
        return;
    checkName(name);
    onMaintenanceDatabase(url, [&](QSqlDatabase& admin) {
        QSqlQuery q(admin);
        // Existence is tested with a bound value, and CREATE DATABASE runs only when no row comes
        // back.
        q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
        q.bindValue(0, name);
        if (!q.exec())
            throw DbError::from(q.lastError());
        if (!q.next())
            run(admin, QStringLiteral("CREATE DATABASE ") + name);
    });
}

void ServerAdmin::createDatabase(const QString& url, const QString& name) {
    checkName(name);
    onMaintenanceDatabase(
        url, [&](QSqlDatabase& admin) { run(admin, QStringLiteral("CREATE DATABASE ") + name); });
}

void ServerAdmin::dropDatabase(const QString& url, const QString& name) {
    checkName(name);
    onMaintenanceDatabase(url, [&](QSqlDatabase& admin) {
        // IF EXISTS makes a missing database no error, and WITH (FORCE) ends other sessions on it
        // so the drop is not blocked.
        run(admin,
            QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
    });
}

} // namespace db
