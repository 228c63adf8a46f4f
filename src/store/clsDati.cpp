/*
 * Reads, counts and writes the field rows of table MOD_770 for one withholding agent
 * (CodErogante), filtered by Anno = kAnno. Each statement is built as SQL text alongside a list of
 * bound values, and the values must be appended in the same order as their placeholders.
 * Selections and maxima use FieldStore helpers such as quadroSelector, appendCondition, openSet,
 * maxOf and sheetList, writes go through writeValue, and deletes go through deleteRows. Every
 * method except cfsiFrontespizio runs its body inside trap under its own name. The ST and SV
 * maxima can restrict rows to the frontispiece fiscal code through a subquery, and AddnewRecB
 * keeps one clsFormato loaded per format key.
 */
#include "store/clsDati.h"

#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "store/clsFormato.h"

namespace store {

namespace {
// The frontispiece rows of the 770 carry this Tipo; every reader of them uses it.
const QString kTipoFrontespizio = QStringLiteral("O");
} // namespace

// m_general may be null; AddnewRecB then finds no format and judges every value only by whether it
// is blank.
clsDati::clsDati(db::Connection& working, base::Ui& ui, db::Connection* general)
    : FieldStore(working, ui, QStringLiteral("MOD_770"), QStringLiteral("CFSI"),
                 QStringLiteral("clsDati")),
      m_general(general) {}

clsDati::~clsDati() = default;

// The first value binds CodErogante; appendSelection's values, then cfsi, then the caller's
// parametri follow, in the same order as their SQL fragments. Rows come sorted by Modulo first,
// then by the caller's ordinamento.
void clsDati::Init(const QString& quadro, int erogante, const Selection770& s) {
    trap(QStringLiteral("Init"), [&] {
        QString sql = QStringLiteral("SELECT * FROM MOD_770 WHERE CodErogante = ?");
        QVariantList values{erogante};
        appendSelection(sql, values, quadro, kAnno, s.tipo, s.noBis, s.bis, s.modulo);
        // An empty cfsi adds no CFSI filter, so the rows of every fiscal code are opened.
        if (!s.cfsi.isEmpty()) {
            sql += QStringLiteral(" AND CFSI = ?");
            values << s.cfsi;
        }
        appendCondition(sql, values, s.parametri);
        sql += QStringLiteral(" ORDER BY Modulo ASC") + orderBy(s.ordinamento);
        openSet(sql, values, m_connection);
    });
}

// Selects two kinds of rows in one set: those whose Tipo equals the first bound Tipo, and the
// frontispiece rows (kTipoFrontespizio) whose Campo begins with "BA". The dialect supplies the
// left-of-string function.
void clsDati::InitDichiarazione(int erogante) {
    trap(QStringLiteral("Init"), [&] {
        openSetBySheetAndField(
            QStringLiteral("SELECT * FROM MOD_770 WHERE Anno = ? AND CodErogante = ? AND "
                           "(Tipo = ? OR (Tipo = ? AND ") +
                m_connection.dialect().left(QStringLiteral("Campo"), 2) +
                QStringLiteral(" = 'BA'))"),
            {kAnno, erogante, QString(), kTipoFrontespizio}, m_connection);
    });
}

QList<int> clsDati::ListaFogli(const QString& quadro, int erogante, const QString& tipo,
                               bool noBis) {
    // Stays empty if trap stops the body before sheetList answers.
    QList<int> sheets;
    trap(QStringLiteral("ListaFogli"), [&] {
        Piece piece = quadroSelector(quadro);
        QString sql = QStringLiteral("SELECT DISTINCT Modulo FROM MOD_770 WHERE ") + piece.sql +
                      QStringLiteral(" AND CodErogante = ? AND Anno = ?");
        QVariantList values = piece.values;
        values << erogante << kAnno;
        // With noBis false only rows with Bis = 0 count; true admits the bis rows as well.
        if (!noBis)
            sql += QStringLiteral(" AND Bis = 0");
        // NULL Tipo is read as '', so rows without a Tipo match an empty tipo argument.
        sql += QStringLiteral(" AND ") +
               m_connection.dialect().isNull(QStringLiteral("Tipo"), QStringLiteral("''")) +
               QStringLiteral(" = ? ORDER BY Modulo");
        values << tipo;
        sheets = sheetList(sql, values);
    });
    return sheets;
}

// Unlike ListaFogli, Tipo is compared directly here, so rows whose Tipo is NULL are not counted.
int clsDati::MaxFoglio(const QString& quadro, int erogante, const QString& tipo, bool noBis,
                       const Condition& parametri) {
    // Stays 0 if trap stops the body before maxOf answers.
    int result = 0;
    trap(QStringLiteral("MaxFoglio"), [&] {
        Piece piece = quadroSelector(quadro);
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM MOD_770 WHERE ") + piece.sql +
                      QStringLiteral(" AND CodErogante = ? AND Anno = ? AND Tipo = ?");
        QVariantList values = piece.values;
        values << erogante << kAnno << tipo;
        if (!noBis)
            sql += QStringLiteral(" AND Bis = 0");
        appendCondition(sql, values, parametri);
        result = maxOf(sql, values);
    });
    return result;
}

int clsDati::MaxFoglioLD(int erogante, const QString& tipo, bool noBis, const QString& cfsi) {
    int result = 0;
    trap(QStringLiteral("MaxFoglioLD"), [&] {
        // The employee-income family is every Campo beginning with "D", chosen by its first letter
        // rather than through quadroSelector.
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM MOD_770 WHERE ") +
                      m_connection.dialect().left(QStringLiteral("Campo"), 1) +
                      QStringLiteral(" = 'D' AND CodErogante = ? AND Anno = ? AND Tipo = ?");
        QVariantList values{erogante, kAnno, tipo};
        if (!noBis)
            sql += QStringLiteral(" AND Bis = 0");
        // An empty cfsi counts the sheets of every fiscal code.
        if (!cfsi.isEmpty()) {
            sql += QStringLiteral(" AND CFSI = ?");
            values << cfsi;
        }
        result = maxOf(sql, values);
    });
    return result;
}

int clsDati::MaxFoglioAnnoPrec(const QString& quadro, int erogante, db::Connection& storico,
                               const QString& tipo, bool noBis, const Condition& parametri) {
    int result = 0;
    trap(QStringLiteral("MaxFoglioAnnoPrec"), [&] {
        Piece piece = quadroSelector(quadro);
        // Counts on the storico connection, in its copy of MOD_770 for the previous AnnoMese and
        // Anno kAnnoPrecedente. The piece's SQL sits after AnnoMese, so its values go between
        // annoMesePrecedente() and kAnnoPrecedente.
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM ") +
                      storico.table(db::names::Storico, QStringLiteral("MOD_770")) +
                      QStringLiteral(" WHERE CodErogante = ? AND AnnoMese = ? AND ") + piece.sql +
                      QStringLiteral(" AND Anno = ? AND Tipo = ?");
        QVariantList values{erogante, annoMesePrecedente()};
        values += piece.values;
        values << kAnnoPrecedente << tipo;
        if (!noBis)
            sql += QStringLiteral(" AND Bis = 0");
        appendCondition(sql, values, parametri);
        // The scalar is read with storico.scalar because this table lives on that connection, not
        // on the store's own.
        result = int(db::nzInt(storico.scalar(sql, values)));
    });
    return result;
}

namespace {

// The frontispiece's fiscal code of an agent; the first sheet's if several have one.
const QString kLeggiCfsiFrontespizio =
    QStringLiteral("SELECT Valore FROM MOD_770 WHERE CodErogante = ? AND Anno = ? AND "
                   "Campo = 'BA001200' AND Tipo = ? ORDER BY Modulo, Bis LIMIT 1");

// The rows of the frontispiece's fiscal code ('' when it has none), read in the statement
// itself: a read of its own is one more round trip on a server.
Condition righeDelFrontespizio(const db::Dialect& d, int erogante) {
    // Appends " AND isNull(CFSI,'') = isNull((subquery),'')". Rows with no CFSI therefore match
    // when the frontispiece has no fiscal code. The three values bind the subquery's placeholders
    // and must be appended where this fragment lands.
    return {QStringLiteral(" AND ") + d.isNull(QStringLiteral("CFSI"), QStringLiteral("''")) +
                QStringLiteral(" = ") +
                d.isNull(QLatin1Char('(') + kLeggiCfsiFrontespizio + QLatin1Char(')'),
                         QStringLiteral("''")),
            {erogante, kAnno, kTipoFrontespizio}};
}

} // namespace

// Unlike the other methods, this read is not wrapped in trap. When several sheets carry the field,
// the ORDER BY with LIMIT 1 returns the lowest Modulo, then the lowest Bis.
QString clsDati::cfsiFrontespizio(int erogante) {
    return db::nzText(
        m_connection.scalar(kLeggiCfsiFrontespizio, {erogante, kAnno, kTipoFrontespizio}));
}

int clsDati::MaxFoglioSTSV(const QString& quadro, int erogante, const Condition& parametri,
                           bool escludiCFSI) {
    int result = 0;
    trap(QStringLiteral("MaxFoglioSTSV"), [&] {
        const Piece piece = quadroSelector(quadro);
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM MOD_770 WHERE ") + piece.sql +
                      QStringLiteral(" AND CodErogante = ? AND Anno = ?");
        QVariantList values = piece.values;
        values << erogante << kAnno;
        // escludiCFSI true drops the frontispiece restriction, so the rows of every fiscal code
        // count.
        if (!escludiCFSI) {
            const Condition frontespizio = righeDelFrontespizio(m_connection.dialect(), erogante);
            sql += frontespizio.sql;
            values += frontespizio.values;
        }
        appendCondition(sql, values, parametri);
        result = maxOf(sql, values);
    });
    return result;
}

int clsDati::MaxRigaSTSV(const QString& quadro, int erogante, int modulo,
                         const Condition& parametri, bool escludiCFSI) {
    int result = 0;
    trap(QStringLiteral("MaxRigaSTSV"), [&] {
        const db::Dialect& d = m_connection.dialect();
        const Piece piece = quadroSelector(quadro);
        // The row number is the three characters of Campo starting at position 3, cast to an
        // integer. For a Campo like "ST012003", with positions counted from 1 as in SQL, that
        // gives "012", which is 12.
        QString sql = QStringLiteral("SELECT MAX(CAST(") +
                      d.substring(QStringLiteral("Campo"), 3, 3) +
                      QStringLiteral(" AS INTEGER)) AS M FROM MOD_770 WHERE ") + piece.sql +
                      QStringLiteral(" AND CodErogante = ? AND Anno = ? AND Modulo = ?");
        QVariantList values = piece.values;
        values << erogante << kAnno << modulo;
        if (!escludiCFSI) {
            const Condition frontespizio = righeDelFrontespizio(d, erogante);
            sql += frontespizio.sql;
            values += frontespizio.values;
        }
        appendCondition(sql, values, parametri);
        result = maxOf(sql, values);
    });
    return result;
}

// Returns trap's result, false when writeValue failed.
bool clsDati::Addnew(int erogante, int modulo, const FieldValue& value) {
    return trap(QStringLiteral("Addnew"), [&] { writeValue(erogante, modulo, value, true); });
}

bool clsDati::AddnewRecB(int erogante, const FieldValue& value) {
    return trap(QStringLiteral("AddnewRecB"), [&] {
        // Returning from the lambda writes nothing and does not count as a failure.
        if (value.campo.isEmpty())
            return;
        // The format key is "BA" followed by the value's tipo. The loaded clsFormato is rebuilt
        // only when that key changes or none is loaded yet.
        const QString key = QStringLiteral("BA") + value.tipo;
        if (m_general && (!m_formato || m_formatoKey != key)) {
            m_formato = std::make_unique<clsFormato>(*m_general, m_ui);
            m_formato->Init(key);
            m_formatoKey = key;
        }
        const FormatoCampo* formato = m_formato ? m_formato->find(value.campo) : nullptr;
        // NU and CN values are parsed as Italian numbers and rounded half-to-even to 0 decimals.
        // "0,4" and "0,5" both round to 0 and are skipped, while "1,5" rounds to 2 and is written.
        // An unparseable value is skipped too.
        if (formato && (formato->formatoOut == QLatin1String("NU") ||
                        formato->formatoOut == QLatin1String("CN"))) {
            // A whole-number field holding zero (or no number at all) is absent.
            std::optional<base::Importo> number = base::parseItalianNumber(value.valore);
            if (!number || number->rounded(0, base::Rounding::HalfToEven).isZero())
                return;
        } else if (value.valore.trimmed().isEmpty()) {
            return;
        }
        // The row is always written to sheet 1 with Bis 0 and without forced creation, whatever
        // the caller passed.
        FieldValue row = value;
        row.bis = 0;
        row.forzaCreazione = false;
        writeValue(erogante, 1, row, false);
    });
}

int clsDati::NuovoFoglio(int erogante, int modulo, const FieldValue& value) {
    trap(QStringLiteral("NuovoFoglio"), [&] { writeValue(erogante, modulo, value, false); });
    // Returns 1 whatever trap reports.
    return 1;
}

void clsDati::Delete(int erogante, const DeleteSelection770& s) {
    trap(QStringLiteral("Delete"), [&] {
        // The braced list is positional, so its order must match the parameters that deleteRows
        // takes.
        deleteRows(erogante,
                   {s.modulo, s.campo, s.bis, s.tipo, s.quadro, s.noBis, s.importa, s.cfsi});
    });
}

void clsDati::DeleteSTSV(int erogante, bool importa, const QString& tipo, const QString& quadro,
                         bool noImporta, const Condition& parametri) {
    trap(QStringLiteral("DeleteSTSV"), [&] {
        // Deletes the rows of the quadro chosen by the first two characters of Campo. An empty
        // tipo adds no Tipo filter.
        QString sql = QStringLiteral("DELETE FROM MOD_770 WHERE Anno = ? AND CodErogante = ?");
        QVariantList values{kAnno, erogante};
        if (!noImporta) {
            // abs makes a stored -1 count the same as 1; noImporta true skips this filter.
            sql += QStringLiteral(" AND abs(Importa) = ?");
            values << (importa ? 1 : 0);
        }
        sql += QStringLiteral(" AND ") + m_connection.dialect().left(QStringLiteral("Campo"), 2) +
               QStringLiteral(" = ?");
        values << quadro;
        if (!tipo.isEmpty()) {
            sql += QStringLiteral(" AND Tipo = ?");
            values << tipo;
        }
        appendCondition(sql, values, parametri);
        m_connection.execute(sql, values);
    });
}

} // namespace store
