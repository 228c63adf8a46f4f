/*
 * Lays out the quadri of the 770 return as printed forms and writes them to PDF. For each agent,
 * stampaErogante walks the quadri in return order. For each quadro, scriviQuadro empties the
 * buffer's kind-101 rows and refills them with that quadro's values, grouped by sheet and mapped
 * to print columns through the format table. impagina then lays them out before the next quadro
 * replaces them. Each agent's pages go to its own PDF and to the collecting file run by
 * stampaInRaccolta, and stampaSXAnnoPrecedente takes the same path reading the historical
 * database.
 */
#include "print/Stampa770.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "print/ScritturaPdf.h"
#include "print/clsStampeTemporanee.h"
#include "store/FieldRow.h"
#include "store/clsFormato.h"

#include <QDir>

namespace print {

namespace {

constexpr int kModello770 = 101;
// Sub-kinds follow the position in quadri(): BA is 120, ST 125, DI 129.
constexpr int kPrimoSottoModello = 120;

// The quadro number and the pages of its form.
struct Forma {
    int numero;
    QList<int> pagine;
};

// An unknown code gives a default Forma with no pages, so scriviQuadro writes no rows for it. SY
// and DI reuse page numbers of BA under their own quadro numbers.
Forma forma(const QString& quadro) {
    static const QHash<QString, Forma> forme{
        {QStringLiteral("BA"), {1, {1, 2}}},   {QStringLiteral("SF"), {2, {4, 5}}},
        {QStringLiteral("SI"), {3, {6}}},      {QStringLiteral("SK"), {4, {7, 8}}},
        {QStringLiteral("SS"), {5, {9}}},      {QStringLiteral("ST"), {6, {10, 11}}},
        {QStringLiteral("SV"), {7, {12, 13}}}, {QStringLiteral("SX"), {8, {14}}},
        {QStringLiteral("SY"), {9, {1, 2}}},   {QStringLiteral("DI"), {10, {1}}}};
    return forme.value(quadro);
}

} // namespace

Stampa770::Stampa770(db::Connection& working, db::Connection& general, base::Ui& ui,
                     const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_formato(std::make_unique<store::clsFormato>(general, ui)),
      m_anteprima(*m_buffer, ui, ambiente) {}

Stampa770::~Stampa770() = default;

const QStringList& Stampa770::quadri() {
    static const QStringList tutti{QStringLiteral("BA"), QStringLiteral("SF"), QStringLiteral("SI"),
                                   QStringLiteral("SK"), QStringLiteral("SS"), QStringLiteral("ST"),
                                   QStringLiteral("SV"), QStringLiteral("SX"), QStringLiteral("SY"),
                                   QStringLiteral("DI")};
    return tutti;
}

int Stampa770::StampaQuadro(const DatiErogante& erogante, const QString& quadro) {
    return scriviQuadro(erogante, quadro,
                        QStringLiteral("SELECT Modulo, Campo, Valore FROM MOD_770 WHERE Anno = "
                                       "2017 AND CodErogante = ? AND ") +
                            m_working.dialect().left(QStringLiteral("Campo"), 2) +
                            QStringLiteral(" = ? ORDER BY Modulo"),
                        {erogante.codice, quadro});
}

int Stampa770::scriviQuadro(const DatiErogante& erogante, const QString& quadro, const QString& sql,
                            const QVariantList& valori) {
    // The format table is loaded once per object; a failed load leaves the flag unset, so the next
    // call tries again.
    if (!m_formatoLetto) {
        if (!m_formato->Init())
            return -1;
        m_formatoLetto = true;
    }
    // The buffer must hold only this quadro's rows when impagina runs, as every quadro shares kind
    // 101.
    if (!m_buffer->Delete(kModello770))
        return -1;
    const Forma f = forma(quadro);
    QMap<int, QMap<int, QString>> fogli; // sheet -> print column -> value
    {
        QSqlQuery q = m_working.query(sql, valori);
        while (q.next()) {
            const QString campo = db::nzText(q.value(1));
            const store::FormatoCampo* formato = m_formato->find(campo);
            const QString valore = db::nzText(q.value(2));
            // The sheet's entry is created before the filter below, so a sheet whose values are
            // all empty or unmapped still gets its pages, carrying only the agent and the sheet
            // number.
            QMap<int, QString>& colonne = fogli[int(db::nzInt(q.value(0)))];
            // Only fields with a print column from 1 to kUltimaColonna and a non-empty value are
            // kept.
            if (formato && formato->tmp > 0 && formato->tmp <= kUltimaColonna && !valore.isEmpty())
                colonne.insert(formato->tmp, valore);
        }
    }
    // Each sheet is written once per page of the form: ST with sheets 1 and 2 gives four rows,
    // each sheet on pages 10 and 11.
    for (auto foglio = fogli.cbegin(); foglio != fogli.cend(); ++foglio) {
        for (int pagina : f.pagine) {
            RigaStampa& riga = m_buffer->Addnew(erogante.codice, 0, kModello770, f.numero, pagina);
            // The agent and the sheet head the row; a field of the quadro printed in the
            // same column keeps its own value.
            riga.valori.insert(1, erogante.codiceFiscale);
            riga.valori.insert(2, QStringLiteral("%1").arg(foglio.key(), 2, 10, QLatin1Char('0')));
            riga.valori.insert(foglio.value());
            // The sheet number also goes into the sort key.
            riga.n01 = QString::number(foglio.key());
            if (!m_buffer->Update())
                return -1;
        }
    }
    // The number of sheets found, so 0 tells the caller the agent has no data for this quadro.
    return int(fogli.size());
}

QList<PaginaStampata> Stampa770::impagina(const DatiErogante& erogante, const QString& quadro) {
    RichiestaReport r;
    r.modello = kModello770;
    // indexOf gives -1 for a code outside quadri(), which would select sub-kind 119.
    r.sottoModello = kPrimoSottoModello + int(quadri().indexOf(quadro));
    r.erogante = erogante.codice;
    r.descrizioneErogante = erogante.codiceFiscale + QStringLiteral(" - ") + erogante.nome;
    // A failed layout yields no pages for this quadro; the caller goes on with the rest.
    if (!m_anteprima.impagina(r))
        return {};
    return m_anteprima.pagine();
}

EsitoStampa Stampa770::stampa(const QList<int>& eroganti, const QStringList& scelti,
                              const QString& cartella) {
    try {
        return stampaEroganti(eroganti, scelti, cartella);
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaQuadri"), base::ModuleKind::Modulo,
                          QStringLiteral("ast770"));
        EsitoStampa esito;
        esito.riuscita = false;
        return esito;
    }
}

EsitoStampa Stampa770::stampaEroganti(const QList<int>& eroganti, const QStringList& scelti,
                                      const QString& cartella) {
    // An empty selection means every quadro.
    const QStringList elenco = scelti.isEmpty() ? quadri() : scelti;
    return stampaInRaccolta(m_ui, cartella, QStringLiteral("770_raccolta.pdf"),
                            QStringLiteral("Modello 770/2017"),
                            [&](RaccoltaPdf& raccolta, EsitoStampa& esito) {
                                // The first agent that fails stops the whole run.
                                for (int codice : eroganti) {
                                    if (!stampaErogante(DatiErogante::leggi(m_working, codice),
                                                        elenco, cartella, raccolta, esito))
                                        return false;
                                }
                                return true;
                            });
}

bool Stampa770::stampaErogante(const DatiErogante& erogante, const QStringList& elenco,
                               const QString& cartella, RaccoltaPdf& raccolta, EsitoStampa& esito) {
    QList<PaginaStampata> pagine;
    for (const QString& quadro : quadri()) { // the order of the return, whatever was asked
        if (!elenco.contains(quadro))
            continue;
        // StampaQuadro clears and refills the buffer, so each quadro is laid out right after its
        // rows are written and before the next one overwrites them.
        const int fogli = StampaQuadro(erogante, quadro);
        if (fogli < 0)
            return false;
        if (fogli > 0)
            pagine << impagina(erogante, quadro);
    }
    // Leaves no kind-101 rows behind for the next agent or print.
    if (!m_buffer->Delete(kModello770))
        return false;
    if (pagine.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun quadro da stampare per l'erogante %1.")
                         .arg(erogante.codiceTesto()),
                     base::programTitle());
        // An agent with nothing to print is only warned about; returning true lets the run go on
        // with the next one.
        return true;
    }
    const QString file = QDir(cartella).filePath(QStringLiteral("770_") + erogante.codiceTesto() +
                                                 QStringLiteral(".pdf"));
    QString errore;
    if (!scriviPdf(file, pagine, QStringLiteral("Modello 770/2017 - ") + erogante.nome, &errore)) {
        m_ui.critical(errore, base::programTitle());
        return false;
    }
    esito.file << file;
    // Pages reach the collecting file only after the agent's own PDF was written.
    raccolta.aggiungi(pagine);
    m_ui.processEvents();
    return true;
}

