#include "selection/OrdinaDipendenti.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace selection {

namespace {

bool inGruppo(int tipo, std::initializer_list<int> gruppo) {
    return std::find(gruppo.begin(), gruppo.end(), tipo) != gruppo.end();
}

QString codice5(qint64 code) {
    return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'));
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
    livelli = LivelliOrdinamento{};
    const QString suffisso = r.fonte == 1 ? QStringLiteral("_Ela") : QStringLiteral("_Per");
    m_working.execute(QStringLiteral("DELETE FROM W_Ordinamenti WHERE IDUtente = ?"), {m_utente});

    const int nuri = r.tipo % 100;
    QSqlQuery configurazione = m_working.query(
        QStringLiteral("SELECT * FROM vw_OrdinamentoElaborati WHERE CodErogante = ? AND Nuri = ?"),
        {r.erogante, nuri});
    if (!configurazione.next())
        return;
    const QSqlRecord conf = configurazione.record();

    QString sql =
        QStringLiteral("SELECT CodDipendente, ") +
        m_working.dialect().concat(
            {QStringLiteral("trim(%1)")
                 .arg(m_working.dialect().isNull(QStringLiteral("cogd"), QStringLiteral("''"))),
             QStringLiteral("trim(%1)")
                 .arg(m_working.dialect().isNull(QStringLiteral("nomd"), QStringLiteral("''")))}) +
        QStringLiteral(" AS CoNo FROM z_AnaDP WHERE CodErogante = ?");
    if (inGruppo(r.tipo, {1, 2, 3, 5, 6, 7, 16}))
        sql += QStringLiteral(" AND flst = 1");
    else if (inGruppo(r.tipo, {9, 10, 13, 14, 20, 107}))
        sql += r.fonte == 1 ? QStringLiteral(" AND flst = 1") : QString();
    else
        sql += QStringLiteral(" AND 1 = 0");
    sql += QStringLiteral(" ORDER BY CodDipendente");

    QSet<int> scelti;
    for (qsizetype i = 0; i + 5 <= r.codici.size(); i += 5)
        scelti.insert(r.codici.mid(i, 5).toInt());

    struct Dipendente {
        int codice;
        QString nome;
    };
    QList<Dipendente> dipendenti;
    QSqlQuery q = m_working.query(sql, {r.erogante});
    while (q.next()) {
        const int code = q.value(0).toInt();
        if (scelti.isEmpty() || scelti.contains(code))
            dipendenti << Dipendente{code, db::nzText(q.value(1))};
    }
    if (dipendenti.isEmpty()) {
        if (nessuno)
            *nessuno = true;
        if (!r.silenzioso)
            m_ui.warning(QStringLiteral("Erogante %1\rNessun percipiente valido!").arg(r.erogante),
                         base::programTitle());
        return;
    }

    const bool alfabetico = db::nzText(conf.value(QStringLiteral("dett"))) == QLatin1String("C");
    for (const Dipendente& dip : dipendenti) {
        QVariantList values{m_utente, dip.codice};
        livelli.numero = 0;
        for (int level = 1; level <= 3; ++level) {
            const int item = int(db::nzInt(conf.value(QStringLiteral("NDP%1").arg(level))));
            livelli.codici[std::size_t(level - 1)] = item;
            livelli.liv[std::size_t(level - 1)] =
                int(db::nzInt(conf.value(QStringLiteral("liv%1").arg(level))));
            QString chiave;
            if (item >= 1 && item <= 250) {
                const QVariant v = m_working.scalar(
                    QStringLiteral("SELECT ValoreDP FROM z_TestiDP") + suffisso +
                        QStringLiteral(
                            " WHERE CodErogante = ? AND CodDipendente = ? AND CodDP = ?"),
                    {r.erogante, dip.codice, item});
                if (v.isValid()) {
                    chiave = db::nzText(v);
                    ++livelli.numero;
                }
            } else if (item > 300) {
                const QVariant v = m_working.scalar(
                    QStringLiteral("SELECT ValoreDP FROM z_NumDP") + suffisso +
                        QStringLiteral(
                            " WHERE CodErogante = ? AND CodDipendente = ? AND CodDP = ?"),
                    {r.erogante, dip.codice, item});
                chiave = QStringLiteral("0");
                if (v.isValid()) {
                    const auto n = base::parseDatabaseNumber(db::nzText(v));
                    chiave = base::formatImporto(n.value_or(base::Importo()),
                                                 QStringLiteral("0000000000000000"));
                }
                ++livelli.numero;
            }
            values << chiave;
        }
        values << (alfabetico ? dip.nome.left(20) : codice5(dip.codice));
        m_working.executeCached(
            QStringLiteral("INSERT INTO W_Ordinamenti (IDUtente, CodDipendente, Liv1, Liv2, Liv3, "
                           "Dipe) VALUES (?, ?, ?, ?, ?, ?)"),
            values);
    }

    const bool crescente = db::nzText(conf.value(QStringLiteral("cres"))) == QLatin1String("C");
    livelli.riepilogo =
        (alfabetico ? QStringLiteral("Alfabetico ") : QStringLiteral("Per codice ")) +
        (crescente ? QStringLiteral("Crescente") : QStringLiteral("Decrescente"));
    const QString dir = crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QSqlQuery ordinati = m_working.query(
        QStringLiteral("SELECT CodDipendente FROM W_Ordinamenti WHERE IDUtente = ? ORDER BY Liv1") +
            dir + QStringLiteral(", Liv2") + dir + QStringLiteral(", Liv3") + dir +
            QStringLiteral(", Dipe") + dir + QStringLiteral(", CodDipendente") + dir,
        {m_utente});
    while (ordinati.next())
        risultato += codice5(ordinati.value(0).toLongLong());

    if (livelli.numero >= 1) {
        for (int level = 0; level < 3; ++level) {
            const int item = livelli.codici[std::size_t(level)];
            if (item == 0)
                continue;
            livelli.descrizioni[std::size_t(level)] = db::nzText(m_working.scalar(
                QStringLiteral("SELECT Deco FROM z_CampiDP WHERE CodErogante = ? AND IDDP = ?"),
                {r.erogante, item}));
        }
    }
    return;
}

} // namespace selection
