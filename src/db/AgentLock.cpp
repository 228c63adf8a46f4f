#include "db/AgentLock.h"

#include "base/Ui.h"
#include "db/Connection.h"

namespace db {

namespace {

// The class of the server's advisory locks that stand for agents.
constexpr int kAgentLocks = 17770;
constexpr int kAttempts = 5;

} // namespace

void lockAgent(Connection& connection, int erogante, base::Ui& ui, const QString& title) {
    if (connection.dialect().type() != BackendType::Postgres || connection.transactionDepth() == 0)
        return;
    if (connection
            .scalar(QStringLiteral("SELECT pg_try_advisory_xact_lock(?, ?)"),
                    {kAgentLocks, erogante})
            .toBool())
        return;
    const bool ownWindow = !title.isEmpty();
    if (ownWindow)
        ui.progressBegin(title, 1);
    ui.progressStep(0, QStringLiteral("Erogante: %1").arg(erogante),
                    QStringLiteral("In attesa: l'erogante è in uso da un altro utente"));
    try {
        connection.execute(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"),
                           {kAgentLocks, erogante});
    } catch (...) {
        if (ownWindow)
            ui.progressEnd();
        throw;
    }
    if (ownWindow)
        ui.progressEnd();
}

bool retryWhenAsked(Connection& connection, const std::function<bool()>& attempt) {
    for (int i = 1;; ++i) {
        if (attempt())
            return true;
        if (!connection.retryAsked() || i == kAttempts)
            return false;
    }
}

} // namespace db
