/*
 * Gives a worker job its cancel check and a cache of connections, one per database name, each
 * opened on first request and owned by the map until the context ends.
 */
#include "gui/ContestoLavoro.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"

namespace gui {

ContestoLavoro::ContestoLavoro(const db::BackendConfig& backend, base::Ui& ui)
    : m_backend(backend), m_ui(ui) {}

ContestoLavoro::~ContestoLavoro() = default;

bool ContestoLavoro::annullato() const {
    return m_ui.cancelled();
}

db::Connection& ContestoLavoro::connessione(const QString& database) {
    // A database already opened for this job is reused, so repeated calls return the same
    // connection.
    auto trovata = m_connessioni.find(database);
    if (trovata != m_connessioni.end())
        return *trovata->second;
    try {
        auto aperta = db::Connection::open(m_backend, database);
        return *m_connessioni.emplace(database, std::move(aperta)).first->second;
    } catch (const base::AppError& error) {
        m_ui.critical(QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                     "impostazioni di inizializzazione.\r") +
                          error.description(),
                      base::programTitle());
        // The failure was already shown above, so LavoroInterrotto carries no text.
        throw LavoroInterrotto();
    }
}

} // namespace gui
