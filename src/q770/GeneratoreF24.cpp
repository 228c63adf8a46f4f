/*
 * Fills the F24 tables with pseudo-random forms for a list of agents. For each agent it removes
 * any earlier forms and historical rows, then writes a year of monthly forms with treasury,
 * regional and municipal lines. It adds a few lines for other years and codes, and may also write
 * a copy of the previous year's return in the historical database. Headers and lines are collected
 * in row batches, one for each table and column list. All agents share a single transaction, and
 * the batches are cleared once it is committed.
 */
#include "q770/GeneratoreF24.h"

#include "base/Importo.h"
#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "store/FieldRow.h"

#include <QDate>

namespace q770 {

namespace {

QString testo(qint64 cents) {
    // The value is held as cents at scale 2.
    return base::Importo(cents, 2).toPlainString();
}

QString periodo(int year, int month) {
    // The month is padded to two digits: 2016 and 3 give "201603".
    return QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

GeneratoreF24::GeneratoreF24(db::Connection& working, unsigned seed)
    : m_working(working), m_seed(seed), m_tabelle(working) {}

qint64 GeneratoreF24::importo(qint64 minimoEuro, qint64 massimoEuro) {
    // Both bounds are inclusive and counted in cents: `importo(10, 200)` returns between 1000 and
    // 20000.
    std::uniform_int_distribution<qint64> cents(minimoEuro * 100, massimoEuro * 100);
    return cents(m_random);
}

void GeneratoreF24::rimuovi(int erogante) {
    // The set of headers already written starts empty again for each agent, because that agent's
    // headers are about to be deleted.
    m_moduli.clear();
    // If the working database is the current payroll database, the same deletes run twice, and the
    // second finds nothing left to delete.
    for (const QString& database : {m_working.databaseName(), db::names::Corrente}) {
        for (const char* tabella : {"F_F24Gen", "F_F24Erario", "F_F24Regioni", "F_F24Comuni"})
            m_working.execute(QStringLiteral("DELETE FROM ") +
                                  m_working.table(database, QString::fromLatin1(tabella)) +
                                  QStringLiteral(" WHERE CodErogante = ?"),
                              {erogante});
    }
    // In the historical copy, only the previous `AnnoMese` rows of this agent are deleted.
    for (const char* tabella : {"G_AnaErog", "MOD_770", "F_F24Gen", "F_F24Erario"})
        m_working.execute(QStringLiteral("DELETE FROM ") +
                              m_working.table(db::names::Storico, QString::fromLatin1(tabella)) +
                              QStringLiteral(" WHERE CodErogante = ? AND AnnoMese = ?"),
                          {erogante, store::annoMesePrecedente()});
}

void GeneratoreF24::modulo(const QString& database, int erogante, const QString& peri) {
    // Paid on the 16th of the month after the period.
    const QDate pagamento = QDate(peri.left(4).toInt(), peri.mid(4, 2).toInt(), 16).addMonths(1);
    const QString gen = m_working.table(database, QStringLiteral("F_F24Gen"));
    // The agent's forms were removed before: only those written since can be there already
    // (the working database may be the current payroll database itself).
    if (!m_moduli
             .insert(gen + QLatin1Char('|') + QString::number(erogante) + QLatin1Char('|') + peri)
             .second)
        return;
    static const QStringList kColonne{QStringLiteral("CodErogante"), QStringLiteral("PERI"),
                                      QStringLiteral("DaVe")};
    // The header goes into the batch for this table and column list. It is written with the
    // transaction, not at once.
    m_tabelle.of(gen, kColonne).add({erogante, peri, pagamento});
}

void GeneratoreF24::riga(const QString& database, const QString& tabella, int erogante,
                         const QString& peri, const QString& cotr, const QString& anno,
                         qint64 riteCents, qint64 imdeCents, qint64 imcrCents, int ravve,
                         qint64 inteCents, const QString& core) {
    const bool regioni = tabella == QLatin1String("F_F24Regioni");
    static const QStringList kColonne{
        QStringLiteral("CodErogante"), QStringLiteral("PERI"), QStringLiteral("Cotr"),
        QStringLiteral("Anno"),        QStringLiteral("Rite"), QStringLiteral("Imde"),
        QStringLiteral("Imcr"),        QStringLiteral("Rest"), QStringLiteral("Cred"),
        QStringLiteral("Inte"),        QStringLiteral("Ravve")};
    static const QStringList kColonneRegioni = kColonne + QStringList{QStringLiteral("Core")};
    // The regional table has one more column (`Core`), so its lines go into a separate batch with
    // their own column list.
    m_tabelle.of(m_working.table(database, tabella), regioni ? kColonneRegioni : kColonne)
        .add(QVariantList{erogante, peri, cotr, anno, testo(riteCents), testo(imdeCents),
                          testo(imcrCents), testo(0), testo(0), testo(inteCents), ravve} +
             (regioni ? QVariantList{core} : QVariantList{}));
    // Only lines are counted. Headers and historical rows are not part of the total that `genera`
    // returns.
    ++m_righe;
}

void GeneratoreF24::copiaStorico(int erogante) {
    const QString annoMese = store::annoMesePrecedente();
    m_working.execute(QStringLiteral("INSERT INTO ") +
                          m_working.table(db::names::Storico, QStringLiteral("G_AnaErog")) +
                          QStringLiteral(" (AnnoMese, CodErogante) VALUES (?, ?)"),
                      {annoMese, erogante});
    // The previous return's compensation summary and frontispiece fields.
    const qint64 credito = importo(100, 5000);
    const qint64 utilizzato = importo(0, 100);
    const QList<std::pair<QString, QString>> campi{
        {QStringLiteral("SX032001"), base::toItalianAmount(base::Importo(credito, 2))},
        {QStringLiteral("SX032002"), base::toItalianAmount(base::Importo(utilizzato, 2))},
        {QStringLiteral("SX033001"), QStringLiteral("0,00")},
        {QStringLiteral("SX037006"), base::toItalianAmount(base::Importo(importo(0, 2000), 2))},
        {QStringLiteral("BA001095"), QStringLiteral("1")}};
    for (const auto& [campo, valore] : campi) {
        // Frontispiece fields (those starting with BA) are written with type "O", and every other
        // field with an empty type.
        const QString tipo =
            campo.startsWith(QLatin1String("BA")) ? QStringLiteral("O") : QString();
        m_working.executeCached(
            QStringLiteral("INSERT INTO ") +
                m_working.table(db::names::Storico, QStringLiteral("MOD_770")) +
                QStringLiteral(" (AnnoMese, Anno, CodErogante, CFSI, Modulo, Bis, Tipo, Campo, "
                               "Valore, Importa) VALUES (?, ?, ?, '', 1, 0, ?, ?, ?, 1)"),
            {annoMese, store::kAnnoPrecedente, erogante, tipo, campo, valore});
    }
    // A credit of the earlier year offset in the previous year's forms.
    const QString peri = periodo(2015, 12);
    m_working.execute(
        QStringLiteral("INSERT INTO ") +
            m_working.table(db::names::Storico, QStringLiteral("F_F24Gen")) +
            QStringLiteral(" (AnnoMese, CodErogante, PERI, DaVe) VALUES (?, ?, ?, ?)"),
        {annoMese, erogante, peri, QDate(2016, 1, 16)});
    m_working.execute(QStringLiteral("INSERT INTO ") +
                          m_working.table(db::names::Storico, QStringLiteral("F_F24Erario")) +
                          QStringLiteral(" (AnnoMese, CodErogante, PERI, Cotr, Anno, Rite, Imde, "
                                         "Imcr) VALUES (?, ?, ?, '6781', '2015', '0', '0', ?)"),
                      {annoMese, erogante, peri, testo(utilizzato)});
}

int GeneratoreF24::genera(const QList<int>& eroganti) {
    m_righe = 0;
    const QString lavoro = m_working.databaseName();
    const QString erario = QStringLiteral("F_F24Erario");
    const QString regioni = QStringLiteral("F_F24Regioni");
    const QString comuni = QStringLiteral("F_F24Comuni");
    db::Transaction transaction(m_working);
    for (int erogante : eroganti) {
        // The generator is reseeded for each agent from the seed and the agent's code. This makes
        // an agent's amounts the same on every run, whatever the order of the list. Adding or
        // reordering `importo` calls within an agent changes every amount drawn after them.
        m_random.seed(m_seed * 7919u + unsigned(erogante));
        rimuovi(erogante);
        for (int month = 1; month <= 12; ++month) {
            const QString peri = periodo(2016, month);
            // All twelve monthly forms are written to the working database.
            modulo(lavoro, erogante, peri);
            const qint64 ritenute = importo(500, 20000);
            // Withholdings on employee income, paid in full or offset with a credit.
            const qint64 credito = month == 4 ? importo(10, 200) : 0;
            riga(lavoro, erario, erogante, peri, QStringLiteral("1001"), QStringLiteral("2016"),
                 ritenute, ritenute - credito, credito, month == 5 ? 1 : 0,
                 month == 5 ? importo(1, 20) : 0);
            // Self-employment lines appear in months 3, 6, 9 and 12.
            if (month % 3 == 0) { // self-employment withholdings
                const qint64 autonomi = importo(50, 2000);
                riga(lavoro, erario, erogante, peri, QStringLiteral("1040"), QStringLiteral("2016"),
                     autonomi, autonomi);
            }
            // Regional surcharge of the earlier year in instalments, of the year at the end.
            if (month >= 2 && month <= 11) {
                const qint64 regionale = importo(20, 800);
                riga(lavoro, regioni, erogante, peri, QStringLiteral("3802"),
                     QStringLiteral("2015"), regionale, regionale, 0, 0, 0,
                     QStringLiteral("%1").arg(1 + erogante % 21, 2, 10, QLatin1Char('0')));
            }
            if (month == 12) {
                const qint64 regionale = importo(20, 300);
                riga(lavoro, regioni, erogante, peri, QStringLiteral("3802"),
                     QStringLiteral("2016"), regionale, regionale, 0, 0, 0, QStringLiteral("08"));
            }
            // Municipal surcharge: two municipalities in the same month are summed in SV.
            if (month >= 3 && month <= 11) {
                // June gets two municipal lines of the same code, and every other month from March
                // to November gets one.
                for (int comune = 0; comune < (month == 6 ? 2 : 1); ++comune) {
                    const qint64 comunale = importo(10, 300);
                    riga(lavoro, comuni, erogante, peri, QStringLiteral("3848"),
                         QStringLiteral("2016"), comunale, comunale);
                }
            }
            if (month == 11) {
                const qint64 acconto = importo(10, 200);
                riga(lavoro, comuni, erogante, peri, QStringLiteral("3847"), QStringLiteral("2016"),
                     acconto, acconto);
            }
        }
        // Lines of other years, a severance substitute tax, a credit offset.
        riga(lavoro, erario, erogante, periodo(2016, 1), QStringLiteral("1001"),
             QStringLiteral("2015"), importo(50, 500), importo(50, 500));
        // Two draws are made here, one for the withholdings and one for the paid amount, so these
        // can differ.
        riga(lavoro, erario, erogante, periodo(2016, 2), QStringLiteral("1001"),
             QStringLiteral("2014"), importo(50, 500), importo(50, 500));
        const qint64 rivalutazione = importo(10, 300);
        riga(lavoro, erario, erogante, periodo(2016, 6), QStringLiteral("1655"),
             QStringLiteral("2016"), 0, rivalutazione);
        riga(lavoro, erario, erogante, periodo(2016, 7), QStringLiteral("1632"),
             QStringLiteral("2016"), 0, 0, importo(10, 300));
        riga(lavoro, erario, erogante, periodo(2016, 3), QStringLiteral("1627"),
             QStringLiteral("2016"), 0, 0, importo(10, 300));
        // The balance of the substitute tax on severance, paid in January of the next year.
        modulo(lavoro, erogante, periodo(2017, 1));
        const qint64 saldo = importo(10, 500);
        riga(lavoro, erario, erogante, periodo(2017, 1), QStringLiteral("1712"),
             QStringLiteral("2016"), saldo, saldo);
        // When the working database is the current payroll database, this header has the same key
        // as the one above and is not written twice.
        modulo(db::names::Corrente, erogante, periodo(2017, 1));
        const qint64 saldo1713 = importo(10, 500);
        riga(db::names::Corrente, erario, erogante, periodo(2017, 1), QStringLiteral("1713"),
             QStringLiteral("2016"), saldo1713, saldo1713);
        // Only the agents that `conCopiaStorico` selects get a previous-year historical copy.
        if (conCopiaStorico(erogante))
            copiaStorico(erogante);
    }
    transaction.commit();
    // The batches are cleared only after a successful commit. The next run then starts with empty
    // batches.
    m_tabelle.clear();
    return m_righe;
}

} // namespace q770
