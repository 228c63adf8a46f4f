#pragma once

#include "store/FieldRow.h"

#include <QSet>
#include <QSqlQuery>

namespace db {
class Connection;
}

namespace telematico {

// The CU rows of one payee of one agent, split by the records they go to: payee data (quadro
// DA), employee income (the other "D" quadri) and self-employment (quadro AU). One statement,
// prepared once for the whole export, reads each payee in ascending module and field code.
class PayeeRows {
public:
    explicit PayeeRows(db::Connection& working);

    struct Rows {
        QList<store::FieldRow> registerData;
        QList<store::FieldRow> employeeIncome;
        QList<store::FieldRow> selfEmployment;
    };
    // Throws DbError when the statement fails.
    Rows read(int erogante, const QString& codFisc);

    // A run over every payee of a list in fiscal-code order (the order the database gives
    // them): one statement reads the agent's rows of the kind, and read() takes them payee by
    // payee. Rows of payees outside the list are passed over.
    void beginStream(int erogante, bool selfEmployment, const QStringList& payees);
    void endStream();

private:
    Rows take(const QString& codFisc);
    void advance();

    db::Connection& m_working;
    QSqlQuery m_query;
    bool m_prepared = false;
    // The run over all payees.
    QSqlQuery m_stream;
    bool m_streaming = false;
    bool m_streamHasRow = false;
    int m_streamAgent = 0;
    QSet<QString> m_wanted;
    store::FieldRow m_next;
};

} // namespace telematico
