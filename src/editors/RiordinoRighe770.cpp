#include "editors/RiordinoRighe770.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "print/clsStampeTemporanee.h"
#include "store/clsDati.h"

#include <QMap>

namespace editors {

namespace {

constexpr int kRigheCatena = 12;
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

// The key of a stored row: parked sheet and row.
using Posizione = std::pair<int, int>;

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
        QList<int> testate; // sheets holding a header row, in order
        const qsizetype campi = dati.Recordset().size();
        for (const store::FieldRow& r : dati.Recordset()) {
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
            dati.Rinumera(quadro, erogante, riga.n03.toInt() + store::FieldStore::kParcheggio,
                          modulo, QString(), riga.n04.toInt(), bis, true);
            if (dati.failed())
                return false;
        }
        // Sheet k keeps the k-th header; the headers of sheets left empty go.
        for (qsizetype i = 0; i < testate.size(); ++i) {
            if (i < fogli) {
                dati.Rinumera(quadro, erogante, testate[i] + store::FieldStore::kParcheggio,
                              int(i) + 1, QString(), 1, 1, true);
            } else {
                store::DeleteSelection770 testa;
                testa.modulo = testate[i] + store::FieldStore::kParcheggio;
                testa.bis = 1;
                testa.quadro = quadro;
                dati.Delete(erogante, testa);
            }
            if (dati.failed())
                return false;
        }
        transazione.commit();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace editors
