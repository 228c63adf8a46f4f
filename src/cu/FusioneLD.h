#pragma once

#include "store/FieldRow.h"

#include <QString>
#include <QStringList>

namespace base {
class Ui;
}
namespace db {
class Connection;
}
namespace store {
class clsDatiCU;
class clsFormato;
} // namespace store

namespace cu {

// Merges the employee-income sheets of a payee into sheet 1: a field missing there moves
// over; a field on both sheets is combined by its output format (amounts add up, ticks stay
// ticked, texts and dates follow the rules of each field).
class FusioneLD {
public:
    FusioneLD(db::Connection& working, base::Ui& ui, store::clsDatiCU& store);

    // The whole merge is one transaction. True when it ran without errors.
    bool FondiCULD(int erogante, const QStringList& codiciFiscali, bool tutti);

    // The merged value of one field, from its output format code and the two values.
    static QString fondi(const QString& campo, const QString& formatoOut, const QString& primo,
                         const QString& altro);

private:
    void fondiPercipiente(int erogante, const QString& codFisc, const store::clsFormato& formati);
    void scrivi(int erogante, const store::FieldRow& riga, const QString& valore,
                const QString& note);

    db::Connection& m_working;
    base::Ui& m_ui;
    store::clsDatiCU& m_store;
};

} // namespace cu
