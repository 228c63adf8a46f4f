/*
 * Orders an agent's employees for a report. It reads the ordering configuration for the selection
 * kind and writes, for each admitted employee, up to three level keys plus a final name or code
 * key into W_Ordinamenti under the user's ID. The database then sorts these rows. The result is
 * the employee codes, five digits each, joined in the chosen order. The same call fills the level
 * codes, the liv values, the summary text and the descriptions. A base::AppError is reported and
 * ends the work, and the result stays empty unless the ordered codes had already been read.
 */
#include "selection/OrdinaDipendenti.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "db/RowBatch.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace selection {

namespace {

// A linear membership test over a brace list of kinds.
bool inGruppo(int tipo, std::initializer_list<int> gruppo) {
    return std::find(gruppo.begin(), gruppo.end(), tipo) != gruppo.end();
}

QString codice5(qint64 code) {
    // Pads to five digits, so 42 gives "00042". Because the field width is only a minimum, a
    // longer code keeps all its digits.
    return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
}

// The payroll values of the ordering items, by employee and item. A row whose value is NULL
// is kept (as a null value): it counts where a missing row does not.
using ValoriVoci = QHash<std::pair<int, int>, QVariant>;

// Every employee's values of `voci` in `tabella`, in one query for the whole agent.
ValoriVoci leggiValori(db::Connection& working, const QString& tabella, int erogante,
                       const QList<int>& voci) {
    ValoriVoci valori;
    // Without items there is no query, since an empty IN list would be invalid.
    if (voci.isEmpty())
        return valori;
    // The agent comes first, then one placeholder per item, matching the order of the ? marks.
    // Items 3 and 301 give "IN (?, ?)".
    QVariantList params{erogante};
    QStringList segnaposti;
    for (int voce : voci) {
        params << voce;
        segnaposti << QStringLiteral("?");
    }
    QSqlQuery q =
        working.query(QStringLiteral("SELECT CodDipendente, CodDP, ValoreDP FROM ") + tabella +
                          QStringLiteral(" WHERE CodErogante = ? AND CodDP IN (") +
                          segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      params);
    // A repeated employee and item pair overwrites the earlier value, so the last row read wins.
    while (q.next())
        valori.insert({q.value(0).toInt(), q.value(1).toInt()}, q.value(2));
    return valori;
}

// Items 251 to 300, 0 and negative items are neither text nor number, and give an empty key.
bool voceTesto(int item) {
    return item >= 1 && item <= 250;
}

bool voceNumero(int item) {
    return item > 300;
}

// The key of one ordering level for one employee: items 1 to 250 are payroll texts (empty
// and not counted when the employee has none), items above 300 payroll numbers as sixteen
// digits ("0" when missing, and counted all the same); any other item is an empty key.
// `*contata` tells whether the level counts as filled in.
QString chiaveLivello(const ValoriVoci& testi, const ValoriVoci& numeri, int dipendente, int item,
                      bool* contata) {
    *contata = false;
    // A missing text row gives an empty key that is not counted. A row that is present is counted
    // even when its value is NULL.
    if (voceTesto(item)) {
        const auto v = testi.constFind({dipendente, item});
        if (v == testi.cend())
            return QString();
        *contata = true;
        return db::nzText(*v);
    }
    if (voceNumero(item)) {
        const auto v = numeri.constFind({dipendente, item});
        *contata = true;
        // Unlike a missing text, a missing number still counts as filled.
        if (v == numeri.cend())
            return QStringLiteral("0");
        // An unparseable value is formatted as a zero amount, with the same sixteen-digit pattern
        // as the others.
        const auto n = base::parseDatabaseNumber(db::nzText(*v));
        return base::formatImporto(n.value_or(base::Importo()), QStringLiteral("0000000000000000"));
    }
    return QString();
}

} // namespace

OrdinaDipendenti::OrdinaDipendenti(db::Connection& working, base::Ui& ui, int utente)
    : m_working(working), m_ui(ui), m_utente(utente) {}

QString OrdinaDipendenti::esegui(const RichiestaOrdinamento& richiesta, LivelliOrdinamento& livelli,
                                 bool* nessuno) {
    QString risultato;
    try {
        ordina(richiesta, livelli, nessuno, risultato);
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("OrdinaDipendenti"), base::ModuleKind::Modulo,
                          QStringLiteral("astOrdinamenti"));
    }
    return risultato;
}