EsitoStampa Stampa770::stampaSXAnnoPrecedente(int codice, const QString& cartella) {
    EsitoStampa esito;
    try {
        const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
        // Same writing path as StampaQuadro, but the rows come from the historical MOD_770 for the
        // previous year-month and only the SX quadro.
        const int fogli =
            scriviQuadro(erogante, QStringLiteral("SX"),
                         QStringLiteral("SELECT Modulo, Campo, Valore FROM ") +
                             m_working.table(db::names::Storico, QStringLiteral("MOD_770")) +
                             QStringLiteral(" WHERE AnnoMese = ? AND CodErogante = ? AND ") +
                             m_working.dialect().left(QStringLiteral("Campo"), 2) +
                             QStringLiteral(" = 'SX' ORDER BY Modulo"),
                         {store::annoMesePrecedente(), codice});
        // A result of -1 was already reported by the failing step, so only 0 gets the warning.
        if (fogli <= 0) {
            if (fogli == 0)
                m_ui.warning(QStringLiteral("Modello SX Anno Precedente non trovato!"),
                             base::programTitle());
            esito.riuscita = false;
            return esito;
        }
        const QList<PaginaStampata> pagine = impagina(erogante, QStringLiteral("SX"));
        m_buffer->Delete(kModello770);
        // Named with the previous year, e.g. "770_<agent>_SX2016.pdf".
        const QString file = QDir(cartella).filePath(QStringLiteral("770_%1_SX%2.pdf")
                                                         .arg(erogante.codiceTesto())
                                                         .arg(store::kAnnoPrecedente));
        QString errore;
        if (!scriviPdf(file, pagine,
                       QStringLiteral("Quadro SX %1 - ").arg(store::kAnnoPrecedente) +
                           erogante.nome,
                       &errore)) {
            m_ui.critical(errore, base::programTitle());
            esito.riuscita = false;
            return esito;
        }
        esito.file << file;
        // The page count is set only on this path; stampa does not fill it.
        esito.pagine = int(pagine.size());
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaSX"), base::ModuleKind::Modulo,
                          QStringLiteral("ast770"));
        esito.riuscita = false;
    }
    return esito;
}

} // namespace print
