/*
 * Builds the payer list in the temporary buffer. Transmission marks of other years are cleared,
 * then one buffer row is written under kModelloElenco for each agent in G_AnaErog that is not
 * linked to the user in A_UtentiEroganti. The rows are printed to PDF through the preview and
 * deleted again. The buffer is emptied both before filling and after printing, so rows left from
 * an earlier run do not mix into the list.
 */
#include "print/ElencoErogatori.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "print/clsStampeTemporanee.h"
#include "store/FieldRow.h"

namespace print {

namespace {

// The report kind under which this list's buffer rows are written, printed and deleted.
constexpr int kModelloElenco = 111;

// The firm's name, or a person's surname and name.
QString nome(const QSqlQuery& q) {
    // Column 1 is Rags. When it is blank, columns 7 and 8 are joined by a space, and the outer
    // trim drops that space when one of them is empty: "" and "X" give "X".
    const QString ragione = db::nzText(q.value(1)).trimmed();
    if (!ragione.isEmpty())
        return ragione;
    return QString(db::nzText(q.value(7)).trimmed() + QLatin1Char(' ') +
                   db::nzText(q.value(8)).trimmed())
        .trimmed();
}

} // namespace

ElencoErogatori::ElencoErogatori(db::Connection& working, db::Connection& general, base::Ui& ui,
                                 const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui), m_idUtente(ambiente.idUtente),
      m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_anteprima(*m_buffer, ui, ambiente) {}

ElencoErogatori::~ElencoErogatori() = default;

void ElencoErogatori::pulisciDateAltriAnni() {
    const db::Dialect& dialetto = m_working.dialect();
    // All three updates are committed together at the end.
    db::Transaction transazione(m_working);
    // Each date column whose year differs from store::kAnno is cleared together with its paired
    // identifier, D01 with S01 and D02 with S02.
    for (const auto& [data, identificativo] : {std::pair{"D01", "S01"}, std::pair{"D02", "S02"}})
        m_working.execute(
            QStringLiteral("UPDATE G_AnaErog SET %1 = NULL, %2 = NULL WHERE ")
                    .arg(QString::fromLatin1(data), QString::fromLatin1(identificativo)) +
                dialetto.year(QString::fromLatin1(data)) + QStringLiteral(" <> ?"),
            {store::kAnno});
    // S05 is cleared only once both dates are empty, which includes rows the loop above has just
    // cleared.
    m_working.execute(
        QStringLiteral("UPDATE G_AnaErog SET S05 = NULL WHERE D01 IS NULL AND D02 IS NULL"));
    transazione.commit();
}

bool ElencoErogatori::stampa(bool perIntermediario, bool perNome, const QString& filePdf) {
    // Reset first, so that righe() reports 0 when this run stops early.
    m_righe = 0;
    try {
        pulisciDateAltriAnni();
        // Old rows of this kind are removed before filling; a failed delete ends the run with
        // false.
        if (!m_buffer->Delete(kModelloElenco))
            return false;
        // With both flags the order is the S05 expression, the Rags expression, then CodErogante.
        // With neither flag it is CodErogante alone.
        const QString ordine =
            // Agents without an intermediary first on both backends, whatever their null order.
            (perIntermediario
                 ? m_working.dialect().isNull(QStringLiteral("S05"), QStringLiteral("''")) +
                       QStringLiteral(", ")
                 : QString()) +
            (perNome ? m_working.dialect().isNull(QStringLiteral("Rags"), QStringLiteral("''")) +
                           QStringLiteral(", CodErogante")
                     : QStringLiteral("CodErogante"));
        QSqlQuery q = m_working.query(
            QStringLiteral(
                "SELECT CodErogante, Rags, D01, D02, S01, S02, S05, Ragn, Reno FROM G_AnaErog "
                "WHERE CodErogante NOT IN (SELECT CodErogante FROM ") +
                m_working.table(db::names::Generale, QStringLiteral("A_UtentiEroganti")) +
                QStringLiteral(" WHERE IDUtente = ?) ORDER BY ") + ordine,
            {m_idUtente});
        while (q.next()) {
            // The agent code is the row key, and n01 numbers the rows 1, 2, 3 in query order. The
            // code is zero-padded to three digits in TMP001, so 7 becomes "007".
            RigaStampa& riga = m_buffer->Addnew(int(db::nzInt(q.value(0))), 0, kModelloElenco);
            riga.n01 = QString::number(++m_righe);
            riga.valori = {
                {1, QStringLiteral("%1").arg(db::nzInt(q.value(0)), 3, 10, QLatin1Char('0'))},
                {2, nome(q)},
                {3, testoData(q.value(2))},
                {4, db::nzText(q.value(4)).trimmed()},
                {5, testoData(q.value(3))},
                {6, db::nzText(q.value(5)).trimmed()},
                {7, db::nzText(q.value(6)).trimmed()}};
            if (!m_buffer->Update())
                return false;
        }
    } catch (const std::exception& errore) {
        // Any exception stops the run and is reported under the main form's names.
        base::reportError(m_ui, errore, QStringLiteral("mnuSt_Click"), base::ModuleKind::Form,
                          QStringLiteral("frmMain"));
        return false;
    }
    RichiestaReport r;
    r.modello = kModelloElenco;
    r.titolo = perNome ? QStringLiteral("Elenco erogatori per ragione sociale")
                       : QStringLiteral("Elenco erogatori per codice");
    if (perIntermediario)
        r.titolo += QStringLiteral(", per intermediario");
    r.filePdf = filePdf;
    r.pdf = true;
    // Delete is the left operand of &&, so the rows are deleted even when printing failed. The
    // result is false if either step failed.
    const bool stampato = m_anteprima.Init(r);
    return m_buffer->Delete(kModelloElenco) && stampato;
}

} // namespace print
