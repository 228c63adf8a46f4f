/*
 * Reads the F24 lines of one agent from a given database. leggi joins the F_F24Gen header with the
 * line table of the section on period and agent, and turns each record into a RigaF24. Null
 * amounts are read as empty, and a non-numeric amount raises error 13. The lines are then sorted
 * by period order, code and year. leggiComuniRaggruppate builds on leggi for the municipal lines:
 * it merges lines with positive withholdings into groups and sums their amounts.
 */
#include "q770/LettoreF24.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "db/Connection.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace q770 {

namespace {

// The run-time error number of a value of the wrong kind.
constexpr int kTypeMismatch = 13;

// A null column gives a default Importo. Text that is not a number throws, which aborts the whole
// read.
base::Importo importo(const QVariant& value, const char* colonna) {
    if (value.isNull())
        return {};
    std::optional<base::Importo> parsed = base::parseDatabaseNumber(value.toString());
    if (!parsed)
        throw base::AppError(kTypeMismatch, QStringLiteral("Importo non numerico nella colonna "
                                                           "%1 di una riga F24")
                                                .arg(QString::fromLatin1(colonna)));
    return *parsed;
}

QDate data(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    // Other values are read from their first ten characters as an ISO date. Text that does not
    // parse gives an invalid QDate.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The sort key is period order, then code, then year. The sort is stable, so lines with equal keys
// keep the query's order.
auto chiave(const RigaF24& r) {
    return std::make_tuple(r.ordinePeriodo(), r.cotr, r.anno);
}

// Erario, and any value the switch does not list, reads the treasury table.
QString tabella(LettoreF24::Sezione sezione) {
    switch (sezione) {
    case LettoreF24::Sezione::Regioni:
        return QStringLiteral("F_F24Regioni");
    case LettoreF24::Sezione::Comuni:
        return QStringLiteral("F_F24Comuni");
    case LettoreF24::Sezione::Erario:
        break;
    }
    return QStringLiteral("F_F24Erario");
}

} // namespace

QList<RigaF24> LettoreF24::leggi(const QString& database, Sezione sezione, int erogante,
                                 const QStringList& codici) {
    const bool regioni = sezione == Sezione::Regioni;
    // The Core column is selected only for the regional table, at index 11.
    QString sql = QStringLiteral("SELECT g.DaVe, l.PERI, l.Cotr, l.Anno, l.Rite, l.Imde, l.Imcr, "
                                 "l.Rest, l.Cred, l.Inte, l.Ravve") +
                  (regioni ? QStringLiteral(", l.Core") : QString()) + QStringLiteral(" FROM ") +
                  m_connection.table(database, QStringLiteral("F_F24Gen")) +
                  QStringLiteral(" g INNER JOIN ") +
                  m_connection.table(database, tabella(sezione)) +
                  QStringLiteral(" l ON g.PERI = l.PERI AND g.CodErogante = l.CodErogante "
                                 "WHERE g.CodErogante = ?");
    QVariantList values{erogante};
    // An empty code list means no filter. Each code gets its own placeholder; for example {"1713",
    // "1013"} adds "AND l.Cotr IN (?, ?)" with the values erogante, 1713, 1013.
    if (!codici.isEmpty()) {
        QStringList marks;
        for (const QString& codice : codici) {
            marks << QStringLiteral("?");
            values << codice;
        }
        sql += QStringLiteral(" AND l.Cotr IN (") + marks.join(QStringLiteral(", ")) +
               QLatin1Char(')');
    }
    QList<RigaF24> righe;
    QSqlQuery q = m_connection.queryWhole(sql, values);
    while (q.next()) {
        RigaF24 r;
        r.dave = data(q.value(0));
        r.peri = db::nzText(q.value(1)).trimmed();
        // A null code is read as "XXX" rather than as empty text.
        r.cotr = q.value(2).isNull() ? QStringLiteral("XXX") : q.value(2).toString().trimmed();
        r.anno = db::nzText(q.value(3));
        r.rite = importo(q.value(4), "Rite");
        r.imde = importo(q.value(5), "Imde");
        r.imcr = importo(q.value(6), "Imcr");
        r.rest = importo(q.value(7), "Rest");
        r.cred = importo(q.value(8), "Cred");
        r.inte = importo(q.value(9), "Inte");
        r.ravve = db::nzInt(q.value(10)) != 0;
        if (regioni)
            r.core = db::nzText(q.value(11));
        righe << r;
    }
    // Sorted here rather than by the server, so that the order never depends on a
    // backend's text collation.
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaF24& a, const RigaF24& b) { return chiave(a) < chiave(b); });
    return righe;
}

QList<RigaF24> LettoreF24::leggiComuniRaggruppate(const QString& database, int erogante) {
    QList<RigaF24> gruppi;
    QHash<QString, qsizetype> posizione; // group key -> index in gruppi
    for (const RigaF24& r : leggi(database, Sezione::Comuni, erogante)) {
        if (r.rite.sign() <= 0)
            continue; // only lines with withholdings make the groups
        // The key joins period, code, year, the late-payment flag and the ISO payment date with
        // the 0x1f separator, so the fields of two keys cannot run into each other.
        const QString chiaveGruppo =
            QStringList{r.peri, r.cotr, r.anno, r.ravve ? QStringLiteral("1") : QStringLiteral("0"),
                        r.dave.toString(Qt::ISODate)}
                .join(QChar(0x1f));
        const auto trovato = posizione.constFind(chiaveGruppo);
        if (trovato == posizione.constEnd()) {
            // The first line of a group is kept whole, with its date, flag and code; later lines
            // of the group only add their amounts to it.
            posizione.insert(chiaveGruppo, gruppi.size());
            gruppi << r;
            continue;
        }
        RigaF24& g = gruppi[*trovato];
        g.rite += r.rite;
        g.imde += r.imde;
        g.imcr += r.imcr;
        g.rest += r.rest;
        g.cred += r.cred;
        g.inte += r.inte;
    }
    // The groups are sorted again, with the flag and the date added to the key, so groups that
    // share period, code and year come out in a fixed order.
    std::stable_sort(gruppi.begin(), gruppi.end(), [](const RigaF24& a, const RigaF24& b) {
        return std::make_tuple(a.ordinePeriodo(), a.cotr, a.anno, a.ravve, a.dave) <
               std::make_tuple(b.ordinePeriodo(), b.cotr, b.anno, b.ravve, b.dave);
    });
    return gruppi;
}

} // namespace q770
