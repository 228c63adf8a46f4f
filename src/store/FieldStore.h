#pragma once

#include "store/FieldRow.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace base {
class Ui;
}
namespace db {
class Connection;
class RowBatch;
} // namespace db

namespace store {

struct StoricoSelection {
    QString tipo;
    int modulo = 0;
    int bis = 0;
    bool noBis = false;
    Condition parametri;
    QString ordinamento;
};

// What MOD_770 (clsDati) and MOD_CU (clsDatiCU) share: one open set of rows, the writing of
// values with one row per key, deletion, maximum sheet numbers and the renumbering
// statements. Every public operation of the two classes traps its own database errors: it
// shows the standard report, remembers the error (lastError) and answers its default.
class FieldStore {
public:
    virtual ~FieldStore();

    // The rows of the set opened by Init; read again when rows were written since.
    const QList<FieldRow>& Recordset();

    // The database error of the last failing operation; cleared by clearError().
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool failed() const { return m_lastError.has_value(); }
    void clearError() { m_lastError.reset(); }

    // Rows are written at once, so there is nothing pending; kept for callers that save a
    // whole set at the end.
    void Update() {}

    // The previous year's set, from the historical database (read only).
    void InitStorico(const QString& annoMese, const QString& quadro, int erogante,
                     db::Connection& storico, const StoricoSelection& selection = {});

    // Moves every sheet (and row) of a quadro out of the way before a full renumbering.
    void Aumenta(const QString& quadro, int erogante, const QString& tipo = {},
                 bool aumentaBis = false);
    // Gives sheet oldNum (row oldBis) the number newNum (row newBis); with aggiornaCampo the
    // row digits of the field code follow the new row.
    void Rinumera(const QString& quadro, int erogante, int oldNum, int newNum,
                  const QString& tipo = {}, int oldBis = -1, int newBis = -1,
                  bool aggiornaCampo = false);

    // The parking offset of sheets and rows during a renumbering.
    static constexpr int kParcheggio = 10000;

protected:
    FieldStore(db::Connection& connection, base::Ui& ui, QString table, QString payeeColumn,
               QString className);

    // Runs `body`; a failure is reported under `procedure` and remembered.
    bool trap(const QString& procedure, const std::function<void()>& body);

    // The selector of a quadro: "LD" is the whole employee-income family (first letter D).
    struct Piece {
        QString sql;
        QVariantList values;
    };
    Piece quadroSelector(const QString& quadro) const;

    void openSet(const QString& sql, const QVariantList& values, db::Connection& connection,
                 bool bySheetAndField = false);
    // The open set read in the table's key order and put in sheet and field order here: the
    // server then reads through its key instead of sorting, and rows alike in sheet and field
    // keep the key's order on either backend.
    void openSetBySheetAndField(const QString& sql, const QVariantList& values,
                                db::Connection& connection);
    bool writeValue(int erogante, int modulo, const FieldValue& value, bool onlyWhenNonBlank);
    int maxOf(const QString& sql, const QVariantList& values);
    QList<int> sheetList(const QString& sql, const QVariantList& values);
    void appendCondition(QString& sql, QVariantList& values, const Condition& condition) const;
    // The pieces shared by the reads of one quadro: quadro selector, year, Tipo, row, sheet.
    void appendSelection(QString& sql, QVariantList& values, const QString& quadro, int anno,
                         const QString& tipo, bool noBis, int bis, int modulo) const;
    // The delete of both tables; `payee` is the CFSI or CodFisc condition (none when empty).
    struct DeleteSpec {
        int modulo;
        QString campo;
        int bis;
        QString tipo;
        QString quadro;
        bool noBis;
        bool importa;
        QString payee;
    };
    void deleteRows(int erogante, const DeleteSpec& selection);
    // Rows were changed by a statement of the caller: the open set is read again when asked.
    void changed() {
        m_dirty = true;
        rowsMoved();
    }
    // A value was written through writeValue (after the checks that may skip it).
    virtual void valueWritten(int erogante, int modulo, const FieldValue& value) {
        Q_UNUSED(erogante);
        Q_UNUSED(modulo);
        Q_UNUSED(value);
    }
    // Rows were deleted or renumbered: what a subclass knows of them is out of date.
    virtual void rowsMoved() {}
    QString orderBy(const QString& ordinamento) const;

    db::Connection& m_connection;
    base::Ui& m_ui;
    const QString m_table;
    const QString m_payeeColumn;
    const QString m_className;

private:
    QString m_setSql;
    QVariantList m_setValues;
    db::Connection* m_setConnection = nullptr;
    bool m_setBySheetAndField = false;
    QList<FieldRow> m_rows;
    bool m_dirty = true;
    // The written values, sent a few hundred rows to a statement (see db::RowBatch).
    std::unique_ptr<db::RowBatch> m_written;
    std::optional<QString> m_lastError;
};

} // namespace store
