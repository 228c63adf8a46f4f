/*
 * Prints, for each agent code given, a commitment page built from four frontispiece fields of
 * MOD_770 and writes each page to its own PDF in the chosen folder. The agent's data come from
 * DatiErogante::leggi on the working connection, and the page goes through a StampaPerErogante
 * built on the general connection. The result lists the files written. A failed print stops the
 * run at once, an exception is reported through the Ui, and a run that wrote no file counts as
 * failed.
 */
#include "print/ImpegnoTrasmissione.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "print/DatiErogante.h"
#include "print/StampaPerErogante.h"

#include <QDir>

namespace print {

namespace {

// The report kind handed to StampaPerErogante::aggiungi for each agent's page.
constexpr int kModelloImpegno = 108;

// The commitment section of the frontispiece, in the order of the buffer columns 3 to 6.
const QStringList kCampi{QStringLiteral("BA001110"), QStringLiteral("BA001111"),
                         QStringLiteral("BA001112"), QStringLiteral("BA001113")};

} // namespace

ImpegnoTrasmissione::ImpegnoTrasmissione(db::Connection& working, db::Connection& general,
                                         base::Ui& ui, const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_stampa(std::make_unique<StampaPerErogante>(general, ui, ambiente)) {}

ImpegnoTrasmissione::~ImpegnoTrasmissione() = default;

// Codes are compared after trimming, so " 2 " gives the text of code 2. Any other code, empty
// included, comes back trimmed and unchanged.
QString ImpegnoTrasmissione::descrizioneImpegno(const QString& codice) {
    if (codice.trimmed() == QLatin1String("1"))
        return QStringLiteral("1 - dichiarazione predisposta dal sostituto d'imposta");
    if (codice.trimmed() == QLatin1String("2"))
        return QStringLiteral("2 - dichiarazione predisposta da chi effettua l'invio");
    return codice.trimmed();
}

EsitoStampa ImpegnoTrasmissione::stampa(const QList<int>& eroganti, const QString& cartella) {
    EsitoStampa esito;
    try {
        for (int codice : eroganti) {
            const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
            QMap<QString, QString> campi;
            // Sorting by Modulo means the loop below keeps the lowest module's non-empty value of
            // each field.
            QSqlQuery q = m_working.query(
                QStringLiteral("SELECT Campo, Valore FROM MOD_770 WHERE Anno = 2017 AND "
                               "CodErogante = ? AND Campo IN (?, ?, ?, ?) ORDER BY Modulo"),
                {codice, kCampi[0], kCampi[1], kCampi[2], kCampi[3]});
            while (q.next()) {
                const QString campo = db::nzText(q.value(0)).trimmed();
                const QString valore = db::nzText(q.value(1)).trimmed();
                // Empty values are skipped and later values of the same field are ignored, so a
                // field filled only in module 2 still shows.
                if (!valore.isEmpty() && !campi.contains(campo))
                    campi.insert(campo, valore);
            }
            // The intermediary is the first field. Without it the user is warned and the agent
            // gets no file.
            if (campi.value(kCampi[0]).isEmpty()) {
                m_ui.warning(QStringLiteral("Il frontespizio dell'erogante %1 non indica "
                                            "l'intermediario che trasmette: nessun impegno da "
                                            "stampare.")
                                 .arg(erogante.codiceTesto()),
                             base::programTitle());
                continue;
            }
            RigaStampa riga;
            riga.valori = {{1, erogante.codiceFiscale},
                           {2, erogante.nome},
                           {3, campi.value(kCampi[0])},
                           {4, campi.value(kCampi[1])},
                           {5, descrizioneImpegno(campi.value(kCampi[2]))},
                           {6, campi.value(kCampi[3])}};
            const QString file = QDir(cartella).filePath(
                QStringLiteral("impegno_") + erogante.codiceTesto() + QStringLiteral(".pdf"));
            // If aggiungi fails, scrivi is not called. Either failure returns at once with
            // riuscita false, and esito.file still holds the files written before.
            if (!m_stampa->aggiungi(kModelloImpegno, erogante, {riga}) ||
                !m_stampa->scrivi(file, QStringLiteral("Impegno alla trasmissione telematica - ") +
                                            erogante.nome)) {
                esito.riuscita = false;
                return esito;
            }
            esito.file << file;
        }
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaImpegno"), base::ModuleKind::Modulo,
                          QStringLiteral("ast770"));
        esito.riuscita = false;
    }
    // An empty agent list, or one where every agent was skipped, also reports failure.
    if (esito.file.isEmpty())
        esito.riuscita = false;
    return esito;
}

} // namespace print
