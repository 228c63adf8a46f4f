/*
 * Turns the self-employed fee records into certification sheets, one run per agent. ImportaCULA
 * reads the whole C_Anagrafica register into m_registro once. For each agent it then calls the
 * caller's loader and, if that succeeds, runs importaErogante under db::retryWhenAsked.
 * importaErogante locks the agent, loads its fees into m_parcelle, picks the payees and passes
 * each to importaPercipiente. importaPercipiente groups the fees by causale and rate and writes
 * one AU sheet per group through ScrittoreCU. m_conteggio counts the sheets written and is rolled
 * back whenever an agent's work is not kept.
 */
#include "cu/ImportazioneLA.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "cu/AnagraficaCU.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"
#include "db/AgentLock.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDatiCU.h"

#include <QSqlQuery>
#include <map>

namespace cu {

namespace {

const char* const kImporti[] = {"LORDO", "NonSogg",    "Previd",   "Spese",
                                "Provv", "Imponibile", "Ritenuta", "Contributi"};
// Indexes the eight amount columns in the order leggiParcelle reads them, which is also the order
// of kImporti. Conta (8) sizes the per-group amount arrays.
enum Importo { Lordo, NonSogg, Previd, Spese, Provv, Imponibile, Ritenuta, Contributi, Conta };

} // namespace

ImportazioneLA::ImportazioneLA(db::Connection& working, base::Ui& ui, StatoImportazione& stato,
                               ScrittoreCU& scrittore, AnagraficaCU& anagrafica)
    : m_working(working), m_ui(ui), m_stato(stato), m_scrittore(scrittore),
      m_anagrafica(anagrafica) {}

// LA12 wins when it is non-blank after trimming; otherwise LA1 is used, so a blank LA12 falls back
// to LA1.
QString ImportazioneLA::codiceFiscale(const RigaDati& p) {
    const QString la12 = p.testo(QStringLiteral("LA12")).trimmed();
    return la12.isEmpty() ? p.testo(QStringLiteral("LA1")).trimmed() : la12;
}

// Trailing zeros are stripped only when there is a decimal comma, so integer text such as "1200"
// is left alone. For example "12,50" becomes "12,5", and "12,00" becomes "12," and then "12". A
// negative zero that ends up as "-0" is written as "0".
QString ImportazioneLA::testoImporto(const base::Importo& value) {
    QString text = base::formatImporto(value, QString());
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// GROUP BY returns each payee with at least one fee for this agent exactly once. The order is by
// la2 then la3, or by IDPercipiente. Codes are returned as decimal strings so they can stand in
// for o.percipienti.
QStringList ImportazioneLA::percipientiDi(int erogante, bool ordinePerNome) {
    QSqlQuery q = m_working.queryWhole(
        QStringLiteral("SELECT C_Parcelle.IDPercipiente, C_Anagrafica.la2, C_Anagrafica.la3 "
                       "FROM C_Parcelle INNER JOIN C_Anagrafica ON C_Parcelle.IDPercipiente = "
                       "C_Anagrafica.IDPercipiente WHERE C_Parcelle.IDErogante = ? "
                       "GROUP BY C_Parcelle.IDPercipiente, C_Anagrafica.la2, C_Anagrafica.la3 "
                       "ORDER BY ") +
            (ordinePerNome ? QStringLiteral("C_Anagrafica.la2, C_Anagrafica.la3")
                           : QStringLiteral("C_Parcelle.IDPercipiente")),
        {erogante});
    QStringList codes;
    while (q.next())
        codes << QString::number(q.value(0).toInt());
    return codes;
}

int ImportazioneLA::importaErogante(int erogante, const Opzioni& o, int step,
                                    const QString& agente) {
    // m_stato.errori is zeroed first, so only errors raised by other components while this agent
    // runs are added to the returned count.
    int errori = 0;
    m_stato.errori = 0;
    try {
        db::Transaction transaction(m_working);
        db::lockAgent(m_working, erogante, m_ui, {});
        leggiParcelle(erogante);
        // With several agents, the payees come from the agent's own fees. With a single agent, the
        // caller's selection o.percipienti is used. Codes missing from m_registro are skipped
        // silently.
        const QStringList codes =
            o.eroganti.size() > 1 ? percipientiDi(erogante, o.ordinePerNome) : o.percipienti;
        QList<const RigaDati*> payees;
        QStringList fiscalCodes;
        for (const QString& code : codes) {
            const auto it = m_registro.constFind(code.toInt());
            if (it == m_registro.constEnd())
                continue;
            payees << &*it;
            fiscalCodes << codiceFiscale(*it);
        }
        // The store gets every fiscal code before any sheet is written. DimenticaFogli is called
        // on both the normal path and the exception path.
        m_scrittore.store().RicordaFogli(erogante, fiscalCodes);
        for (const RigaDati* payee : std::as_const(payees)) {
            if (m_ui.cancelled())
                break;
            const int code = int(payee->intero(QStringLiteral("IDPercipiente")));
            m_ui.progressStep(step, QStringLiteral("Erogante: ") + agente,
                              QStringLiteral("Percipiente: %1").arg(code, 5, 10, QLatin1Char('0')));
            errori += importaPercipiente(erogante, *payee, o);
        }
        m_scrittore.store().DimenticaFogli();
        errori += m_stato.errori;
        m_stato.errori = 0;
        // The transaction is committed only when neither this function nor the writer reported
        // errors and the user did not cancel.
        if (errori == 0 && !m_ui.cancelled())
            transaction.commit();
    } catch (const base::AppError& error) {
        m_scrittore.store().DimenticaFogli();
        base::reportError(m_ui, error, QStringLiteral("ImportaCULA"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
        ++errori;
    }
    return errori;
}

// Returns true only if nothing was cancelled and no agent failed. The progress bar has one step
// per agent plus one.
bool ImportazioneLA::ImportaCULA(const Opzioni& o, const std::function<bool(int)>& caricaErogante) {
    m_conteggio = 0;
    int erroriTotali = 0;
    m_ui.progressBegin(QStringLiteral("IMPORTAZIONE LAVORO AUTONOMO"), int(o.eroganti.size()) + 1);
    try {
        // The register is read once for all agents; m_registro indexes those rows by IDPercipiente
        // for importaErogante.
        QList<RigaDati> registro;
        QSqlQuery payees =
            m_working.query(QStringLiteral("SELECT * FROM C_Anagrafica ORDER BY IDPercipiente"));
        while (payees.next()) {
            registro << RigaDati::corrente(payees);
            m_registro.insert(int(registro.last().intero(QStringLiteral("IDPercipiente"))),
                              registro.last());
        }
        m_anagrafica.RicordaRegistroLA(registro);
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("ImportaCULA"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
        m_ui.progressEnd();
        return false;
    }
    int step = 0;
    int completati = 0;
    for (const QString& agent : o.eroganti) {
        if (m_ui.cancelled())
            break;
        const int erogante = agent.toInt();
        const QString agente = QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
        m_ui.progressStep(++step, QStringLiteral("Erogante: ") + agente);
        int errori = 0;
        // The saved count lets a retry, a cancel or an error undo the sheets counted for this
        // agent, so the final message counts only kept work.
        const int conteggioPrima = m_conteggio;
        bool caricato = false;
        try {
            caricato = caricaErogante(erogante);
        } catch (const base::AppError& error) {
            base::reportError(m_ui, error, QStringLiteral("ImportaCULA"),
                              base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
            ++errori;
        }
        if (caricato) {
            // A transaction the server took back (another clerk's) runs again.
            db::retryWhenAsked(m_working, [&] {
                // Each attempt starts again from the saved count. The lambda reports it is done
                // when there were no errors or the user cancelled.
                m_conteggio = conteggioPrima;
                errori = importaErogante(erogante, o, step, agente);
                return errori == 0 || m_ui.cancelled();
            });
            if (m_ui.cancelled()) { // the transaction took the agent back
                m_conteggio = conteggioPrima;
                break;
            }
            if (errori == 0)
                ++completati;
        }
        // An error from the loader or from the import restores the counter, adds to the total and
        // warns, naming the agent.
        if (errori != 0) {
            m_conteggio = conteggioPrima;
            erroriTotali += errori;
            m_ui.warning(QStringLiteral("Si sono verificati degli errori durante "
                                        "l'importazione!\rImportazione non eseguita per "
                                        "l'erogante ") +
                             agente + QStringLiteral("\r\rL'importazione è stata interrotta!"),
                         base::programTitle());
        }
    }
    m_ui.progressEnd();
    if (m_ui.cancelled()) {
        m_ui.reportCancelled(completati, int(o.eroganti.size()));
        return false;
    }
    if (erroriTotali != 0) {
        m_ui.warning(QStringLiteral("Si sono verificati degli errori durante l'importazione!"
                                    "\rImportazione non eseguita o eseguita parzialmente."),
                     base::programTitle());
        return false;
    }
    // With one agent, the message shows its code padded to three digits, for example 7 becomes
    // "007".
    if (o.eroganti.size() == 1)
        m_ui.information(QStringLiteral("Sono stati inserite n. %1 comunicazioni \rPer "
                                        "l'erogante %2")
                             .arg(m_conteggio)
                             .arg(o.eroganti.first().toInt(), 3, 10, QLatin1Char('0')),
                         base::programTitle());
    else
        m_ui.information(
            QStringLiteral("Sono state inserite n. %1 comunicazioni.").arg(m_conteggio),
            base::programTitle());
    return true;
}

// Only fees with Anno770 "2016" are read. Columns 1 to 10 (Causale, Aliquota and the eight
// amounts, 2 + Conta values) are stored per payee, keyed by column 0.
void ImportazioneLA::leggiParcelle(int erogante) {
    m_parcelle.clear();
    QSqlQuery q = m_working.queryWhole(
        QStringLiteral("SELECT IDPercipiente, Causale, Aliquota, LORDO, NonSogg, Previd, Spese, "
                       "Provv, Imponibile, Ritenuta, Contributi FROM C_Parcelle WHERE "
                       "IDErogante = ? AND Anno770 = ?"),
        {erogante, QStringLiteral("2016")});
    while (q.next()) {
        QVariantList parcella;
        for (int c = 1; c <= 2 + Conta; ++c)
            parcella << q.value(c);
        m_parcelle[q.value(0).toInt()] << parcella;
    }
}

// Returns the writer's error count, or 1 when MaxFoglio fails. New sheets follow the highest
// existing AU sheet: if it is 3, the first new one is 4.
int ImportazioneLA::importaPercipiente(int erogante, const RigaDati& p, const Opzioni& o) {
    const int id = int(p.intero(QStringLiteral("IDPercipiente")));
    const QString cf = codiceFiscale(p);
    m_scrittore.azzeraErrori();
    m_scrittore.percipiente(cf, id);
    store::clsDatiCU& store = m_scrittore.store();
    store.clearError();
    int s = store.MaxFoglio(QStringLiteral("AU"), erogante, store::kTipoCU, cf) + 1;
    if (store.failed())
        return 1;
    QString nome = p.testo(QStringLiteral("la2")).trimmed();
    if (!p.testo(QStringLiteral("la3")).trimmed().isEmpty())
        nome += QStringLiteral(" ") + p.testo(QStringLiteral("la3")).trimmed();
    // In names-only mode, one sheet gets just the name field and counts as one communication.
    if (o.soloNomi) {
        m_scrittore.scrivi(s, QStringLiteral("AU000000"), nome);
        ++m_conteggio;
        return m_scrittore.errori();
    }

    // The fees are added up here, exactly, rather than by the database's floating sums.
    struct Gruppo {
        QString causale;
        std::array<base::Importo, Conta> importi{};
    };
    // The key is causale plus rate, so fees with the same causale but different rates go on
    // separate sheets. Map order puts the sheets in causale order, then rate order.
    std::map<std::pair<QString, base::Importo>, Gruppo> gruppi;
    for (const QVariantList& parcella : m_parcelle.value(id)) {
        const QString causale = db::nzText(parcella[0]);
        const base::Importo aliquota = importoDi(parcella[1]);
        Gruppo& g = gruppi[{causale, aliquota}];
        g.causale = causale;
        // parcella[2 + i] lines up with the enum: index 2 is LORDO and index 9 is Contributi.
        for (int i = 0; i < Conta; ++i)
            g.importi[std::size_t(i)] += importoDi(parcella[2 + i]);
    }
    const bool la12 = !p.testo(QStringLiteral("LA12")).trimmed().isEmpty();
    QString ultimaCausale;
    for (const auto& [key, g] : gruppi) {
        const auto& a = g.importi;
        m_scrittore.scrivi(s, QStringLiteral("AU000000"), nome);
        m_scrittore.scrivi(s, QStringLiteral("AU001001"), g.causale.trimmed());
        m_scrittore.scrivi(s, QStringLiteral("AU001004"), testoImporto(a[Lordo]));
        // Sums the parts that are not taxed. For example Previd 100 + NonSogg 50 + Spese 0 + Provv
        // 0 gives 150.
        const base::Importo n = a[Previd] + a[NonSogg] + a[Spese] + a[Provv];
        // When LA12 is set, the sum goes in AU001005. Otherwise it goes in AU001007, and
        // o.codiceNonSoggette is written to AU001006 only when the sum is positive.
        if (la12) {
            m_scrittore.scrivi(s, QStringLiteral("AU001005"), testoImporto(n));
        } else {
            if (n > base::Importo())
                m_scrittore.scrivi(s, QStringLiteral("AU001006"), o.codiceNonSoggette);
            m_scrittore.scrivi(s, QStringLiteral("AU001007"), testoImporto(n));
        }
        m_scrittore.scrivi(s, QStringLiteral("AU001008"), testoImporto(a[Imponibile]));
        m_scrittore.scrivi(s, QStringLiteral("AU001009"), testoImporto(a[Ritenuta]));
        ultimaCausale = g.causale.trimmed();
        ++m_conteggio;
        ++s;
    }
    // ultimaCausale is the causale of the last group in key order, or empty when the payee has no
    // fees.
    m_anagrafica.ImportaAnagrafica(m_scrittore, id, cf, ultimaCausale);
    m_scrittore.percipiente(cf, id);
    return m_scrittore.errori();
}

} // namespace cu
