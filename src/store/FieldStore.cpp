/*
 * Shared store behind the MOD_CU and MOD_770 field tables, parameterised by table name, payee
 * column and class name. A read opens a set by remembering its SQL, values and connection, and
 * `Recordset` runs it lazily, caching the rows until `m_dirty` is set again by writes, deletes,
 * renumbering or a new set. Writes go through a lazily created `RowBatch` that keeps one row per
 * key. Deletes and renumberings run as direct statements and then call `rowsMoved` so subclasses
 * can drop what they know. Public operations run inside `trap`, which turns an exception into a
 * report plus `lastError`.
 */
#include "store/FieldStore.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/RowBatch.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace store {

// With `kAnnoPrecedente` 2016 this yields "201640".
QString annoMesePrecedente() {
    return QString::number(kAnnoPrecedente) + QStringLiteral("40");
}

FieldStore::FieldStore(db::Connection& connection, base::Ui& ui, QString table, QString payeeColumn,
                       QString className)
    : m_connection(connection), m_ui(ui), m_table(std::move(table)),
      m_payeeColumn(std::move(payeeColumn)), m_className(std::move(className)) {}

FieldStore::~FieldStore() = default;

// Returns false only when `body` throws a `std::exception`. A later success does not clear
// `m_lastError`; only `clearError` does.
bool FieldStore::trap(const QString& procedure, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        m_lastError = QString::fromUtf8(error.what());
        base::reportError(m_ui, error, procedure, base::ModuleKind::ModuloDiClasse, m_className);
        return false;
    }
}

