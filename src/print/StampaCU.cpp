/*
 * Fills the buffer with Certificazione Unica pages (kind 300) and writes them to PDF per payee.
 * For each agent, stampaErogante first writes and lays out the agent's own front and CT sheets for
 * the collecting file. Then, for each chosen payee, it groups the stored fields by sheet and
 * writes the employee-income, self-employment and choice pages through scriviPagine. It lays those
 * out with impagina and saves "<agent>_<fiscal code>.pdf". The kind-300 rows are cleared before
 * each agent and each payee, so every layout sees only the rows just written.
 */
#include "print/StampaCU.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "print/ScritturaPdf.h"
#include "print/clsStampeTemporanee.h"

#include <QDir>
#include <QMap>

namespace print {

namespace {

constexpr int kModelloCU = 300;
// Sub-kinds of kind 300, used as the rows' Quadro and as the report definition's sub-model.
constexpr int kFrontespizio = 301;
constexpr int kQuadroCT = 302;
constexpr int kLavoroDipendente = 303;
constexpr int kLavoroAutonomo = 304;
constexpr int kScelta = 305;
// The header columns of every CU page; the points follow from column 11.
enum Intestazione {
    kCfErogante = 1,
    kNomeErogante,
    kCfPercipiente,
    kNomePercipiente,
    kFoglio,
    kNote
};

// One sheet of a payee: its field values by code and its annotations.
struct Foglio {
    QHash<QString, QString> valori;
    QStringList note;
};

} // namespace

StampaCU::StampaCU(db::Connection& working, db::Connection& general, base::Ui& ui,
                   const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_anteprima(*m_buffer, ui, ambiente) {}

StampaCU::~StampaCU() = default;

// Distinct non-empty payee codes of the agent, sorted, so payees print in fiscal-code order.
QStringList StampaCU::percipienti(int erogante) {
    QStringList codici;
    QSqlQuery q = m_working.query(
        QStringLiteral("SELECT DISTINCT CodFisc FROM MOD_CU WHERE Anno = 2017 AND CodErogante = ? "
                       "AND CodFisc IS NOT NULL AND CodFisc <> '' ORDER BY CodFisc"),
        {erogante});
    while (q.next())
        codici << db::nzText(q.value(0));
    return codici;
}

// For each page of the report definition, collects the values of its grid elements into print
// columns and writes one buffer row. Answers the rows written, or -1 when the definition is
// missing or a row cannot be stored.
int StampaCU::scriviPagine(int sottoModello, bool sintetico, const Erogante& erogante,
                           int percipiente, const QHash<QString, QString>& valori,
                           const QStringList& intestazione, int foglio, const QString& note) {
    const DefinizioneReport* report = m_anteprima.definizione(kModelloCU, sottoModello, sintetico);
    if (!report)
        return -1;
    int scritte = 0;
    for (const PaginaModello& pagina : report->pagine) {
        QMap<int, QString> colonne;
        for (const Elemento& e : pagina.elementi) {
            if (e.tipo != Elemento::Tipo::Griglia || e.sezione.isEmpty())
                continue;
            // Point p of an element reads key sezione plus p padded to cifre digits and goes to
            // column base + p - primo: with sezione "AU001", cifre 3, primo 1 and base 11, point 4
            // reads "AU001004" into column 14.
            for (int punto = e.primo; punto <= e.ultimo; ++punto) {
                const QString valore = valori.value(
                    e.sezione + QStringLiteral("%1").arg(punto, e.cifre, 10, QLatin1Char('0')));
                if (!valore.isEmpty())
                    colonne.insert(e.base + punto - e.primo, valore);
            }
        }
        // The register page always opens a certification; the others only carry data.
        const bool sempre = pagina.sezione == QLatin1String("DA") ||
                            pagina.sezione == QLatin1String("SCELTA") ||
                            sottoModello == kFrontespizio || sottoModello == kQuadroCT;
        // The notes page counts only when the sheet has notes.
        const bool conNote = pagina.sezione == QLatin1String("NOTE") && !note.isEmpty();
        // Other pages without values are skipped, so a sheet prints only the pages it fills.
        if (colonne.isEmpty() && !sempre && !conNote)
            continue;
        RigaStampa& riga =
            m_buffer->Addnew(erogante.codice, percipiente, kModelloCU, sottoModello, pagina.pagina);
        riga.valori = colonne;
        // Header values are inserted after the grid values and overwrite any grid value in columns
        // 1 up to the header's length, as do the sheet in column 5 and the notes in column 6.
        for (qsizetype i = 0; i < intestazione.size(); ++i)
            riga.valori.insert(int(i) + 1, intestazione[i]);
        // Sheet 3 becomes "03".
        riga.valori.insert(kFoglio, QStringLiteral("%1").arg(foglio, 2, 10, QLatin1Char('0')));
        if (conNote)
            riga.valori.insert(kNote, note);
        riga.n01 = QString::number(foglio);
        if (!m_buffer->Update())
            return -1;
        ++scritte;
    }
    return scritte;
}

QList<PaginaStampata> StampaCU::impagina(int erogante, int percipiente, int sottoModello,
                                         bool sintetico) {
    RichiestaReport r;
    r.modello = kModelloCU;
    r.sottoModello = sottoModello;
    r.erogante = erogante;
    r.percipiente = percipiente;
    r.sintetico = sintetico;
    if (!m_anteprima.impagina(r))
        return {};
    return m_anteprima.pagine();
}

bool StampaCU::stampaErogante(const Erogante& erogante, const QStringList& codiciFiscali,
                              bool sintetico, const QString& cartella, RaccoltaPdf& raccolta,
                              EsitoStampa& esito) {
    // The agent's own sheets open its part of the collecting file.
    QHash<QString, QString> propri;
    {
        // The agent's own fields are the rows with no payee code.
        QSqlQuery q =
            m_working.query(QStringLiteral("SELECT Campo, Valore FROM MOD_CU WHERE Anno = 2017 AND "
                                           "CodErogante = ? AND (CodFisc IS NULL OR CodFisc = '')"),
                            {erogante.codice});
        while (q.next())
            propri.insert(db::nzText(q.value(0)), db::nzText(q.value(1)));
    }
    const QStringList testata{erogante.codiceFiscale, erogante.nome};
    // Removes the previous agent's rows before its front and CT pages are written.
    if (!m_buffer->Delete(kModelloCU))
        return false;
    // Every front and CT page is written even without values, with payee 0 and sheet 1, and laid
    // out at once into the collecting file.
    for (int sotto : {kFrontespizio, kQuadroCT})
        if (scriviPagine(sotto, sintetico, erogante, 0, propri, testata, 1, {}) < 0)
            return false;
    for (int sotto : {kFrontespizio, kQuadroCT})
        raccolta.aggiungi(impagina(erogante.codice, 0, sotto, sintetico));

    const QStringList tutti = percipienti(erogante.codice);
    QStringList scelti = tutti;
    // A requested code the agent has not certified is warned about and skipped; the others keep
    // the requested order.
    if (!codiciFiscali.isEmpty()) {
        scelti.clear();
        for (const QString& cf : codiciFiscali) {
            if (tutti.contains(cf))
                scelti << cf;
            else
                m_ui.warning(QStringLiteral("Nessuna certificazione del percipiente %1 per "
                                            "l'erogante %2.")
                                 .arg(cf, erogante.codiceTesto()),
                             base::programTitle());
        }
    }
    // With no payee the agent's own pages are already in the collecting file, and the method still
    // ends by returning the final Delete's result.
    if (tutti.isEmpty())
        m_ui.warning(QStringLiteral("Nessuna certificazione da stampare per l'erogante %1.")
                         .arg(erogante.codiceTesto()),
                     base::programTitle());

    // The payee's position among the chosen ones, used as the rows' employee code and passed to
    // impagina to select them.
    int numero = 0;
    for (const QString& cf : scelti) {
        ++numero;
        QMap<int, Foglio> fogli;
        QHash<QString, QString> anagrafica;
        QSqlQuery q = m_working.query(
            QStringLiteral("SELECT Modulo, Campo, Valore, Note FROM MOD_CU WHERE Anno = 2017 AND "
                           "CodErogante = ? AND CodFisc = ? ORDER BY Modulo, Campo"),
            {erogante.codice, cf});
        while (q.next()) {
            const QString campo = db::nzText(q.value(1));
            const QString valore = db::nzText(q.value(2));
            Foglio& foglio = fogli[int(db::nzInt(q.value(0)))];
            // Register fields (DA...) are kept once per payee and added to every sheet; a code
            // repeated on later sheets keeps the last value read.
            if (campo.startsWith(QLatin1String("DA")))
                anagrafica.insert(campo, valore);
            else
                foglio.valori.insert(campo, valore);
            const QString nota = db::nzText(q.value(3)).trimmed();
            if (!nota.isEmpty())
                foglio.note << nota;
        }
        // Releases the query before the buffer is written.
        q.finish();
        // Two register fields joined by a space, trimmed so a missing one leaves no stray space.
        const QString nome =
            QString(anagrafica.value(QStringLiteral("DA002002")) + QLatin1Char(' ') +
                    anagrafica.value(QStringLiteral("DA002003")))
                .trimmed();
        const QStringList intestazione{erogante.codiceFiscale, erogante.nome, cf, nome};
        // Removes the previous payee's rows so the layouts below see only this payee.
        if (!m_buffer->Delete(kModelloCU))
            return false;
        bool dipendente = false;
        bool autonomo = false;
        for (auto it = fogli.begin(); it != fogli.end(); ++it) {
            bool ld = false;
            bool la = false;
            // DA fields were moved out above, so here a key starting with 'D' marks an
            // employee-income section and "AU" a self-employment one; a sheet with both gets both
            // kinds of pages.
            for (auto v = it->valori.cbegin(); v != it->valori.cend(); ++v) {
                ld = ld || v.key().startsWith(QLatin1Char('D'));
                la = la || v.key().startsWith(QLatin1String("AU"));
            }
            QHash<QString, QString> valori = it->valori;
            valori.insert(anagrafica);
            const QString note = it->note.join(QLatin1Char('\n'));
            if (ld && scriviPagine(kLavoroDipendente, sintetico, erogante, numero, valori,
                                   intestazione, it.key(), note) < 0)
                return false;
            if (la && scriviPagine(kLavoroAutonomo, sintetico, erogante, numero, valori,
                                   intestazione, it.key(), note) < 0)
                return false;
            dipendente = dipendente || ld;
            autonomo = autonomo || la;
        }
        // The choice pages are written once per payee, from register data only, when any sheet had
        // employee income.
        if (dipendente &&
            scriviPagine(kScelta, sintetico, erogante, numero, anagrafica, intestazione, 1, {}) < 0)
            return false;

        // Order of the payee's PDF: employee income, self-employment, then choice.
        QList<PaginaStampata> pagine;
        if (dipendente)
            pagine << impagina(erogante.codice, numero, kLavoroDipendente, sintetico);
        if (autonomo)
            pagine << impagina(erogante.codice, numero, kLavoroAutonomo, sintetico);
        if (dipendente)
            pagine << impagina(erogante.codice, numero, kScelta, sintetico);
        if (pagine.isEmpty()) // register data only: a clear page says so
            pagine << impagina(erogante.codice, numero, kLavoroDipendente, sintetico);
        const QString file = QDir(cartella).filePath(erogante.codiceTesto() + QLatin1Char('_') +
                                                     cf + QStringLiteral(".pdf"));
        QString errore;
        if (!scriviPdf(file, pagine, QStringLiteral("Certificazione Unica 2017 - ") + cf,
                       &errore)) {
            m_ui.critical(errore, base::programTitle());
            return false;
        }
        esito.file << file;
        // The payee's pages enter the collecting file only after its own PDF was written.
        raccolta.aggiungi(pagine);
        m_ui.processEvents();
    }
    // Leaves no kind-300 rows behind after the last payee.
    return m_buffer->Delete(kModelloCU);
}

EsitoStampa StampaCU::stampa(const QList<int>& eroganti, const QStringList& codiciFiscali,
                             bool sintetico, const QString& cartella) {
    try {
        return stampaEroganti(eroganti, codiciFiscali, sintetico, cartella);
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaCU"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
        EsitoStampa esito;
        esito.riuscita = false;
        return esito;
    }
}

EsitoStampa StampaCU::stampaEroganti(const QList<int>& eroganti, const QStringList& codiciFiscali,
                                     bool sintetico, const QString& cartella) {
    return stampaInRaccolta(m_ui, cartella, QStringLiteral("CU_raccolta.pdf"),
                            QStringLiteral("Certificazione Unica 2017"),
                            [&](RaccoltaPdf& raccolta, EsitoStampa& esito) {
                                // The first agent that fails stops the whole run.
                                for (int codice : eroganti) {
                                    if (!stampaErogante(DatiErogante::leggi(m_working, codice),
                                                        codiciFiscali, sintetico, cartella,
                                                        raccolta, esito))
                                        return false;
                                }
                                return true;
                            });
}

} // namespace print
