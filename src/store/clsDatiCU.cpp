/*
 * Keeps the CU certification rows of MOD_CU, whose sheets are read, counted and renumbered per
 * payee (CodFisc), always with Tipo "C" in the cached and renumbering paths. Statements are built
 * as SQL text with bound values through FieldStore helpers, and writes go through writeValue. Each
 * write reaches valueWritten, which keeps the optional m_fogli cache current, while rowsMoved
 * drops that cache. RicordaFogli fills the cache with one grouped query, so MaxFoglio, MaxFoglioLD
 * and PresenteDA answer from memory whenever ricorda accepts the agent and payee. The "LD" family
 * always excludes the register rows whose Campo begins with "DA".
 */
#include "store/clsDatiCU.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace store {

clsDatiCU::clsDatiCU(db::Connection& working, base::Ui& ui)
    : FieldStore(working, ui, QStringLiteral("MOD_CU"), QStringLiteral("CodFisc"),
                 QStringLiteral("clsDatiCU")) {}

void clsDatiCU::Init(const QString& quadro, int erogante, const SelectionCU& s) {
    trap(QStringLiteral("Init"), [&] {
        const db::Dialect& d = m_connection.dialect();
        QString sql = QStringLiteral("SELECT * FROM MOD_CU WHERE CodErogante = ?");
        QVariantList values{erogante};
        // An empty quadro adds no quadro filter, so every quadro of the agent is opened.
        if (!quadro.isEmpty()) {
            Piece piece = quadroSelector(quadro);
            sql += QStringLiteral(" AND ") + piece.sql;
            values += piece.values;
            if (quadro.compare(QLatin1String("LD"), Qt::CaseInsensitive) == 0)
                sql += QStringLiteral(" AND ") + d.left(QStringLiteral("Campo"), 2) +
                       QStringLiteral(" <> 'DA'");
        }
        sql += QStringLiteral(" AND Anno = ? AND Tipo = ?");
        values << kAnno << s.tipo;
        // A codDipendente or modulo of 0 and an empty codFisc add no filter.
        if (s.codDipendente > 0) {
            sql += QStringLiteral(" AND CodDipendente = ?");
            values << s.codDipendente;
        }
        if (s.modulo > 0) {
            sql += QStringLiteral(" AND Modulo = ?");
            values << s.modulo;
        }
        if (!s.codFisc.isEmpty()) {
            sql += QStringLiteral(" AND CodFisc = ?");
            values << s.codFisc;
        }
        appendCondition(sql, values, s.parametri);
        sql += QStringLiteral(" ORDER BY Modulo ASC") + orderBy(s.ordinamento);
        openSet(sql, values, m_connection);
    });
}

QList<int> clsDatiCU::ListaFogliCULD(const QString& cfDip, int erogante) {
    return ListaFogli(QStringLiteral("LD"), erogante, cfDip);
}

// Tipo is fixed to 'C', with NULL read as ''. cfDip is always bound, so only that payee's sheets
// are listed.
QList<int> clsDatiCU::ListaFogli(const QString& quadro, int erogante, const QString& cfDip) {
    QList<int> sheets;
    trap(QStringLiteral("ListaFogli"), [&] {
        const db::Dialect& d = m_connection.dialect();
        Piece piece = quadroSelector(quadro);
        QString sql = QStringLiteral("SELECT DISTINCT Modulo FROM MOD_CU WHERE ") + piece.sql;
        // As in Init and MaxFoglioLD, the payee register sheet is no employee-income sheet.
        if (quadro.compare(QLatin1String("LD"), Qt::CaseInsensitive) == 0)
            sql += QStringLiteral(" AND ") + d.left(QStringLiteral("Campo"), 2) +
                   QStringLiteral(" <> 'DA'");
        sql += QStringLiteral(" AND CodErogante = ? AND Anno = ? AND CodFisc = ? AND ") +
               d.isNull(QStringLiteral("Tipo"), QStringLiteral("''")) +
               QStringLiteral(" = 'C' ORDER BY Modulo");
        QVariantList values = piece.values;
        values << erogante << kAnno << cfDip;
        sheets = sheetList(sql, values);
    });
    return sheets;
}

