/*
 * Builds the exports summary (kind 107) in the shared print buffer and renders it to a PDF. stampa
 * first clears the buffer's rows of this kind. It then reads every agent register with a CU or 770
 * export date, counts that agent's certified payees and 770 sheets through conta, and writes one
 * row per agent plus a totals row. PrnAnteprima lays the rows out into the file, and the rows are
 * deleted again whatever the layout's result. m_eroganti keeps the number of agents listed, for
 * eroganti().
 */
#include "print/RiepilogoEsportazioni.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "print/DatiErogante.h"
#include "print/clsStampeTemporanee.h"
#include "store/FieldRow.h"

namespace print {

namespace {

constexpr int kModelloRiepilogo = 107;

// Buffer columns: TMP001 agent's code, TMP002 name, TMP003 date of the CU file, TMP004 its
// name, TMP005 payees certified, TMP006 date of the 770 file, TMP007 its name, TMP008 quadro
// sheets, TMP009 supplier's fiscal code. The totals line has TMP001 empty.
enum Colonna { Codice = 1, Nome, DataCU, FileCU, Percipienti, Data770, File770, Moduli, Fornitore };

} // namespace

RiepilogoEsportazioni::RiepilogoEsportazioni(db::Connection& working, db::Connection& general,
                                             base::Ui& ui, const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui), m_idUtente(ambiente.idUtente),
      m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_anteprima(*m_buffer, ui, ambiente) {}

RiepilogoEsportazioni::~RiepilogoEsportazioni() = default;

// Runs a count query whose two parameters are the current year and the agent, in that order; both
// queries built in stampa expect exactly these.
int RiepilogoEsportazioni::conta(const QString& sql, int erogante) {
    return int(db::nzInt(m_working.scalar(sql, {store::kAnno, erogante})));
}

bool RiepilogoEsportazioni::stampa(const QString& filePdf) {
    m_eroganti = 0;
    const db::Dialect& d = m_working.dialect();
    // The payees of the certifications, and the sheets of each quadro of the return.
    const QString percipienti =
        QStringLiteral("SELECT COUNT(DISTINCT CodFisc) FROM MOD_CU WHERE Anno = ? AND "
                       "CodErogante = ? AND Tipo = 'C' AND CodFisc <> ''");
    // Counts distinct pairs of quadro (the first two characters of the field code) and sheet: an
    // agent with ST fields on sheets 1 and 2 and SX fields on sheet 1 counts 3.
    const QString moduli =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ") +
        d.left(QStringLiteral("Campo"), 2) +
        QStringLiteral(" AS Quadro, Modulo FROM MOD_770 WHERE Anno = ? AND CodErogante = ?) M");
    try {
        // Rows of this kind left by an earlier run would otherwise be printed with the new ones.
        if (!m_buffer->Delete(kModelloRiepilogo))
            return false;
        // Columns 1 to 5 are the CU date, the CU file, the 770 date, the 770 file and the
        // supplier. Agents listed for this user in A_UtentiEroganti of the general database are
        // left out.
        QSqlQuery q = m_working.query(
            QStringLiteral("SELECT CodErogante, D01, S01, D02, S02, S05 FROM G_AnaErog WHERE "
                           "(D01 IS NOT NULL OR D02 IS NOT NULL) AND CodErogante NOT IN (SELECT "
                           "CodErogante FROM ") +
                m_working.table(db::names::Generale, QStringLiteral("A_UtentiEroganti")) +
                QStringLiteral(" WHERE IDUtente = ?) ORDER BY CodErogante"),
            {m_idUtente});
        int totalePercipienti = 0;
        int totaleModuli = 0;
        auto scrivi = [&](int erogante, const QMap<int, QString>& valori) {
            RigaStampa& riga = m_buffer->Addnew(erogante, 0, kModelloRiepilogo);
            // n01 carries the running position of the row, so the totals line, written last with
            // n01 one past the last agent, follows them.
            riga.n01 = QString::number(m_eroganti + 1);
            riga.valori = valori;
            return m_buffer->Update();
        };
        while (q.next()) {
            const DatiErogante erogante =
                DatiErogante::leggi(m_working, int(db::nzInt(q.value(0))));
            // A null date means that file was never written; its count is then skipped and its
            // cells stay blank rather than showing 0.
            const bool cu = !q.value(1).isNull();
            const bool q770 = !q.value(3).isNull();
            const int certificati = cu ? conta(percipienti, erogante.codice) : 0;
            const int fogli = q770 ? conta(moduli, erogante.codice) : 0;
            totalePercipienti += certificati;
            totaleModuli += fogli;
            if (!scrivi(erogante.codice,
                        {{Codice, erogante.codiceTesto()},
                         {Nome, erogante.nome},
                         {DataCU, testoData(q.value(1))},
                         {FileCU, db::nzText(q.value(2)).trimmed()},
                         {Percipienti, cu ? QString::number(certificati) : QString()},
                         {Data770, testoData(q.value(3))},
                         {File770, db::nzText(q.value(4)).trimmed()},
                         {Moduli, q770 ? QString::number(fogli) : QString()},
                         {Fornitore, db::nzText(q.value(5)).trimmed()}}))
                return false;
            ++m_eroganti;
        }
        // No totals line is written when no agent qualifies.
        if (m_eroganti > 0 &&
            !scrivi(0, {{Nome, QStringLiteral("Totale: %1 sostituti").arg(m_eroganti)},
                        {Percipienti, QString::number(totalePercipienti)},
                        {Moduli, QString::number(totaleModuli)}}))
            return false;
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaRiepilogoEsportazioni"),
                          base::ModuleKind::Modulo, QStringLiteral("ast770"));
        return false;
    }
    RichiestaReport r;
    r.modello = kModelloRiepilogo;
    r.titolo = QStringLiteral("Riepilogo delle esportazioni");
    r.filePdf = filePdf;
    r.pdf = true;
    const bool stampato = m_anteprima.Init(r);
    // Delete is evaluated first, so the buffer is emptied even when the layout failed, and the
    // result is false if either step failed.
    return m_buffer->Delete(kModelloRiepilogo) && stampato;
}

} // namespace print
