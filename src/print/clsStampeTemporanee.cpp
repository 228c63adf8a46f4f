/*
 * Keeps a user's temporary print rows in the shared W_TmpStampa table, with every statement
 * restricted to the user's id. Addnew resets a single current row that the caller fills by
 * reference, and Update then queues it for insertion through m_scritte. Delete removes the user's
 * rows, optionally limited to one kind and an extra condition. Riordina and Carica read rows back
 * into m_righe in a chosen order. Every public operation runs inside trap, so an exception is
 * reported and turned into false instead of reaching the caller.
 */
#include "print/clsStampeTemporanee.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace print {

namespace {

const QString kClasse = QStringLiteral("clsStampeTemporanee");

// The columns a row is read back with: keys first, then every value column.
const QString& colonneLettura() {
    // Built once, on first use. The ten key columns sit at positions 0-9 and value column i at
    // 9+i, the positions leggi reads by index.
    static const QString colonne = [] {
        QString text = QStringLiteral(
            "CodErogante, CodDipendente, Modello, Quadro, Pagina, n01, n02, n03, n04, n10");
        for (int i = 1; i <= kUltimaColonna; ++i)
            text += QStringLiteral(", ") + RigaStampa::nomeColonna(i);
        return text;
    }();
    return colonne;
}

// Only "TMP" plus exactly three digits in 1..kUltimaColonna is accepted, case-insensitively, so
// "TMP000" and "TMP1" are rejected. Any other name must be one of the key columns listed below.
bool colonnaDelBuffer(const QString& nome) {
    static const QRegularExpression valore(QStringLiteral("^TMP(\\d{3})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = valore.match(nome);
    if (match.hasMatch()) {
        const int numero = match.captured(1).toInt();
        return numero >= 1 && numero <= kUltimaColonna;
    }
    static const QStringList altre{QStringLiteral("n01"),         QStringLiteral("n02"),
                                   QStringLiteral("n03"),         QStringLiteral("n04"),
                                   QStringLiteral("n10"),         QStringLiteral("Pagina"),
                                   QStringLiteral("Quadro"),      QStringLiteral("Modello"),
                                   QStringLiteral("CodErogante"), QStringLiteral("CodDipendente")};
    return altre.contains(nome, Qt::CaseInsensitive);
}

// The ordering text checked piece by piece: only buffer columns, each with an optional
// direction, ever follow ORDER BY.
QString ordinamentoControllato(const QString& ordinamento) {
    // The names are pasted into the statement text, so each comma-separated piece must be a buffer
    // column with an optional ASC or DESC. Anything else, including an empty piece as in "a,,b",
    // throws error 5, which the caller's trap reports. For example, "pagina   desc ,n01" becomes
    // "pagina desc, n01".
    QStringList pezzi;
    for (const QString& pezzo : ordinamento.split(QLatin1Char(','))) {
        const QStringList parole = pezzo.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool direzione = parole.size() == 2 &&
                               (parole[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
                                parole[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
        if (parole.isEmpty() || parole.size() > 2 || (parole.size() == 2 && !direzione) ||
            !colonnaDelBuffer(parole[0]))
            throw base::AppError(5, QStringLiteral("Ordinamento non valido: ") + pezzo.trimmed());
        pezzi << parole.join(QLatin1Char(' '));
    }
    return pezzi.join(QStringLiteral(", "));
}

// An invalid QVariant is bound as NULL on both backends.
QVariant codiceONull(int codice) {
    // A code of 0 or below is stored as NULL. Addnew has already raised negative codes to 0.
    return codice > 0 ? QVariant(codice) : QVariant();
}

QVariant testoONull(const QString& testo) {
    return testo.isEmpty() ? QVariant() : QVariant(testo);
}

} // namespace

clsStampeTemporanee::clsStampeTemporanee(db::Connection& general, base::Ui& ui, int idUtente)
    : m_general(general), m_ui(ui), m_idUtente(idUtente), m_scritte(general) {}

bool clsStampeTemporanee::trap(const QString& procedure, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, procedure, base::ModuleKind::ModuloDiClasse, kClasse);
        return false;
    }
}

RigaStampa& clsStampeTemporanee::Addnew(int erogante, int percipiente, int modello, int quadro,
                                        int pagina) {
    // Fields of a previous row that was not yet passed to Update are discarded. Negative arguments
    // become 0, which Update stores as NULL for every field except modello.
    m_corrente = RigaStampa{};
    m_corrente.codErogante = std::max(erogante, 0);
    m_corrente.codDipendente = std::max(percipiente, 0);
    m_corrente.modello = std::max(modello, 0);
    m_corrente.quadro = std::max(quadro, 0);
    m_corrente.pagina = std::max(pagina, 0);
    return m_corrente;
}

bool clsStampeTemporanee::Update() {
    return trap(QStringLiteral("Update"), [&] {
        const RigaStampa& r = m_corrente;
        QStringList colonne{QStringLiteral("IDUtente"),
                            QStringLiteral("CodErogante"),
                            QStringLiteral("CodDipendente"),
                            QStringLiteral("Modello"),
                            QStringLiteral("Quadro"),
                            QStringLiteral("Pagina"),
                            QStringLiteral("n01"),
                            QStringLiteral("n02"),
                            QStringLiteral("n03"),
                            QStringLiteral("n04"),
                            QStringLiteral("n10")};
        // modello is written as given, even when it is 0. A negative n10 is stored as NULL, and
        // leggi turns NULL back into -1.
        QVariantList valori{m_idUtente,
                            codiceONull(r.codErogante),
                            codiceONull(r.codDipendente),
                            r.modello,
                            codiceONull(r.quadro),
                            codiceONull(r.pagina),
                            testoONull(r.n01),
                            testoONull(r.n02),
                            testoONull(r.n03),
                            testoONull(r.n04),
                            r.n10 >= 0 ? QVariant(r.n10) : QVariant()};
        // The keys of valori are checked only at their two ends, the lowest and the highest. A key
        // outside 1..kUltimaColonna throws error 5 naming that key.
        if (!r.valori.isEmpty() && (r.valori.firstKey() < 1 || r.valori.lastKey() > kUltimaColonna))
            throw base::AppError(
                5, QStringLiteral("Colonna di stampa inesistente: %1")
                       .arg(r.valori.firstKey() < 1 ? r.valori.firstKey() : r.valori.lastKey()));
        // The value columns up to a multiple of 50 past the last one used: a handful of
        // statement texts, each prepared once, whatever columns the rows fill.
        const int ultima = r.valori.isEmpty() ? 0 : (r.valori.lastKey() + 49) / 50 * 50;
        // A last key of 26 gives (26+49)/50*50 = 50, so TMP001-TMP050 are written; a last key of
        // 51 gives 100. Unused columns in that range are bound as NULL.
        for (int colonna = 1; colonna <= ultima; ++colonna) {
            colonne << RigaStampa::nomeColonna(colonna);
            const auto valore = r.valori.constFind(colonna);
            valori << (valore == r.valori.cend() ? QVariant() : QVariant(valore.value()));
        }
        m_scritte.of(QStringLiteral("W_TmpStampa"), colonne).add(std::move(valori));
    });
}

bool clsStampeTemporanee::Delete(int modello, const store::Condition& parametri) {
    return trap(QStringLiteral("Delete"), [&] {
        // The user filter is always present. Modello 0 removes the user's rows of every kind.
        QString sql = QStringLiteral("DELETE FROM W_TmpStampa WHERE IDUtente = ?");
        QVariantList valori{m_idUtente};
        if (modello != 0) {
            sql += QStringLiteral(" AND Modello = ?");
            valori << modello;
        }
        if (!parametri.isEmpty()) {
            // The condition is wrapped in parentheses, so an OR inside it cannot reach past the
            // user and kind filters. Its values are bound after theirs.
            sql += QStringLiteral(" AND (") + parametri.sql + QStringLiteral(")");
            valori << parametri.values;
        }
        m_general.execute(sql, valori);
    });
}

bool clsStampeTemporanee::Riordina(int modello, const QString& ordinamento, int sezione) {
    return trap(QStringLiteral("Riordina"), [&] {
        QString sql = QStringLiteral("SELECT ") + colonneLettura() +
                      QStringLiteral(" FROM W_TmpStampa WHERE IDUtente = ? AND Modello = ?");
        QVariantList valori{m_idUtente, modello};
        // A negative section means any section, matched against n10.
        if (sezione >= 0) {
            sql += QStringLiteral(" AND n10 = ?");
            valori << sezione;
        }
        if (!ordinamento.trimmed().isEmpty())
            sql += QStringLiteral(" ORDER BY ") + ordinamentoControllato(ordinamento);
        leggi(sql, valori);
    });
}

bool clsStampeTemporanee::Carica(int modello, int erogante, int percipiente, bool elenco) {
    return trap(QStringLiteral("Carica"), [&] {
        QString sql = QStringLiteral("SELECT ") + colonneLettura() +
                      QStringLiteral(" FROM W_TmpStampa WHERE IDUtente = ? AND Modello = ?");
        QVariantList valori{m_idUtente, modello};
        // An agent or payee of 0 or below adds no filter. A list sorts by its line numbers first,
        // while a form sorts by agent, payee, section and then the line keys.
        if (erogante > 0) {
            sql += QStringLiteral(" AND CodErogante = ?");
            valori << erogante;
        }
        if (percipiente > 0) {
            sql += QStringLiteral(" AND CodDipendente = ?");
            valori << percipiente;
        }
        // The sort keys are decimals kept as text on some backends: compared as numbers, the
        // tenth line of a list comes after the ninth.
        sql += elenco ? QStringLiteral(" ORDER BY CAST(n01 AS NUMERIC), CAST(n02 AS NUMERIC), "
                                       "CodErogante")
                      : QStringLiteral(" ORDER BY CodErogante, CodDipendente, Quadro, CAST(n01 AS "
                                       "NUMERIC), Pagina, CAST(n02 AS NUMERIC)");
        leggi(sql, valori);
    });
}

// The rows are collected in a local list and moved into m_righe only at the end, so a read that
// throws midway leaves the previous rows in place.
void clsStampeTemporanee::leggi(const QString& sql, const QVariantList& values) {
    QList<RigaStampa> righe;
    const db::Connection::CachedQuery lettura = m_general.queryCached(sql, values);
    QSqlQuery& q = *lettura;
    while (q.next()) {
        RigaStampa r;
        r.codErogante = int(db::nzInt(q.value(0)));
        r.codDipendente = int(db::nzInt(q.value(1)));
        r.modello = int(db::nzInt(q.value(2)));
        r.quadro = int(db::nzInt(q.value(3)));
        r.pagina = int(db::nzInt(q.value(4)));
        r.n01 = db::nzText(q.value(5));
        r.n02 = db::nzText(q.value(6));
        r.n03 = db::nzText(q.value(7));
        r.n04 = db::nzText(q.value(8));
        r.n10 = q.value(9).isNull() ? -1 : int(db::nzInt(q.value(9)));
        for (int i = 1; i <= kUltimaColonna; ++i) {
            // NULL value columns are left out of the map, so a reloaded row holds only the columns
            // that were filled.
            const QVariant valore = q.value(9 + i);
            if (!valore.isNull())
                r.valori.insert(i, valore.toString());
        }
        righe << std::move(r);
    }
    m_righe = std::move(righe);
}

} // namespace print
