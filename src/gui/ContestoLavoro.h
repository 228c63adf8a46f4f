#pragma once

#include "db/BackendConfig.h"

#include <QString>
#include <map>
#include <memory>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace gui {

// What a job of LavoroLungo receives in its worker thread: the Ui to report through and its
// own database connections. A connection of the window thread must never be used here (a
// QSqlDatabase belongs to the thread that opened it): each is opened on first use in the
// worker thread, under a name of its own, and closed in that same thread when the job ends.
class ContestoLavoro {
public:
    ContestoLavoro(const db::BackendConfig& backend, base::Ui& ui);
    ~ContestoLavoro();
    ContestoLavoro(const ContestoLavoro&) = delete;
    ContestoLavoro& operator=(const ContestoLavoro&) = delete;

    base::Ui& ui() const { return m_ui; }
    // The user pressed Cancel: stop before the next agent.
    bool annullato() const;

    // The job's connection to one of the suite's databases. A database that cannot be reached
    // is reported with the system's message and ends the job (LavoroInterrotto).
    db::Connection& connessione(const QString& database);

private:
    db::BackendConfig m_backend;
    base::Ui& m_ui;
    std::map<QString, std::unique_ptr<db::Connection>> m_connessioni;
};

// Ends a job whose reason was already told to the user.
struct LavoroInterrotto {};

} // namespace gui
