#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace shell {

// The suite's global setup record (`A_GlobSetup` of the general database): one record per
// user id, record 0 for every user.
class clsGlobSetup {
public:
    // The section filters of Init: which part of the setup must be filled for a user's own
    // record to count.
    enum Sezione { Nessuna = 0, Sezione1 = 1, Sezione2 = 2, Sezione3 = 3 };

    clsGlobSetup(db::Connection& generale, base::Ui& ui) : m_generale(generale), m_ui(ui) {}

    // The user's own record when it has the section filled, else record 0, else the first
    // record of the table.
    void Init(int idUtente = 0, int sezione = Nessuna);
    // The user's own record only.
    void InitU(int idUtente);

    // The current record; empty (no fields) when nothing was found.
    const QSqlRecord& GlobSetup() const { return m_record; }
    bool trovato() const { return !m_record.isEmpty(); }
    // `t15` of the current record (null or no record: empty text).
    QString TipoCedolino() const;

private:
    bool leggi(const QString& sql, const QVariantList& parametri = {});

    db::Connection& m_generale;
    base::Ui& m_ui;
    QSqlRecord m_record;
};

} // namespace shell
