#pragma once

#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace shell {

// Key/value settings of the suite in `A_TBConf` of the general database. User id 0 means the
// setting of every user.
class clsConfigurazioni {
public:
    clsConfigurazioni(db::Connection& generale, base::Ui& ui) : m_generale(generale), m_ui(ui) {}

    // The value of `chiave` (restricted to the user when the id is above 0); `predefinito`
    // when there is no row, empty text when the value is null.
    QString GetValore(const QString& chiave, int idUtente = 0, const QString& predefinito = {});
    // Replaces the key's rows (of the user when the id is above 0) with one row, in one
    // transaction; true once written.
    bool SetValore(const QString& chiave, const QString& valore, int idUtente = 0);
    // The value as a whole number; 0 when missing or null.
    int ValoreNum(const QString& chiave);

private:
    db::Connection& m_generale;
    base::Ui& m_ui;
};

} // namespace shell
