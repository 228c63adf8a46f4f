/*
 * Adds up the F24 credits (`ImCr`) of one agent for chosen tribute codes. It reads the treasury,
 * regional and municipal line tables, each joined to its form header on period and agent. The
 * working database is always read. The current payroll database is read too, unless it is the
 * working database itself. Each query selects by agent and code. Lines whose year does not match
 * are skipped in C++, and the amounts are parsed from their stored text and summed.
 * `sommaEsclusiSpeciali` also reads one table of the historical copy.
 */
#include "q770/CreditiF24.h"

#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "store/FieldRow.h"

namespace q770 {

namespace {

const QStringList kSezioni{QStringLiteral("F_F24Erario"), QStringLiteral("F_F24Regioni"),
                           QStringLiteral("F_F24Comuni")};
const QStringList kSpeciali{QStringLiteral("1631"), QStringLiteral("3796"), QStringLiteral("3797"),
                            QStringLiteral("6781"), QStringLiteral("6782")};

// `kAnnoPrecedente` is the income year; `precedente` moves back one year.
QString anno(bool precedente) {
    return QString::number(store::kAnnoPrecedente - (precedente ? 1 : 0));
}

} // namespace

const QStringList& CreditiF24::gruppoEccedenze() {
    static const QStringList codici{QStringLiteral("1627"), QStringLiteral("1628"),
                                    QStringLiteral("1669"), QStringLiteral("1671"),
                                    QStringLiteral("1304"), QStringLiteral("1614"),
                                    QStringLiteral("1962"), QStringLiteral("1963")};
    return codici;
}

const QStringList& CreditiF24::gruppoAssistenza() {
    static const QStringList codici{QStringLiteral("1631"), QStringLiteral("3796"),
                                    QStringLiteral("3797")};
    return codici;
}

const QStringList& CreditiF24::listaCombinata() {
    static const QStringList codici =
        gruppoEccedenze() + gruppoAssistenza() + QStringList{QStringLiteral("1629")};
    return codici;
}

QStringList CreditiF24::databases() const {
    // When the working database is the current payroll database (names compared without case), it
    // appears only once, so its credits are not counted twice.
    QStringList lista{m_working.databaseName()};
    if (m_working.databaseName().compare(db::names::Corrente, Qt::CaseInsensitive) != 0)
        lista << db::names::Corrente;
    return lista;
}

base::Importo CreditiF24::parte(const QString& database, const QString& tabella, int erogante,
                                const QStringList& codici, const QString& annoF24, bool storico) {
    // An empty code list returns zero without running a query, since `IN ()` with nothing inside
    // would not be valid SQL.
    if (codici.isEmpty())
        return {};
    const QString gen = m_working.table(database, QStringLiteral("F_F24Gen"));
    const QString righe = m_working.table(database, tabella);
    QString sql = QStringLiteral("SELECT l.ImCr, l.Anno FROM ") + gen +
                  QStringLiteral(" g INNER JOIN ") + righe +
                  QStringLiteral(" l ON g.PERI = l.PERI AND g.CodErogante = l.CodErogante") +
                  (storico ? QStringLiteral(" AND g.AnnoMese = l.AnnoMese") : QString()) +
                  QStringLiteral(" WHERE g.CodErogante = ?");
    QVariantList valori{erogante};
    if (storico) {
        sql += QStringLiteral(" AND g.AnnoMese = ?");
        valori << store::annoMesePrecedente();
    }
    QStringList segni;
    for (const QString& codice : codici) {
        segni << QStringLiteral("?");
        valori << codice;
    }
    // One bound placeholder per code, so codes are never pasted into the SQL text.
    sql += QStringLiteral(" AND l.Cotr IN (") + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    base::Importo totale;
    QSqlQuery q = m_working.query(sql, valori);
    while (q.next()) {
        // The year is compared on its last four characters, as the forms store it.
        if (db::nzText(q.value(1)).trimmed().right(4) != annoF24)
            continue;
        // An amount that cannot be parsed adds zero instead of stopping the sum.
        totale += base::parseDatabaseNumber(db::nzText(q.value(0))).value_or(base::Importo());
    }
    return totale;
}

base::Importo CreditiF24::somma(int erogante, const QStringList& codici, bool annoPrecedente) {
    base::Importo totale;
    // Every combination of database and section is queried: with two databases and three sections
    // that is six queries.
    for (const QString& database : databases())
        for (const QString& tabella : kSezioni)
            totale += parte(database, tabella, erogante, codici, anno(annoPrecedente));
    return totale;
}

base::Importo CreditiF24::sommaEsclusiSpeciali(int erogante, const QStringList& codici) {
    // The special codes are removed only for the income year of the current payroll database. The
    // working database still gets the full list.
    QStringList senzaSpeciali = codici;
    for (const QString& speciale : kSpeciali)
        senzaSpeciali.removeAll(speciale);
    base::Importo totale;
    for (const QString& database : databases()) {
        const bool corrente = database.compare(db::names::Corrente, Qt::CaseInsensitive) == 0;
        for (const QString& tabella : kSezioni) {
            totale +=
                parte(database, tabella, erogante, corrente ? senzaSpeciali : codici, anno(false));
            // The special codes of the year before are added for every database and section,
            // whether or not `codici` lists them.
            totale += parte(database, tabella, erogante, kSpeciali, anno(true));
        }
    }
    // Adds the 6781/6782 credits of the year before from the historical copy's treasury lines,
    // which are selected by the previous `AnnoMese`.
    totale += parte(db::names::Storico, QStringLiteral("F_F24Erario"), erogante,
                    {QStringLiteral("6781"), QStringLiteral("6782")}, anno(true), true);
    return totale;
}

} // namespace q770