void OrdinaDipendenti::ordina(const RichiestaOrdinamento& r, LivelliOrdinamento& livelli,
                              bool* nessuno, QString& risultato) {
    // The outputs are reset and the user's earlier keys deleted first, so an early return leaves
    // empty levels and no stale keys.
    livelli = LivelliOrdinamento{};
    m_working.execute(QStringLiteral("DELETE FROM W_Ordinamenti WHERE IDUtente = ?"), {m_utente});

    // Only the last two digits of the kind select the configuration: kind 107 reads Nuri 7.
    // leggiDipendenti still tests the full 107.
    const int nuri = r.tipo % 100;
    QSqlQuery configurazione = m_working.query(
        QStringLiteral("SELECT * FROM vw_OrdinamentoElaborati WHERE CodErogante = ? AND Nuri = ?"),
        {r.erogante, nuri});
    // Without a configuration row the result is empty and *nessuno is not touched.
    if (!configurazione.next())
        return;
    const QSqlRecord conf = configurazione.record();

    const QList<Dipendente> dipendenti = leggiDipendenti(r);
    // *nessuno is set only here, so the caller must initialise it. r.silenzioso suppresses the
    // warning but not the flag.
    if (dipendenti.isEmpty()) {
        if (nessuno)
            *nessuno = true;
        if (!r.silenzioso)
            m_ui.warning(QStringLiteral("Erogante %1\rNessun percipiente valido!").arg(r.erogante),
                         base::programTitle());
        return;
    }

    for (int level = 0; level < 3; ++level) {
        // NDP1 to NDP3 are the item codes of the levels, and liv1 to liv3 are copied through. An
        // item of 0 gives an empty key and no description.
        livelli.codici[std::size_t(level)] =
            int(db::nzInt(conf.value(QStringLiteral("NDP%1").arg(level + 1))));
        livelli.liv[std::size_t(level)] =
            int(db::nzInt(conf.value(QStringLiteral("liv%1").arg(level + 1))));
    }
    // Only "C" in dett selects the alphabetical final key; anything else orders by code. In the
    // same way only "C" in cres means ascending.
    const bool alfabetico = db::nzText(conf.value(QStringLiteral("dett"))) == QLatin1String("C");
    scriviChiavi(r, dipendenti, alfabetico, livelli);

    const bool crescente = db::nzText(conf.value(QStringLiteral("cres"))) == QLatin1String("C");
    livelli.riepilogo =
        (alfabetico ? QStringLiteral("Alfabetico ") : QStringLiteral("Per codice ")) +
        (crescente ? QStringLiteral("Crescente") : QStringLiteral("Decrescente"));
    risultato = leggiOrdinati(crescente);

    // Descriptions are read only when at least one level counted for the last employee written.
    if (livelli.numero >= 1)
        leggiDescrizioni(r.erogante, livelli);
}

// The agent's employees that the selection kind admits, by code, each with the surname and
// name the alphabetical ordering uses; `codici` narrows them to the chosen ones.
QList<OrdinaDipendenti::Dipendente>
OrdinaDipendenti::leggiDipendenti(const RichiestaOrdinamento& r) {
    // The surname and name, each trimmed with NULL read as '', are joined by the dialect with no
    // separator between them.
    QString sql =
        QStringLiteral("SELECT CodDipendente, ") +
        m_working.dialect().concat(
            {QStringLiteral("trim(%1)")
                 .arg(m_working.dialect().isNull(QStringLiteral("cogd"), QStringLiteral("''"))),
             QStringLiteral("trim(%1)")
                 .arg(m_working.dialect().isNull(QStringLiteral("nomd"), QStringLiteral("''")))}) +
        QStringLiteral(" AS CoNo FROM z_AnaDP WHERE CodErogante = ?");
    // Kinds 1, 2, 3, 5, 6, 7 and 16 take only employees with flst = 1. Kinds 9, 10, 13, 14, 20 and
    // 107 apply that filter only when fonte is 1 and otherwise take all. Any other kind matches
    // nobody through "1 = 0", which leads to the "Nessun percipiente valido" warning.
    if (inGruppo(r.tipo, {1, 2, 3, 5, 6, 7, 16}))
        sql += QStringLiteral(" AND flst = 1");
    else if (inGruppo(r.tipo, {9, 10, 13, 14, 20, 107}))
        sql += r.fonte == 1 ? QStringLiteral(" AND flst = 1") : QString();
    else
        sql += QStringLiteral(" AND 1 = 0");
    sql += QStringLiteral(" ORDER BY CodDipendente");

    QSet<int> scelti;
    // codici is five-digit codes run together: "0004200107" gives 42 and 107. A trailing partial
    // chunk is ignored, and an empty text keeps every employee.
    for (qsizetype i = 0; i + 5 <= r.codici.size(); i += 5)
        scelti.insert(r.codici.mid(i, 5).toInt());

    QList<Dipendente> dipendenti;
    QSqlQuery q = m_working.query(sql, {r.erogante});
    while (q.next()) {
        const int code = q.value(0).toInt();
        if (scelti.isEmpty() || scelti.contains(code))
            dipendenti << Dipendente{code, db::nzText(q.value(1))};
    }
    return dipendenti;
}

