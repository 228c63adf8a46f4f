/*
 * Reads one year's field formats from the general database, each joined with the alignment of its
 * input format, into a list with an index of upper-cased field codes that find searches. Init and
 * InitAnnoPrec differ only in the year and in the procedure name given to the error report. Both
 * go through load, which builds the new list and index aside and swaps them in only after the
 * whole query has been read. A failed read is reported, returns false and leaves the previous set
 * in place.
 */
#include "store/clsFormato.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "store/FieldRow.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace store {

clsFormato::clsFormato(db::Connection& general, base::Ui& ui) : m_general(general), m_ui(ui) {}

bool clsFormato::Init(const QString& quadro) {
    return load(kAnno, quadro, QStringLiteral("Init"));
}

bool clsFormato::InitAnnoPrec(const QString& quadro) {
    return load(kAnnoPrecedente, quadro, QStringLiteral("InitAnnoPrec"));
}

const FormatoCampo* clsFormato::find(const QString& campo) const {
    // Keys are stored upper-cased in load, so "st01" and "ST01" find the same entry. The index
    // holds a position in m_rows, which stays valid because load replaces both together.
    auto it = m_index.constFind(campo.toUpper());
    return it == m_index.constEnd() ? nullptr : &m_rows[*it];
}

bool clsFormato::load(int anno, const QString& quadro, const QString& procedure) {
    try {
        const QString t = m_general.table(db::names::Generale, QStringLiteral("MOD_770_T"));
        const QString f =
            m_general.table(db::names::Generale, QStringLiteral("MOD_TabellaFormato"));
        QString sql =
            QStringLiteral("SELECT T.Anno, T.Quadro, T.Campo, T.FormatoIn, T.FormatoOUT, "
                           "T.Dimensione, T.minimo, T.massimo, T.TMP, F.Allineamento FROM ") +
            t + QStringLiteral(" T INNER JOIN ") + f +
            QStringLiteral(" F ON T.FormatoIn = F.Formato WHERE T.Anno = ?");
        // The values follow the order of the ? placeholders: the year first, then the quadro when
        // one is appended below. An empty quadro reads every quadro of the year.
        QVariantList values{anno};
        if (!quadro.isEmpty()) {
            sql += QStringLiteral(" AND T.Quadro = ?");
            values << quadro;
        }
        QList<FormatoCampo> rows;
        QHash<QString, qsizetype> index;
        QSqlQuery q = m_general.query(sql, values);
        while (q.next()) {
            FormatoCampo row;
            row.anno = q.value(0).toInt();
            row.quadro = db::nzText(q.value(1));
            row.campo = db::nzText(q.value(2));
            row.formatoIn = db::nzText(q.value(3));
            row.formatoOut = db::nzText(q.value(4));
            row.dimensione = int(db::nzInt(q.value(5)));
            // The null flag is taken before nzText turns the value into text, so an absent bound
            // can be told from an empty one.
            row.minimoIsNull = q.value(6).isNull();
            row.minimo = db::nzText(q.value(6));
            row.massimoIsNull = q.value(7).isNull();
            row.massimo = db::nzText(q.value(7));
            row.tmp = int(db::nzInt(q.value(8)));
            row.allineamento = q.value(9).isNull() ? QStringLiteral("S") : q.value(9).toString();
            // A lookup searches from the start of the set: the first entry of a code wins.
            if (!index.contains(row.campo.toUpper()))
                index.insert(row.campo.toUpper(), rows.size());
            rows << row;
        }
        m_rows = std::move(rows);
        m_index = std::move(index);
        return true;
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, procedure, base::ModuleKind::ModuloDiClasse,
                          QStringLiteral("clsFormato"));
        return false;
    }
}

} // namespace store
