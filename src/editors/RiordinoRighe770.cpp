#include "editors/RiordinoRighe770.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "print/clsStampeTemporanee.h"
#include "store/clsDati.h"

#include <QMap>
#include <QSet>

namespace editors {

namespace {

constexpr int kRigheCatena = 12;
// The server's session table of the rows on their way to their new places (emptied by the
// commit).
const QString kSpostate = QStringLiteral("riordino_righe_spostate");
constexpr int kInizioSecondaCatena = 14;

// The columns of a row the ordering reads: period, tribute code, columns 012 and 013.
struct ChiaviRiga {
    QString periodo; // year first, so that the text order is the time order
    QString codice;
    QString colonna012;
    QString colonna013;
};

QString periodoOrdinabile(const QString& periodo) {
    const QString p = periodo.trimmed();
    return p.size() == 6 ? p.mid(2) + p.left(2) : p;
}

// The key of a stored row: sheet and row.
using Posizione = std::pair<int, int>;

// Moves one row of the quadro (its fields at one sheet and row) to a new sheet and row, the
// row digits of each field code following, as FieldStore::Rinumera does; by the whole key up
// to the row (CFSI included), so that each statement finds its fields through the table's
// unique index instead of reading the whole agent. The embedded files take a move a statement,
// from the rows parked out of the way first. On a server, where each statement is a round trip
// and each update of a key column rewrites the row, the rows are taken out in one statement,
// their new keys written into a session table on the way, and put back in the next one:
// nothing needs parking (a statement that put them back at once would still meet the rows it
// took out, as far as the table's unique index is concerned).
class RinumeraRighe {
public:
    RinumeraRighe(db::Connection& connection, int erogante, const QString& quadro)
        : m_connection(connection), m_erogante(erogante), m_quadro(quadro),
          m_server(connection.dialect().type() == db::BackendType::Postgres) {
        const db::Dialect& d = connection.dialect();
        m_sql = QStringLiteral("UPDATE MOD_770 SET Modulo = ?, Bis = ?, Campo = ") +
                d.concat({d.left(QStringLiteral("Campo"), 2), QStringLiteral("?"),
                          d.substringFrom(QStringLiteral("Campo"), 6)}) +
                QStringLiteral(" WHERE Anno = ? AND CodErogante = ? AND CFSI = ? AND Modulo = ? "
                               "AND Bis = ? AND Tipo = ? AND ") +
                d.left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?");
    }
    // Whether the rows must be parked out of the way before they move.
    bool parcheggia() const { return !m_server; }
    void operator()(const QString& cfsi, Posizione da, Posizione a) {
        const QString cifre = QStringLiteral("%1").arg(a.second, 3, 10, QLatin1Char('0'));
        if (!m_server) {
            m_connection.executeCached(m_sql, {a.first, a.second, cifre, store::kAnno, m_erogante,
                                               cfsi, da.first, da.second, QString(), m_quadro});
            return;
        }
        m_mosse << QVariantList{cfsi, da.first, da.second, a.first, a.second, cifre};
    }
    // Sends the moves still held.
    void invia() {
        if (m_mosse.isEmpty())
            return;
        const db::Dialect& d = m_connection.dialect();
        QStringList righe;
        QVariantList valori;
        for (const QVariantList& mossa : std::as_const(m_mosse)) {
            righe << QStringLiteral("(CAST(? AS TEXT), CAST(? AS INTEGER), CAST(? AS INTEGER), "
                                    "CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS TEXT))");
            valori += mossa;
        }
        valori << store::kAnno << m_erogante << QString() << m_quadro;
        const QString colonne = QStringLiteral(
            "Anno, CodErogante, CFSI, Modulo, Bis, Tipo, Campo, Valore, CodDipendente, Importa");
        m_connection.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + kSpostate +
                             QStringLiteral(" ON COMMIT DELETE ROWS AS SELECT ") + colonne +
                             QStringLiteral(" FROM MOD_770 WITH NO DATA"));
        m_connection.execute(
            QStringLiteral("WITH v(cfsi, da_modulo, da_bis, a_modulo, a_bis, cifre) AS (VALUES ") +
                righe.join(QStringLiteral(", ")) +
                QStringLiteral("), tolte AS (DELETE FROM MOD_770 USING v WHERE MOD_770.Anno = ? "
                               "AND MOD_770.CodErogante = ? AND MOD_770.CFSI = v.cfsi AND "
                               "MOD_770.Modulo = v.da_modulo AND MOD_770.Bis = v.da_bis AND "
                               "MOD_770.Tipo = ? AND ") +
                d.left(QStringLiteral("MOD_770.Campo"), 2) +
                QStringLiteral(" = ? RETURNING MOD_770.*, v.a_modulo, v.a_bis, v.cifre) INSERT "
                               "INTO ") +
                kSpostate + QStringLiteral(" (") + colonne +
                QStringLiteral(") SELECT Anno, CodErogante, CFSI, a_modulo, a_bis, Tipo, ") +
                d.concat({d.left(QStringLiteral("Campo"), 2), QStringLiteral("cifre"),
                          d.substringFrom(QStringLiteral("Campo"), 6)}) +
                QStringLiteral(", Valore, CodDipendente, Importa FROM tolte"),
            valori);
        m_connection.execute(QStringLiteral("INSERT INTO MOD_770 (") + colonne +
                             QStringLiteral(") SELECT ") + colonne + QStringLiteral(" FROM ") +
                             kSpostate);
        m_mosse.clear();
    }

private:
    db::Connection& m_connection;
    int m_erogante;
    QString m_quadro;
    bool m_server;
    QString m_sql;
    QList<QVariantList> m_mosse;
};

} // namespace

