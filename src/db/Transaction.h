#pragma once

namespace db {

class Connection;

// Begins a transaction on construction; leaving the scope without commit() rolls it back,
// so an exception or an early return never leaves half of a change.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace db
