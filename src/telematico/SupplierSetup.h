#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace telematico {

// What the electronic files take from the software-house setup (`A_GlobSetup`): the supplier
// type `st1` and fiscal code `st3`, and the flag `o9`.
struct SupplierSetup {
    bool found = false;
    QString st1; // empty when null
    bool st1IsNull = true;
    QString st3;
    bool o9 = false;

    // The flag of the record heads: "1" when `o9` is set or there is no setup row.
    bool headFlag() const { return !found || o9; }

    // The user's setup row with supplier data, else the row for all users, else any row.
    // Throws DbError when the table cannot be read.
    static SupplierSetup read(db::Connection& general, int user);
};

// The supplier of record A: type and fiscal code, chosen from the setup, then the
// intermediary of the first agent's frontispiece, then the agent itself.
struct Supplier {
    QString type = QStringLiteral("00");
    QString fiscalCode;
    bool found = false;
};

Supplier chooseSupplier(const SupplierSetup& setup, const QString& intermediaryCf,
                        const QString& agentCf);

} // namespace telematico
