/*
 * Runs one report request and builds the shared print environment. The request's kind and sub-kind
 * pick a definition file, which is read once and cached. The buffer is then filled through
 * clsStampeTemporanee::Carica, and the rows are laid out with Impaginatore. Init prints the pages
 * directly, exports them to a named, temporary or collecting PDF, or previews them. Direct
 * printing and preview need a SchermoStampa, while export does not. impagina clears the pages and
 * the written file before each run, so pagine() and fileScritto() reflect only the latest request.
 * An exported file may also be handed to the external merge program with a collector name.
 */
#include "print/PrnAnteprima.h"

#include "base/DataFolder.h"
#include "base/Ui.h"
#include "print/ScritturaPdf.h"
#include "print/UnionePdf.h"
#include "print/clsStampeTemporanee.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace print {

namespace {

// The year folder that fileReport puts in every definition path.
const QString kAnno = QStringLiteral("2017");

// Kinds that are exported and collected rather than previewed (official forms).
bool modelloUfficiale(int modello) {
    return modello == 100 || modello == 101 || modello == 300;
}

// Used together with modelloUfficiale in Init. Kind 101 with sub-kind 125 and no file name goes to
// the temporary file, while kind 101 with sub-kind 5 is previewed.
bool sottoModelloRaccolto(int sottoModello) {
    return (sottoModello >= 110 && sottoModello <= 130) ||
           (sottoModello >= 301 && sottoModello <= 319);
}

// Boolean parameters reach the definition as the texts "True" and "False".
QString flag(bool valore) {
    return valore ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Only the mode, the user, the folders and the merge program are set. proprietario, provvisorio
// and schermo keep their defaults for the caller to fill.
AmbienteStampa AmbienteStampa::predefinito(int modalita, int idUtente) {
    AmbienteStampa a;
    a.modalita = modalita;
    a.idUtente = idUtente;
    a.cartellaReport = base::programDataFolder() + QStringLiteral("/reports");
    a.cartellaProgramma = QDir::tempPath();
    // The merge program sits beside the program once installed, in its own build folder
    // before.
    const QString accanto =
        QCoreApplication::applicationDirPath() + QStringLiteral("/ZefiroMergePDF");
#ifdef SOSTITUTO_MERGE_PDF
    // When the build defines SOSTITUTO_MERGE_PDF, the program beside the executable is used if it
    // exists, and the macro's path otherwise.
    a.programmaUnione = QFileInfo::exists(accanto) ? accanto : QStringLiteral(SOSTITUTO_MERGE_PDF);
#else
    a.programmaUnione = accanto;
#endif
    return a;
}

PrnAnteprima::PrnAnteprima(clsStampeTemporanee& buffer, base::Ui& ui, AmbienteStampa ambiente)
    : m_buffer(buffer), m_ui(ui), m_ambiente(std::move(ambiente)) {}

QString PrnAnteprima::nomeReport(int modello, int sottoModello, bool sintetico) {
    switch (modello) {
    case 5:
    case 6:
        return QStringLiteral("rptAnaPerc1");
    case 7:
    case 8:
        return QStringLiteral("rptAnaPerc2");
    case 42:
        return QStringLiteral("rptEtichette67x36");
    case 43:
        return QStringLiteral("rptEtichette105x48");
    case 44:
        return QStringLiteral("rptEtichette52x24");
    case 45:
        return QStringLiteral("rptEtichette70x37");
    case 51:
        return QStringLiteral("rptVerificaO1M");
    case 52:
        return QStringLiteral("rptSXS");
    case 101: {
        static const QStringList quadri{QStringLiteral("rptBA"), QStringLiteral("rptSF"),
                                        QStringLiteral("rptSI"), QStringLiteral("rptSK"),
                                        QStringLiteral("rptSS"), QStringLiteral("rptST"),
                                        QStringLiteral("rptSV"), QStringLiteral("rptSX"),
                                        QStringLiteral("rptSY"), QStringLiteral("rptDI")};
        // Sub-kinds 120 to 129 index the ten names, so 120 gives rptBA and 129 gives rptDI. Any
        // other sub-kind of 101 has no report.
        return sottoModello >= 120 && sottoModello <= 129 ? quadri[sottoModello - 120] : QString();
    }
    case 102:
        return QStringLiteral("rptNumeroCertificazioniErog");
    case 103:
        return QStringLiteral("rptDatiRiassuntiviIRPEF");
    case 104:
        return QStringLiteral("rptNumeroCertificazioni");
    case 105:
        return QStringLiteral("rptBrogliaccioSTSV");
    case 107:
        return QStringLiteral("rptRiepilogoEsportazioni");
    case 108:
        return QStringLiteral("rptImpegnoTrasmissione");
    case 109:
        return QStringLiteral("rptDatiRiassuntiviSX");
    case 110:
        return QStringLiteral("rptDatiRiassuntivi");
    // The payer list of the print menu.
    case 111:
        return QStringLiteral("rptElencoErogatori");
    case 300:
        // Kind 300 is resolved by sub-kind. Only 303 and 304 have a summary variant, chosen by
        // sintetico.
        switch (sottoModello) {
        case 301:
            return QStringLiteral("rptCUFrontespizio");
        case 302:
            return QStringLiteral("rptCUCT");
        case 303:
            return sintetico ? QStringLiteral("rptCULDSintetico") : QStringLiteral("rptCULD");
        case 304:
            return sintetico ? QStringLiteral("rptCULASintetico") : QStringLiteral("rptCULA");
        case 305:
            return QStringLiteral("rptCUScelta");
        default:
            return {};
        }
    case 320:
        return QStringLiteral("rptCUQuadratura");
    default:
        return {};
    }
}

QString PrnAnteprima::fileReport(int modello, int sottoModello, bool sintetico) const {
    const QString nome = nomeReport(modello, sottoModello, sintetico);
    if (nome.isEmpty())
        return {};
    // For example, with modalita 1 and kind 320 the path is
    // <cartellaReport>/CU/2017/rptCUQuadratura.json. Any modalita other than 1 uses the 770
    // folder.
    return m_ambiente.cartellaReport +
           (m_ambiente.modalita == 1 ? QStringLiteral("/CU/") : QStringLiteral("/770/")) + kAnno +
           QLatin1Char('/') + nome + QStringLiteral(".json");
}

// coderogante is padded to three digits, so agent 7 gives "007". It is empty when the agent is 0
// or negative.
ParametriReport PrnAnteprima::parametri(const RichiestaReport& r) const {
    return {
        {QStringLiteral("proprietario"), m_ambiente.proprietario},
        {QStringLiteral("applicazione"), r.applicazione},
        {QStringLiteral("erogante"), r.descrizioneErogante},
        {QStringLiteral("ufficiale"), flag(r.ufficiale)},
        {QStringLiteral("datastampa"), r.dataStampa},
        {QStringLiteral("autorizzazione"), r.autorizzazione},
        {QStringLiteral("autorizzazionecalce"), r.autorizzazioneCalce},
        {QStringLiteral("modello"), QString::number(r.modello)},
        {QStringLiteral("bianco"), flag(r.bianco)},
        {QStringLiteral("periodo"), r.periodo},
        {QStringLiteral("livelli"), r.livelli},
        {QStringLiteral("ordinamento"), r.livelli},
        {QStringLiteral("titolo"), r.titolo},
        {QStringLiteral("idutente"), QString::number(m_ambiente.idUtente)},
        {QStringLiteral("coderogante"),
         r.erogante > 0 ? QStringLiteral("%1").arg(r.erogante, 3, 10, QLatin1Char('0'))
                        : QString()},
        {QStringLiteral("piepagina"), r.piePagina},
        {QStringLiteral("provvedimento"),
         QStringLiteral("Conforme al Provvedimento n. 10047/2017 e successive modifiche")},
        {QStringLiteral("provvedimentocu"),
         QStringLiteral("Conforme al Provvedimento n. 10044/2017 e successive modifiche")},
        {QStringLiteral("provvisorio"), flag(m_ambiente.provvisorio)},
        {QStringLiteral("fronteretro"), flag(r.fronteRetro)},
    };
}

// With a collecting file, the pages are appended to it and an empty destination ends the export
// there. Otherwise the PDF is written, and only when there is no collecting file and a collector
// is named is it passed to unisciPdf.
bool PrnAnteprima::esporta(const RichiestaReport& r, const QString& destinazione,
                           const QString& titolo) {
    if (r.raccolta) {
        r.raccolta->aggiungi(m_pagine);
        if (destinazione.isEmpty())
            return true;
    }
    QFile::remove(destinazione);
    QString errore;
    if (!scriviPdf(destinazione, m_pagine, titolo, &errore)) {
        m_ui.critical(errore, base::programTitle());
        return false;
    }
    // Set only after a successful write, so it stays empty when writing fails.
    m_fileScritto = destinazione;
    if (r.raccolta || r.collettore.isEmpty())
        return true;
    return unisciPdf(m_ambiente.programmaUnione, destinazione,
                     r.collettore + QStringLiteral(".pdf"), m_ui);
}

// The cache is keyed by the full path. A missing file or a parse error is never cached, so each
// later call warns or retries again.
const DefinizioneReport* PrnAnteprima::definizione(int modello, int sottoModello, bool sintetico) {
    const QString percorso = fileReport(modello, sottoModello, sintetico);
    if (const auto trovata = m_definizioni.constFind(percorso); trovata != m_definizioni.cend())
        return &trovata.value();
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) {
        m_ui.warning(QStringLiteral("Report non disponibile!"), base::programTitle());
        return nullptr;
    }
    QString errore;
    std::optional<DefinizioneReport> letta = DefinizioneReport::carica(percorso, &errore);
    if (!letta) {
        m_ui.critical(errore, base::programTitle());
        return nullptr;
    }
    // The parsed definition moves into the cache, and the pointer returned refers to the cached
    // copy.
    return &m_definizioni.insert(percorso, std::move(*letta)).value();
}

bool PrnAnteprima::impagina(const RichiestaReport& r) {
    m_pagine.clear();
    m_fileScritto.clear();
    const DefinizioneReport* report = definizione(r.modello, r.sottoModello, r.sintetico);
    // Carica is told whether the definition has an elenco. Any failure answers false with the
    // pages already cleared.
    if (!report ||
        !m_buffer.Carica(r.modello, r.erogante, r.percipiente, report->elenco.has_value()))
        return false;
    // The CU forms share one kind; each row names its form in Quadro.
    QList<RigaStampa> righe;
    // Kind 300 keeps only the rows whose quadro equals the requested sub-kind, for example 302 for
    // rptCUCT. Other kinds keep every row.
    for (const RigaStampa& riga : m_buffer.Recordset())
        if (r.modello != 300 || riga.quadro == r.sottoModello)
            righe << riga;
    const ParametriReport valori = parametri(r);
    m_pagine = Impaginatore(*report, valori).impagina(righe);
    // The request's title wins over the definition's title when it is given.
    m_titolo = r.titolo.isEmpty() ? report->titolo : r.titolo;
    return true;
}

bool PrnAnteprima::Init(const RichiestaReport& r) {
    if (!impagina(r))
        return false;
    const QString& titolo = m_titolo;
    QString errore;
    if (r.stampaDiretta) {
        if (!m_ambiente.schermo) {
            m_ui.warning(QStringLiteral("Nessuna stampante disponibile!"), base::programTitle());
            return false;
        }
        // A copy count of 0 or less is printed as one copy.
        if (!m_ambiente.schermo->stampa(m_pagine, titolo, std::max(1, r.copie), r.fronteRetro,
                                        &errore)) {
            m_ui.critical(errore, base::programTitle());
            return false;
        }
        return true;
    }
    const QString temporaneo = m_ambiente.cartellaProgramma + QStringLiteral("/1.tmp");
    // A named PDF needs both a file name and the pdf flag. A file name alone falls through to the
    // rules below.
    const bool conNome = !r.filePdf.isEmpty() && r.pdf;
    QString destinazione;
    // A named request writes filePdf plus ".pdf". A collecting file gets an empty destination, so
    // its pages go only into the collection. An official kind with a collected sub-kind, such as
    // 300 with 301, goes to 1.tmp. Anything else is previewed.
    if (conNome)
        destinazione = r.filePdf + QStringLiteral(".pdf");
    else if (r.raccolta || (modelloUfficiale(r.modello) && sottoModelloRaccolto(r.sottoModello)))
        destinazione = r.raccolta ? QString() : temporaneo;
    // A collecting file reaches esporta even though its destination is empty.
    if (!destinazione.isEmpty() || r.raccolta)
        return esporta(r, destinazione, titolo);
    // Without a screen, such as on the command line, preview is impossible, so the user is asked
    // for a PDF file instead.
    if (!m_ambiente.schermo) {
        m_ui.warning(QStringLiteral("Anteprima non disponibile: indicare un file pdf."),
                     base::programTitle());
        return false;
    }
    m_ambiente.schermo->anteprima(m_pagine, titolo);
    return true;
}

} // namespace print
