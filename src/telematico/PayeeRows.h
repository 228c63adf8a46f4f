#pragma once

#include "store/FieldRow.h"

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

private:
    db::Connection& m_working;
    QSqlQuery m_query;
    bool m_prepared = false;
};

} // namespace telematico