QStringList clsDatiCU::ListaCodFisc(const QString& quadro, int erogante) {
    QStringList payees;
    trap(QStringLiteral("ListaCodFisc"), [&] {
        // A payee is listed when it has the head field of the quadro, quadro followed by "000000"
        // (so "AU" gives "AU000000"). For "LD", matched case-insensitively, the head field is
        // "DB000000"; any other quadro is used as given.
        const QString head = quadro.compare(QLatin1String("LD"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("DB000000")
                                 : quadro + QStringLiteral("000000");
        QSqlQuery q = m_connection.query(
            QStringLiteral(
                "SELECT DISTINCT CodFisc FROM MOD_CU WHERE Campo = ? AND CodErogante = ? "
                "AND Tipo = 'C' AND Anno = ? AND ") +
                m_connection.dialect().isNull(QStringLiteral("CodFisc"), QStringLiteral("''")) +
                QStringLiteral(" <> '' ORDER BY CodFisc"),
            {head, erogante, kAnno});
        // Rows with NULL or empty CodFisc were excluded in the WHERE clause.
        while (q.next())
            payees << q.value(0).toString();
    });
    return payees;
}

int clsDatiCU::MaxFoglio(const QString& quadro, int erogante, const QString& tipo,
                         const QString& codFisc) {
    // The cache answers only for Tipo "C", a given payee, quadro exactly "AU" (case-sensitive) and
    // a payee that ricorda accepts. QHash::value returns 0 for a payee without AU sheets, because
    // only non-zero maxima are stored.
    if (tipo == kTipoCU && !codFisc.isEmpty() && quadro == QLatin1String("AU") &&
        ricorda(erogante, codFisc))
        return m_fogli->ultimoAU.value(codFisc);
    int result = 0;
    trap(QStringLiteral("MaxFoglio"), [&] {
        Piece piece = quadroSelector(quadro);
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM MOD_CU WHERE ") + piece.sql +
                      QStringLiteral(" AND CodErogante = ? AND Anno = ? AND Tipo = ?");
        QVariantList values = piece.values;
        values << erogante << kAnno << tipo;
        if (!codFisc.isEmpty()) {
            sql += QStringLiteral(" AND CodFisc = ?");
            values << codFisc;
        }
        result = maxOf(sql, values);
    });
    return result;
}

int clsDatiCU::MaxFoglioLD(int erogante, const QString& tipo, const QString& codFisc) {
    // Same cache rule as MaxFoglio; a payee missing from ultimoLD reads as 0.
    if (tipo == kTipoCU && !codFisc.isEmpty() && ricorda(erogante, codFisc))
        return m_fogli->ultimoLD.value(codFisc);
    int result = 0;
    trap(QStringLiteral("MaxFoglioLD"), [&] {
        const db::Dialect& d = m_connection.dialect();
        QString sql = QStringLiteral("SELECT MAX(Modulo) AS M FROM MOD_CU WHERE ") +
                      d.left(QStringLiteral("Campo"), 1) + QStringLiteral(" = 'D' AND ") +
                      d.left(QStringLiteral("Campo"), 2) +
                      QStringLiteral(" <> 'DA' AND CodErogante = ? AND Anno = ? AND Tipo = ?");
        QVariantList values{erogante, kAnno, tipo};
        if (!codFisc.isEmpty()) {
            sql += QStringLiteral(" AND CodFisc = ?");
            values << codFisc;
        }
        result = maxOf(sql, values);
    });
    return result;
}

bool clsDatiCU::Addnew(int erogante, int modulo, const FieldValue& value) {
    return trap(QStringLiteral("Addnew"), [&] { writeValue(erogante, modulo, value, true); });
}

int clsDatiCU::NuovoFoglio(int erogante, int modulo, const FieldValue& value) {
    FieldValue row = value;
    // The note is cleared before writing, so sheet-head rows never carry one. Returns 1 whatever
    // trap reports.
    row.note.clear();
    trap(QStringLiteral("NuovoFoglio"), [&] { writeValue(erogante, modulo, row, false); });
    return 1;
}

void clsDatiCU::Delete(int erogante, const DeleteSelectionCU& s) {
    trap(QStringLiteral("Delete"), [&] {
        deleteRows(erogante,
                   {s.modulo, s.campo, s.bis, s.tipo, s.quadro, s.noBis, s.importa, s.codFisc});
    });
}

void clsDatiCU::DeleteCampi(int erogante, int modulo, const QString& codFisc,
                            const QStringList& campi) {
    // Bound values per statement, well under every backend's limit.
    constexpr qsizetype kGruppo = 400;
    trap(QStringLiteral("Delete"), [&] {
        // The field codes are split into statements of at most kGruppo codes; 1000 codes give
        // groups of 400, 400 and 200. An empty list runs no statement, but changed() is still
        // called.
        for (qsizetype i = 0; i < campi.size(); i += kGruppo) {
            const QStringList gruppo = campi.mid(i, kGruppo);
            QVariantList values{kAnno, erogante, modulo, kTipoCU};
            QString sql = QStringLiteral("DELETE FROM MOD_CU WHERE Anno = ? AND CodErogante = ? "
                                         "AND Modulo = ? AND Tipo = ?");
            // The agent's own quadri (frontispiece, CT) have no payee.
            if (!codFisc.isEmpty()) {
                sql += QStringLiteral(" AND CodFisc = ?");
                values << codFisc;
            }
            // The field codes follow the fixed values, matching the IN markers at the end of the
            // text.
            for (const QString& campo : gruppo)
                values << campo;
            m_connection.executeCached(sql + QStringLiteral(" AND Campo IN (") +
                                           db::markers(gruppo.size()) + QLatin1Char(')'),
                                       values);
        }
        changed();
    });
}

void clsDatiCU::AggiornaCampo(int erogante, int modulo, const QString& tipo, const QString& campo,
                              const QString& valore, const QString& codFisc, int codDipendente,
                              bool importa) {
    // Delete and Addnew each run in their own trap, so a failed delete does not stop the add, and
    // Addnew's result is dropped.
    DeleteSelectionCU old;
    old.modulo = modulo;
    old.campo = campo;
    old.bis = 0;
    old.tipo = tipo;
    old.codFisc = codFisc;
    Delete(erogante, old);
    FieldValue value;
    value.bis = 0;
    value.tipo = tipo;
    value.campo = campo;
    value.valore = valore;
    value.codDipendente = codDipendente;
    value.importa = importa;
    value.payee = codFisc;
    Addnew(erogante, modulo, value);
}

bool clsDatiCU::RinumeraRecordElimina(int erogante, const QString& quadro, int posizione,
                                      const QString& codFisc) {
    // Example with posizione 2, later sheets 3 and 4, and parking offset P: the first update moves
    // them to 3+P and 4+P. The second update moves every row above 2+P down by P+1, giving 2 and
    // 3. The sheet at posizione itself is not touched.
    return trap(QStringLiteral("RinumeraRecordElimina"), [&] {
        // The later sheets are parked above the parking offset and brought back one lower: a
        // single "Modulo - 1" could meet the key of the sheet below before that one moved.
        const QString condition = QStringLiteral(" AND CodErogante = ? AND Anno = ? AND ") +
                                  m_connection.dialect().left(QStringLiteral("Campo"), 2) +
                                  QStringLiteral(" = ? AND Tipo = 'C' AND CodFisc = ?");
        // posizione (or posizione + kParcheggio) is bound first, ahead of these four values,
        // matching "Modulo > ?" before the condition.
        const QVariantList values{erogante, kAnno, quadro, codFisc};
        m_connection.execute(
            QStringLiteral("UPDATE MOD_CU SET Modulo = Modulo + %1 WHERE Modulo > ?")
                    .arg(kParcheggio) +
                condition,
            QVariantList{posizione} + values);
        m_connection.execute(
            QStringLiteral("UPDATE MOD_CU SET Modulo = Modulo - %1 WHERE Modulo > ?")
                    .arg(kParcheggio + 1) +
                condition,
            QVariantList{posizione + kParcheggio} + values);
        changed();
    });
}

bool clsDatiCU::ricorda(int erogante, const QString& codFisc) const {
    // An empty percipienti means every payee of the agent was read; otherwise only the listed
    // payees are answered from memory.
    return m_fogli && m_fogli->erogante == erogante &&
           (m_fogli->percipienti.isEmpty() || m_fogli->percipienti.contains(codFisc));
}

void clsDatiCU::RicordaFogli(int erogante, const QStringList& soloPercipienti) {
    // Past this many payees a list of markers costs more than reading the agent's rows.
    constexpr qsizetype kPercipientiElencati = 500;
    // The cache is dropped first and set only at the end, so a failed read leaves no cache.
    m_fogli.reset();
    trap(QStringLiteral("RicordaFogli"), [&] {
        const db::Dialect& d = m_connection.dialect();
        Fogli fogli;
        fogli.erogante = erogante;
        const QString two = d.left(QStringLiteral("Campo"), 2);
        const QString one = d.left(QStringLiteral("Campo"), 1);
        QVariantList values{erogante, kAnno, kTipoCU};
        QString soloQuesti;
        // With no list, or more than kPercipientiElencati payees, every payee is read and
        // percipienti stays empty.
        if (!soloPercipienti.isEmpty() && soloPercipienti.size() <= kPercipientiElencati) {
            // The QSet removes duplicates, so the marker count and the bound codes come from the
            // same set.
            fogli.percipienti = QSet<QString>(soloPercipienti.begin(), soloPercipienti.end());
            for (const QString& codFisc : std::as_const(fogli.percipienti))
                values << codFisc;
            soloQuesti = QStringLiteral(" AND CodFisc IN (") +
                         db::markers(fogli.percipienti.size()) + QLatin1Char(')');
        }
        // One row per payee: whether it has DA000000, its highest Modulo among D rows that are not
        // DA, and its highest AU Modulo. Unrelated rows are excluded by the WHERE clause.
        QSqlQuery q = m_connection.queryWhole(
            QStringLiteral("SELECT CodFisc, MAX(CASE WHEN Campo = 'DA000000' THEN 1 ELSE 0 END), "
                           "MAX(CASE WHEN ") +
                one + QStringLiteral(" = 'D' AND ") + two +
                QStringLiteral(" <> 'DA' THEN Modulo ELSE 0 END), MAX(CASE WHEN ") + two +
                QStringLiteral(" = 'AU' THEN Modulo ELSE 0 END) FROM MOD_CU WHERE CodErogante = "
                               "? AND Anno = ? AND Tipo = ?") +
                soloQuesti + QStringLiteral(" AND (") + one + QStringLiteral(" = 'D' OR ") + two +
                QStringLiteral(" = 'AU') GROUP BY CodFisc"),
            values);
        while (q.next()) {
            const QString codFisc = db::nzText(q.value(0));
            if (q.value(1).toInt() != 0)
                fogli.registro.insert(codFisc);
            // Zero maxima are not stored; later lookups read a missing payee as 0 anyway.
            if (const int ultimo = q.value(2).toInt(); ultimo != 0)
                fogli.ultimoLD.insert(codFisc, ultimo);
            if (const int ultimo = q.value(3).toInt(); ultimo != 0)
                fogli.ultimoAU.insert(codFisc, ultimo);
        }
        m_fogli = std::move(fogli);
    });
}

bool clsDatiCU::PresenteDA(int erogante, const QString& codFisc) {
    // With no cache for this payee, Init opens the DA000000 rows, which replaces the store's
    // current record set.
    if (ricorda(erogante, codFisc))
        return m_fogli->registro.contains(codFisc);
    SelectionCU selection;
    selection.codFisc = codFisc;
    selection.parametri = {QStringLiteral("Campo = 'DA000000'"), {}};
    Init(QStringLiteral("DA"), erogante, selection);
    return !Recordset().isEmpty();
}

void clsDatiCU::valueWritten(int erogante, int modulo, const FieldValue& value) {
    // Only writes of Tipo "C" for the cached agent update the cache. Entries for payees outside
    // percipienti are kept, but ricorda never consults them.
    if (!m_fogli || m_fogli->erogante != erogante || value.tipo != kTipoCU)
        return;
    if (value.campo == QLatin1String("DA000000")) {
        m_fogli->registro.insert(value.payee);
    } else if (value.campo.startsWith(QLatin1String("AU"))) {
        // operator[] starts a missing payee at 0, and std::max keeps the highest sheet; writing AU
        // sheet 3 after sheet 5 leaves 5.
        int& ultimo = m_fogli->ultimoAU[value.payee];
        ultimo = std::max(ultimo, modulo);
    } else if (value.campo.startsWith(QLatin1Char('D')) &&
               !value.campo.startsWith(QLatin1String("DA"))) {
        int& ultimo = m_fogli->ultimoLD[value.payee];
        ultimo = std::max(ultimo, modulo);
    }
}

} // namespace store
