#pragma once

#include "db/RowBatch.h"
#include "print/RigaStampa.h"
#include "store/FieldRow.h"

#include <QList>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace print {

// The print buffer W_TmpStampa of the general database. Every statement is limited to the
// session user, so several users print at once without seeing each other's rows. Each public
// operation traps its own database errors with the standard report and answers false.
class clsStampeTemporanee {
public:
    clsStampeTemporanee(db::Connection& general, base::Ui& ui, int idUtente);

    // Starts a new row of the user; arguments of 0 stay empty. The caller fills the values
    // of the returned row and calls Update.
    RigaStampa& Addnew(int erogante = 0, int percipiente = 0, int modello = 0, int quadro = 0,
                       int pagina = 0);
    // Writes the row started by Addnew. Inside a transaction of the general database the rows
    // go to a server together (see db::RowBatch): an error in writing them surfaces at the
    // commit, or at the next statement on the buffer.
    bool Update();

    // Removes the user's rows, of one kind when `modello` is not 0, and only those matching
    // `parametri` when given (SQL of the calling code with bound values).
    bool Delete(int modello = 0, const store::Condition& parametri = {});

    // Replaces the current set with the user's rows of a kind (of one section when `sezione`
    // is 0 or more), ordered by `ordinamento`: buffer column names, each optionally followed
    // by ASC or DESC, separated by commas.
    bool Riordina(int modello, const QString& ordinamento, int sezione = -1);

    // The user's rows of a kind in the order they print, for the report runner: a form's
    // sheet by sheet and page by page, a list's line by line (n01); with a payer (and payee)
    // code only theirs.
    bool Carica(int modello, int erogante = 0, int percipiente = 0, bool elenco = false);

    const QList<RigaStampa>& Recordset() const { return m_righe; }
    int idUtente() const { return m_idUtente; }

private:
    bool trap(const QString& procedure, const std::function<void()>& body);
    void leggi(const QString& sql, const QVariantList& values);

    db::Connection& m_general;
    base::Ui& m_ui;
    const int m_idUtente;
    RigaStampa m_corrente;
    QList<RigaStampa> m_righe;
    // The rows written, a batch for each list of value columns.
    db::RowBatches m_scritte;
};

} // namespace print