FieldStore::Piece FieldStore::quadroSelector(const QString& quadro) const {
    // The employee-income quadri are every field code beginning with D.
    const QString code = quadro.compare(QLatin1String("LD"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("D")
                             : quadro;
    // "LD" in any case becomes "D", so the selector covers every field code starting with D. Any
    // other quadro is used as the prefix exactly as given.
    const db::Dialect& d = m_connection.dialect();
    // The fragment and its bound values travel together so callers append both in the order of the
    // "?" they hold.
    return {d.startsWith(QStringLiteral("Campo"), code), d.prefixValues(code)};
}

void FieldStore::appendCondition(QString& sql, QVariantList& values,
                                 const Condition& condition) const {
    // Blank or whitespace-only SQL adds nothing. Otherwise it is parenthesised so an OR inside it
    // cannot widen the preceding AND terms.
    if (condition.isEmpty())
        return;
    sql += QStringLiteral(" AND (") + condition.sql + QStringLiteral(")");
    values += condition.values;
}

void FieldStore::appendSelection(QString& sql, QVariantList& values, const QString& quadro,
                                 int anno, const QString& tipo, bool noBis, int bis,
                                 int modulo) const {
    // Values are appended in placeholder order: quadro values, year, Tipo, then Bis and Modulo.
    // `noBis`, or `modulo` of 0 or less, leaves that column unrestricted. Tipo is always compared,
    // so an empty `tipo` matches only rows whose Tipo is '' and not null ones.
    if (!quadro.isEmpty()) {
        Piece piece = quadroSelector(quadro);
        sql += QStringLiteral(" AND ") + piece.sql;
        values += piece.values;
    }
    sql += QStringLiteral(" AND Anno = ? AND Tipo = ?");
    values << anno << tipo;
    if (!noBis) {
        sql += QStringLiteral(" AND Bis = ?");
        values << bis;
    }
    if (modulo > 0) {
        sql += QStringLiteral(" AND Modulo = ?");
        values << modulo;
    }
}

// Always limited to `kAnno` and the agent, and Tipo is always compared. Each other member narrows
// the delete only when set: `modulo` above 0, `noBis` false, non-empty text, `importa` true. For
// example, `modulo` 0, `noBis` true, empty `campo`/`payee`/`quadro` and `importa` false delete
// every row of the agent's year with that Tipo.
void FieldStore::deleteRows(int erogante, const DeleteSpec& s) {
    QString sql = QStringLiteral("DELETE FROM ") + m_table +
                  QStringLiteral(" WHERE Anno = ? AND CodErogante = ?");
    QVariantList values{kAnno, erogante};
    if (s.modulo > 0) {
        sql += QStringLiteral(" AND Modulo = ?");
        values << s.modulo;
    }
    if (!s.noBis) {
        sql += QStringLiteral(" AND Bis = ?");
        values << s.bis;
    }
    if (!s.campo.isEmpty()) {
        sql += QStringLiteral(" AND Campo = ?");
        values << s.campo;
    }
    if (!s.payee.isEmpty()) {
        sql += QStringLiteral(" AND ") + m_payeeColumn + QStringLiteral(" = ?");
        values << s.payee;
    }
    if (!s.quadro.isEmpty()) {
        Piece piece = quadroSelector(s.quadro);
        sql += QStringLiteral(" AND ") + piece.sql;
        values += piece.values;
    }
    if (s.importa)
        sql += QStringLiteral(" AND Importa = 1");
    sql += QStringLiteral(" AND Tipo = ?");
    values << s.tipo;
    m_connection.execute(sql, values);
    m_dirty = true;
    rowsMoved();
}

// The text is pasted into SQL and cannot be bound, so only one bare identifier passes. Anything
// else throws `AppError` 5, which the surrounding `trap` reports. The leading comma lets it follow
// an existing ORDER BY column: "Campo" becomes ", Campo ASC".
QString FieldStore::orderBy(const QString& ordinamento) const {
    // Only column names may follow ORDER BY.
    static const QRegularExpression columns(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    if (ordinamento.trimmed().isEmpty())
        return {};
    if (!columns.match(ordinamento).hasMatch())
        throw base::AppError(5, QStringLiteral("Ordinamento non valido"));
    return QStringLiteral(", ") + ordinamento.trimmed() + QStringLiteral(" ASC");
}

void FieldStore::openSetBySheetAndField(const QString& sql, const QVariantList& values,
                                        db::Connection& connection) {
    // The SQL orders by the table key (payee, Modulo, Bis, Campo). `Recordset` then re-sorts by
    // sheet and field.
    openSet(sql + QStringLiteral(" ORDER BY ") + m_payeeColumn +
                QStringLiteral(", Modulo, Bis, Campo"),
            values, connection, true);
}

// Remembers the query for later re-reads. Clearing `m_rows` and calling `Recordset` reads the set
// at once. If that read fails, the list stays empty and `m_dirty` stays true, so the next
// `Recordset` call tries again.
void FieldStore::openSet(const QString& sql, const QVariantList& values, db::Connection& connection,
                         bool bySheetAndField) {
    m_setBySheetAndField = bySheetAndField;
    m_setSql = sql;
    m_setValues = values;
    m_setConnection = &connection;
    m_dirty = true;
    m_rows.clear();
    Recordset();
}

const QList<FieldRow>& FieldStore::Recordset() {
    // Before any set is opened this returns the empty list without touching a database.
    if (!m_dirty || !m_setConnection)
        return m_rows;
    trap(QStringLiteral("Recordset"), [&] {
        QList<FieldRow> rows;
        const db::Connection::CachedQuery read =
            m_setConnection->queryCached(m_setSql, m_setValues);
        QSqlQuery& q = *read;
        const QSqlRecord record = q.record();
        // Indexes are looked up once by name because `SELECT *` gives the table's own column
        // order. Note is read only when the set has that column.
        const int iAnno = record.indexOf(QStringLiteral("Anno"));
        const int iErogante = record.indexOf(QStringLiteral("CodErogante"));
        const int iPayee = record.indexOf(m_payeeColumn);
        const int iModulo = record.indexOf(QStringLiteral("Modulo"));
        const int iBis = record.indexOf(QStringLiteral("Bis"));
        const int iTipo = record.indexOf(QStringLiteral("Tipo"));
        const int iCampo = record.indexOf(QStringLiteral("Campo"));
        const int iValore = record.indexOf(QStringLiteral("Valore"));
        const int iDipendente = record.indexOf(QStringLiteral("CodDipendente"));
        const int iImporta = record.indexOf(QStringLiteral("Importa"));
        const int iNote = record.indexOf(QStringLiteral("Note"));
        while (q.next()) {
            FieldRow row;
            row.anno = q.value(iAnno).toInt();
            row.codErogante = q.value(iErogante).toInt();
            row.payee = db::nzText(q.value(iPayee));
            row.modulo = q.value(iModulo).toInt();
            row.bis = q.value(iBis).toInt();
            // Records nullness before `nzText` turns null into empty text, so callers can still
            // tell a null Tipo from ''.
            row.tipoIsNull = q.value(iTipo).isNull();
            row.tipo = db::nzText(q.value(iTipo));
            row.campo = db::nzText(q.value(iCampo));
            row.valore = db::nzText(q.value(iValore));
            row.codDipendente = int(db::nzInt(q.value(iDipendente)));
            row.importa = db::nzInt(q.value(iImporta)) != 0;
            if (iNote >= 0)
                row.note = db::nzText(q.value(iNote));
            rows << row;
        }
        // `stable_sort` keeps the SQL key order among rows with the same Modulo and Campo; for
        // example, two payees' rows for the same sheet and field stay in payee order.
        if (m_setBySheetAndField)
            std::stable_sort(rows.begin(), rows.end(), [](const FieldRow& a, const FieldRow& b) {
                return a.modulo != b.modulo ? a.modulo < b.modulo : a.campo < b.campo;
            });
        // Rows are replaced and marked clean only after the whole read succeeds.
        m_rows = std::move(rows);
        m_dirty = false;
    });
    return m_rows;
}

void FieldStore::InitStorico(const QString& annoMese, const QString& quadro, int erogante,
                             db::Connection& storico, const StoricoSelection& s) {
    trap(QStringLiteral("InitStorico"), [&] {
        // Reads from the historical database with year `kAnnoPrecedente` rather than `kAnno`. The
        // order is Modulo, then the optional column, and this set is not re-sorted by sheet and
        // field.
        QString sql = QStringLiteral("SELECT * FROM ") +
                      storico.table(db::names::Storico, m_table) +
                      QStringLiteral(" WHERE CodErogante = ? AND AnnoMese = ?");
        QVariantList values{erogante, annoMese};
        appendSelection(sql, values, quadro, kAnnoPrecedente, s.tipo, s.noBis, s.bis, s.modulo);
        appendCondition(sql, values, s.parametri);
        sql += QStringLiteral(" ORDER BY Modulo ASC") + orderBy(s.ordinamento);
        openSet(sql, values, storico);
    });
}

bool FieldStore::writeValue(int erogante, int modulo, const FieldValue& v, bool onlyWhenNonBlank) {
    // A skipped value still returns true. With `onlyWhenNonBlank`, a value needs a field code and
    // a value that is not only spaces, unless `forzaCreazione` is set; otherwise only the field
    // code is needed. For example, campo "X" with valore "  " is skipped.
    if (onlyWhenNonBlank) {
        if (!((!v.campo.isEmpty() && !v.valore.trimmed().isEmpty()) || v.forzaCreazione))
            return true;
    } else if (v.campo.isEmpty()) {
        return true;
    }
    const bool cu = m_table == QLatin1String("MOD_CU");
    // The batch is built on the first write with a fixed column list. Note is included only for
    // MOD_CU, so the values below must add it under the same condition.
    if (!m_written) {
        QStringList columns{QStringLiteral("Anno"),
                            QStringLiteral("CodErogante"),
                            m_payeeColumn,
                            QStringLiteral("Modulo"),
                            QStringLiteral("Bis"),
                            QStringLiteral("Tipo"),
                            QStringLiteral("Campo"),
                            QStringLiteral("Valore"),
                            QStringLiteral("CodDipendente"),
                            QStringLiteral("Importa")};
        if (cu)
            columns << QStringLiteral("Note");
        // One row per key: a value written by an import never replaces one typed by the user;
        // any other value replaces the old one.
        const QString upsert =
            QStringLiteral(" ON CONFLICT (Anno, CodErogante, ") + m_payeeColumn +
            QStringLiteral(", Modulo, Bis, Campo, Tipo) DO UPDATE SET Valore = excluded.Valore, "
                           "CodDipendente = excluded.CodDipendente, Importa = excluded.Importa") +
            (cu ? QStringLiteral(", Note = excluded.Note") : QString()) +
            QStringLiteral(" WHERE NOT (excluded.Importa = 1 AND ") + m_table +
            QStringLiteral(".Importa = 0)");
        // This is the 0-based position of Importa in `columns`. The lambda mirrors the upsert's
        // WHERE for rows meeting within one batch: an imported value does not replace one typed by
        // the user.
        constexpr int kImporta = 9;
        m_written = std::make_unique<db::RowBatch>(
            m_connection, m_table, columns, upsert, QList<int>{0, 1, 2, 3, 4, 6, 5},
            [](const QVariantList& held, const QVariantList& incoming) {
                return !(incoming[kImporta].toInt() == 1 && held[kImporta].toInt() == 0);
            });
    }
    // Empty `valore` and `note` are stored as null, as is a `codDipendente` of 0. Importa is
    // stored as 1 or 0 to match the `Importa = 1` tests elsewhere.
    QVariantList values{kAnno,
                        erogante,
                        v.payee,
                        modulo,
                        v.bis,
                        v.tipo,
                        v.campo,
                        v.valore.isEmpty() ? QVariant() : QVariant(v.valore),
                        v.codDipendente != 0 ? QVariant(v.codDipendente) : QVariant(),
                        v.importa ? 1 : 0};
    if (cu)
        values << (v.note.isEmpty() ? QVariant() : QVariant(v.note));
    m_written->add(std::move(values));
    // The next `Recordset` reads again. `valueWritten` is reached only by values that passed the
    // checks above.
    m_dirty = true;
    valueWritten(erogante, modulo, v);
    return true;
}

int FieldStore::maxOf(const QString& sql, const QVariantList& values) {
    // A null result or no row gives 0 through `nzInt`.
    return int(db::nzInt(m_connection.scalarCached(sql, values)));
}

QList<int> FieldStore::sheetList(const QString& sql, const QVariantList& values) {
    QList<int> sheets;
    QSqlQuery q = m_connection.query(sql, values);
    while (q.next())
        sheets << q.value(0).toInt();
    return sheets;
}

void FieldStore::Aumenta(const QString& quadro, int erogante, const QString& tipo,
                         bool aumentaBis) {
    trap(QStringLiteral("Aumenta"), [&] {
        // Adds `kParcheggio` to every sheet (and row, with `aumentaBis`) of the quadro for this
        // agent, `kAnno` and Tipo. Later `Rinumera` calls can then give small numbers without
        // meeting a row not yet renumbered; for example, sheet 3 becomes 10003.
        QString sql = QStringLiteral("UPDATE ") + m_table +
                      QStringLiteral(" SET Modulo = (Modulo + %1)").arg(kParcheggio);
        if (aumentaBis)
            sql += QStringLiteral(", Bis = (Bis + %1)").arg(kParcheggio);
        Piece piece = quadroSelector(quadro);
        sql += QStringLiteral(" WHERE CodErogante = ? AND ") + piece.sql +
               QStringLiteral(" AND Anno = ? AND Tipo = ?");
        QVariantList values{erogante};
        values += piece.values;
        values << kAnno << tipo;
        m_connection.execute(sql, values);
        m_dirty = true;
        rowsMoved();
    });
}

void FieldStore::Rinumera(const QString& quadro, int erogante, int oldNum, int newNum,
                          const QString& tipo, int oldBis, int newBis, bool aggiornaCampo) {
    trap(QStringLiteral("Rinumera"), [&] {
        // Bis is moved and matched only when both row numbers are 0 or above; the defaults of -1
        // leave Bis alone.
        const bool righe = oldBis >= 0 && newBis >= 0;
        const db::Dialect& d = m_connection.dialect();
        QString sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET Modulo = ?");
        QVariantList values{newNum};
        if (righe) {
            sql += QStringLiteral(", Bis = ?");
            values << newBis;
        }
        if (aggiornaCampo) {
            // Keeps the first two characters and everything from position 6, and puts `newBis`
            // padded to three digits between them: 7 binds "007".
            sql += QStringLiteral(", Campo = ") +
                   d.concat({d.left(QStringLiteral("Campo"), 2), QStringLiteral("?"),
                             d.substringFrom(QStringLiteral("Campo"), 6)});
            values << QStringLiteral("%1").arg(newBis, 3, 10, QLatin1Char('0'));
        }
        Piece piece = quadroSelector(quadro);
        sql += QStringLiteral(" WHERE CodErogante = ? AND ") + piece.sql +
               QStringLiteral(" AND Modulo = ?");
        // Values follow the placeholder order: SET values first, then the agent, the quadro
        // values, `oldNum`, `oldBis` when used, the year and Tipo.
        values << erogante;
        values += piece.values;
        values << oldNum;
        if (righe) {
            sql += QStringLiteral(" AND Bis = ?");
            values << oldBis;
        }
        sql += QStringLiteral(" AND Anno = ? AND Tipo = ?");
        values << kAnno << tipo;
        m_connection.execute(sql, values);
        m_dirty = true;
        rowsMoved();
    });
}

} // namespace store