void OrdinaDipendenti::scriviChiavi(const RichiestaOrdinamento& r,
                                    const QList<Dipendente>& dipendenti, bool alfabetico,
                                    LivelliOrdinamento& livelli) {
    // fonte 1 reads the "_Ela" tables of texts and numbers; any other value reads the "_Per" ones.
    const QString suffisso = r.fonte == 1 ? QStringLiteral("_Ela") : QStringLiteral("_Per");
    QList<int> vociTesto, vociNumero;
    // Items are split by kind, so each table is queried once for the whole agent. Items of neither
    // kind are not read at all.
    for (int item : livelli.codici) {
        if (voceTesto(item))
            vociTesto << item;
        else if (voceNumero(item))
            vociNumero << item;
    }
    const ValoriVoci testi =
        leggiValori(m_working, QStringLiteral("z_TestiDP") + suffisso, r.erogante, vociTesto);
    const ValoriVoci numeri =
        leggiValori(m_working, QStringLiteral("z_NumDP") + suffisso, r.erogante, vociNumero);
    // The keys go to the server a few hundred rows at a time (the read of the order sends them).
    db::RowBatch chiavi(m_working, QStringLiteral("W_Ordinamenti"),
                        {QStringLiteral("IDUtente"), QStringLiteral("CodDipendente"),
                         QStringLiteral("Liv1"), QStringLiteral("Liv2"), QStringLiteral("Liv3"),
                         QStringLiteral("Dipe")});
    for (const Dipendente& dip : dipendenti) {
        // The values follow the RowBatch column order: user, employee, the three level keys, then
        // the final key.
        QVariantList values{m_utente, dip.codice};
        livelli.numero = 0; // the levels filled in are those of the last employee
        for (int item : livelli.codici) {
            bool contata = false;
            values << chiaveLivello(testi, numeri, dip.codice, item, &contata);
            if (contata)
                ++livelli.numero;
        }
        // The alphabetical key is the first 20 characters of surname plus name; otherwise it is
        // the five-digit code.
        values << (alfabetico ? dip.nome.left(20) : codice5(dip.codice));
        chiavi.add(std::move(values));
    }
}

QString OrdinaDipendenti::leggiOrdinati(bool crescente) {
    // The same direction applies to every key, including CodDipendente, which breaks the remaining
    // ties.
    const QString dir = crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QSqlQuery ordinati = m_working.query(
        QStringLiteral("SELECT CodDipendente FROM W_Ordinamenti WHERE IDUtente = ? ORDER BY Liv1") +
            dir + QStringLiteral(", Liv2") + dir + QStringLiteral(", Liv3") + dir +
            QStringLiteral(", Dipe") + dir + QStringLiteral(", CodDipendente") + dir,
        {m_utente});
    QString risultato;
    while (ordinati.next())
        risultato += codice5(ordinati.value(0).toLongLong());
    return risultato;
}

void OrdinaDipendenti::leggiDescrizioni(int erogante, LivelliOrdinamento& livelli) {
    for (int level = 0; level < 3; ++level) {
        const int item = livelli.codici[std::size_t(level)];
        // A level with item 0 keeps the empty description it got from the reset at the start of
        // ordina.
        if (item == 0)
            continue;
        livelli.descrizioni[std::size_t(level)] = db::nzText(m_working.scalar(
            QStringLiteral("SELECT Deco FROM z_CampiDP WHERE CodErogante = ? AND IDDP = ?"),
            {erogante, item}));
    }
}

} // namespace selection
