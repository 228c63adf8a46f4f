#include "db/Transaction.h"

#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.begin();
}

Transaction::~Transaction() {
    if (!m_open)
        return;
    try {
        m_connection.rollback();
    } catch (...) {
        // A destructor must not throw; a failed rollback leaves the connection to the
        // backend, which drops the transaction when the connection closes.
    }
}

void Transaction::commit() {
    if (!m_open)
        return;
    m_connection.commit(); // a failed commit leaves the guard open, so it still rolls back
    m_open = false;
}

void Transaction::rollback() {
    if (!m_open)
        return;
    m_open = false;
    m_connection.rollback();
}

} // namespace db