QString ordinamentoRiordino(const QString& quadro) {
    return quadro == QLatin1String("SV") ? QStringLiteral("TMP003, TMP004, TMP001, TMP002")
                                         : QStringLiteral("TMP001, TMP002");
}

bool riordinaRighe770(db::Connection& working, db::Connection& general, base::Ui& ui, int idUtente,
                      int erogante, const QString& quadro, const QString& ordinamento) {
    print::clsStampeTemporanee buffer(general, ui, idUtente);
    if (!buffer.Delete(kModelloRiordino))
        return false;
    // The buffer rows are scratch: gone however the reordering ends.
    struct Pulizia {
        print::clsStampeTemporanee& buffer;
        ~Pulizia() { buffer.Delete(kModelloRiordino); }
    } pulizia{buffer};
    try {
        // The buffer is filled before the transaction of the working database begins: the
        // two databases may share a file, and the buffer must not wait for that transaction.
        store::clsDati dati(working, ui);
        store::Selection770 selezione;
        selezione.noBis = true;
        dati.Init(quadro, erogante, selezione);
        QMap<Posizione, ChiaviRiga> righe;
        QMap<Posizione, QSet<QString>> cfsi; // the CFSI values of each row's fields
        QList<int> testate;                  // sheets holding a header row, in order
        const qsizetype campi = dati.Recordset().size();
        for (const store::FieldRow& r : dati.Recordset()) {
            cfsi[{r.modulo, r.bis}].insert(r.payee);
            if (r.bis == 1) {
                if (testate.isEmpty() || testate.last() != r.modulo)
                    testate << r.modulo;
                continue;
            }
            ChiaviRiga& chiavi = righe[{r.modulo, r.bis}];
            if (r.campo.size() != 8)
                continue;
            const QString colonna = r.campo.mid(5, 3);
            if (colonna == QLatin1String("001"))
                chiavi.periodo = periodoOrdinabile(r.valore);
            else if (colonna == QLatin1String("011"))
                chiavi.codice = r.valore.trimmed();
            else if (colonna == QLatin1String("012"))
                chiavi.colonna012 = r.valore.trimmed();
            else if (colonna == QLatin1String("013"))
                chiavi.colonna013 = r.valore.trimmed();
        }
        if (dati.failed())
            return false;
        // One transaction for the buffer's rows: written together, not one commit each.
        db::Transaction scrittura(general);
        for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
            print::RigaStampa& riga = buffer.Addnew(erogante, 0, kModelloRiordino);
            riga.valori.insert(1, it->periodo);
            riga.valori.insert(2, it->codice);
            riga.valori.insert(3, it->colonna012);
            riga.valori.insert(4, it->colonna013);
            riga.n03 = QString::number(it.key().first);
            riga.n04 = QString::number(it.key().second);
            riga.n10 = it.key().second < kInizioSecondaCatena ? 0 : kRigheCatena;
            if (!buffer.Update())
                return false;
        }
        scrittura.commit();
        // The old sheet and row last: rows alike keep the order they had.
        if (!buffer.Riordina(kModelloRiordino,
                             QStringLiteral("n10, ") + ordinamento + QStringLiteral(", n03, n04")))
            return false;
        db::Transaction transazione(working);
        // Rows changed since they were read would be numbered from a stale picture.
        if (int(db::nzInt(working.scalar(
                QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante = ? AND Anno = ? "
                               "AND Tipo = ? AND ") +
                    working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?"),
                {erogante, store::kAnno, QString(), quadro}))) != campi)
            return false;
        RinumeraRighe rinumera(working, erogante, quadro);
        const int parcheggio = rinumera.parcheggia() ? store::FieldStore::kParcheggio : 0;
        if (parcheggio != 0)
            dati.Aumenta(quadro, erogante, QString());
        if (dati.failed())
            return false;
        QMap<int, int> contati; // section base -> rows numbered
        int fogli = 0;
        for (const print::RigaStampa& riga : buffer.Recordset()) {
            const int k = contati[riga.n10]++;
            const int modulo = k / kRigheCatena + 1;
            const int bis = riga.n10 + 2 + k % kRigheCatena;
            fogli = qMax(fogli, modulo);
            const Posizione da{riga.n03.toInt(), riga.n04.toInt()};
            for (const QString& valore : cfsi.value(da))
                rinumera(valore, {da.first + parcheggio, da.second}, {modulo, bis});
        }
        // Sheet k keeps the k-th header; the headers of sheets left empty go.
        for (qsizetype i = 0; i < testate.size(); ++i) {
            if (i < fogli) {
                for (const QString& valore : cfsi.value({testate[i], 1}))
                    rinumera(valore, {testate[i] + parcheggio, 1}, {int(i) + 1, 1});
            } else {
                store::DeleteSelection770 testa;
                testa.modulo = testate[i] + parcheggio;
                testa.bis = 1;
                testa.quadro = quadro;
                dati.Delete(erogante, testa);
            }
            if (dati.failed())
                return false;
        }
        rinumera.invia();
        // Every row found its new place: none stayed parked.
        if (db::nzInt(working.scalar(
                QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante = ? AND Anno = ? "
                               "AND Tipo = ? AND Modulo > ? AND ") +
                    working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?"),
                {erogante, store::kAnno, QString(), store::FieldStore::kParcheggio, quadro})) != 0)
            return false;
        transazione.commit();
    } catch (const std::exception& errore) {
        // Reported as the editor's own error ("QuadroSTS" for ST).
        base::reportError(ui, errore, QStringLiteral("Riordina"), base::ModuleKind::Form,
                          QStringLiteral("Quadro") + quadro + QStringLiteral("S"));
        return false;
    }
    return true;
}

} // namespace editors
