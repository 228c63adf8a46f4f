/*
 * Prints three CU summaries for a list of agents. The first counts certified payees per agent,
 * with a grand total. The second lists each agent's payees with their module counts. The third
 * reconciles CU amounts against the withholdings of quadro ST. Each summary reads MOD_CU or
 * MOD_770 on the working connection, turns the data into RigaStampa rows keyed by column, adds
 * them to a StampaPerErogante and writes one file. stampa runs the three summaries in a fixed
 * order under fixed file names and stops at the first failure. percipienti supplies the payee data
 * that the first two summaries share.
 */
#include "print/RiepiloghiCU.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "print/DatiErogante.h"
#include "print/StampaPerErogante.h"
#include "store/FieldRow.h"

#include <QDir>
#include <map>

namespace print {

namespace {

// The report kinds handed to aggiungi by the three summaries.
constexpr int kModelloPercipienti = 102;
constexpr int kModelloConteggi = 104;
constexpr int kModelloQuadratura = 320;

// The two-letter field prefixes that percipienti groups on: DB for employment rows and AU for
// self-employment rows.
const QString kLD = QStringLiteral("DB");
const QString kLA = QStringLiteral("AU");

// The tribute codes of quadro ST that pay the withholdings the CU certifies.
const QStringList kTributiLD{QStringLiteral("1001"), QStringLiteral("1002"),
                             QStringLiteral("1004")};
const QString kTributoLA = QStringLiteral("1040");

// An empty or unparsable value becomes a default Importo, so a bad cell never stops a sum.
base::Importo importo(const QVariant& valore) {
    return base::parseNumberText(db::nzText(valore)).value_or(base::Importo());
}

// A missing amount prints as an empty cell.
QString testoImporto(const std::optional<base::Importo>& valore) {
    return valore ? base::toItalianAmount(*valore) : QString();
}

// A line of a summary list: the agent's code in column 1, then the texts given.
RigaStampa riga(const DatiErogante& erogante, const QStringList& testi) {
    // Column 1 holds the agent's code, or stays empty when the code is 0 or less, as for kTutti.
    // The texts follow from column 2, so three texts fill columns 2 to 4.
    RigaStampa r;
    r.valori.insert(1, erogante.codice > 0 ? erogante.codiceTesto() : QString());
    for (qsizetype i = 0; i < testi.size(); ++i)
        r.valori.insert(int(i) + 2, testi[i]);
    return r;
}

// The lists of all the agents have no agent of their own.
const DatiErogante kTutti{};

} // namespace

RiepiloghiCU::RiepiloghiCU(db::Connection& working, db::Connection& general, base::Ui& ui,
                           const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_stampa(std::make_unique<StampaPerErogante>(general, ui, ambiente)) {}

RiepiloghiCU::~RiepiloghiCU() = default;

// Gives one entry per fiscal code, with the number of distinct modules under each prefix. Only
// Tipo 'C' rows with a fiscal code count. The std::map returns the payees sorted by fiscal code.
QList<RiepiloghiCU::Percipiente> RiepiloghiCU::percipienti(int erogante) {
    const db::Dialect& d = m_working.dialect();
    std::map<QString, Percipiente> perCodice;
    QSqlQuery q = m_working.query(
        QStringLiteral("SELECT CodFisc, ") + d.left(QStringLiteral("Campo"), 2) +
            QStringLiteral(", COUNT(DISTINCT Modulo) FROM MOD_CU WHERE Anno = ? AND "
                           "CodErogante = ? AND Tipo = 'C' AND CodFisc <> '' AND ") +
            d.left(QStringLiteral("Campo"), 2) + QStringLiteral(" IN (?, ?) GROUP BY CodFisc, ") +
            d.left(QStringLiteral("Campo"), 2),
        {store::kAnno, erogante, kLD, kLA});
    while (q.next()) {
        // A payee's first row creates its entry, and a second row for the other prefix lands in
        // the same entry.
        Percipiente& p = perCodice[db::nzText(q.value(0)).trimmed()];
        p.codiceFiscale = db::nzText(q.value(0)).trimmed();
        (db::nzText(q.value(1)) == kLD ? p.moduliLD : p.moduliLA) = int(db::nzInt(q.value(2)));
    }
    // Surname (DA002002) and name (DA002003) of the register part of the certification.
    std::map<QString, QMap<QString, QString>> anagrafica;
    // This query is not filtered by Tipo. Names of payees missing from perCodice are simply never
    // read.
    QSqlQuery nomi = m_working.query(
        QStringLiteral("SELECT CodFisc, Campo, Valore FROM MOD_CU WHERE Anno = ? AND "
                       "CodErogante = ? AND Campo IN ('DA002002', 'DA002003')"),
        {store::kAnno, erogante});
    while (nomi.next())
        anagrafica[db::nzText(nomi.value(0)).trimmed()].insert(db::nzText(nomi.value(1)),
                                                               db::nzText(nomi.value(2)).trimmed());
    for (auto& [codice, p] : perCodice) {
        // A payee without register rows gets an empty map here, so its name ends up empty after
        // trimming.
        const QMap<QString, QString> campi = anagrafica[codice];
        p.nome = QString(campi.value(QStringLiteral("DA002002")) + QLatin1Char(' ') +
                         campi.value(QStringLiteral("DA002003")))
                     .trimmed();
    }
    QList<Percipiente> elenco;
    for (const auto& [codice, p] : perCodice)
        elenco << p;
    return elenco;
}

// Counts payees, not modules: a payee with two DB modules adds 1 to ld. If payee A has DB only and
// payee B has both prefixes, ld is 2, la is 1 and the row total is 3. The total row goes under
// kTutti, and all rows go in one aggiungi call.
bool RiepiloghiCU::stampaConteggi(const QList<int>& eroganti, const QString& file) {
    QList<RigaStampa> righe;
    int totaleLD = 0;
    int totaleLA = 0;
    for (int codice : eroganti) {
        const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
        int ld = 0;
        int la = 0;
        for (const Percipiente& p : percipienti(codice)) {
            ld += p.moduliLD > 0 ? 1 : 0;
            la += p.moduliLA > 0 ? 1 : 0;
        }
        totaleLD += ld;
        totaleLA += la;
        righe << riga(erogante, {erogante.codiceFiscale, erogante.nome, QString::number(ld),
                                 QString::number(la), QString::number(ld + la)});
    }
    righe << riga(kTutti, {QString(), QStringLiteral("Totale"), QString::number(totaleLD),
                           QString::number(totaleLA), QString::number(totaleLD + totaleLA)});
    return m_stampa->aggiungi(kModelloConteggi, kTutti, righe) &&
           m_stampa->scrivi(file, QStringLiteral("Numero delle certificazioni"));
}

bool RiepiloghiCU::stampaPercipienti(const QList<int>& eroganti, const QString& file) {
    for (int codice : eroganti) {
        const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
        QList<RigaStampa> righe;
        int ld = 0;
        int la = 0;
        // Module counts of zero print as empty cells.
        for (const Percipiente& p : percipienti(codice)) {
            righe << riga(erogante,
                          {p.codiceFiscale, p.nome, p.moduliLD ? QString::number(p.moduliLD) : "",
                           p.moduliLA ? QString::number(p.moduliLA) : ""});
            ld += p.moduliLD > 0 ? 1 : 0;
            la += p.moduliLA > 0 ? 1 : 0;
        }
        // The count is taken before this closing row is appended, so it covers the payee rows
        // only.
        righe << riga(erogante,
                      {QString(), QStringLiteral("Percipienti certificati: %1 (lavoro dipendente "
                                                 "%2, lavoro autonomo %3)")
                                      .arg(righe.size())
                                      .arg(ld)
                                      .arg(la)});
        // Each agent is added in turn, and scrivi runs once at the end, so every agent lands in
        // the same file.
        if (!m_stampa->aggiungi(kModelloPercipienti, erogante, righe))
            return false;
    }
    return m_stampa->scrivi(file, QStringLiteral("Certificazioni per erogante"));
}

bool RiepiloghiCU::stampaQuadratura(const QList<int>& eroganti, const QString& file) {
    // ST lines are compared against the previous year's period.
    const QString anno = QString::number(store::kAnnoPrecedente);
    for (int codice : eroganti) {
        const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
        QMap<QString, base::Importo> cu; // field code -> sum over the payees
        QSqlQuery q = m_working.query(
            QStringLiteral("SELECT Campo, Valore FROM MOD_CU WHERE Anno = ? AND CodErogante = ? "
                           "AND Tipo = 'C' AND Campo IN ('DB001001', 'DB001002', 'DB001021', "
                           "'AU001004', 'AU001009')"),
            {store::kAnno, codice});
        // Each payee's value is added to the field's running sum, which starts from a default
        // Importo.
        while (q.next())
            cu[db::nzText(q.value(0))] += importo(q.value(1));
        // Quadro ST row by row: the period (001), the withholdings (002), the tribute (011).
        std::map<std::pair<int, QString>, std::tuple<QString, QString, base::Importo>> st;
        QSqlQuery r = m_working.query(
            QStringLiteral("SELECT Modulo, Campo, Valore FROM MOD_770 WHERE Anno = ? AND "
                           "CodErogante = ? AND ") +
                m_working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = 'ST'"),
            {store::kAnno, codice});
        while (r.next()) {
            const QString campo = db::nzText(r.value(1)).trimmed();
            // The field code is split into the ST row (characters 2 to 4) and the column (from 5).
            // "ST003011" in module 1 becomes key (1, "003"), and its value is stored as the
            // tribute.
            auto& [periodo, tributo, ritenute] = st[{int(db::nzInt(r.value(0))), campo.mid(2, 3)}];
            const QString colonna = campo.mid(5);
            if (colonna == QLatin1String("001"))
                periodo = db::nzText(r.value(2)).trimmed();
            else if (colonna == QLatin1String("011"))
                tributo = db::nzText(r.value(2)).trimmed();
            else if (colonna == QLatin1String("002"))
                ritenute = importo(r.value(2));
        }
        base::Importo versatoLD;
        base::Importo versatoLA;
        for (const auto& [chiave, valori] : st) {
            const auto& [periodo, tributo, ritenute] = valori;
            // Lines whose period does not end in the previous year are left out of both totals.
            if (!periodo.endsWith(anno))
                continue;
            // Tributes outside both lists are ignored.
            if (kTributiLD.contains(tributo))
                versatoLD += ritenute;
            else if (tributo == kTributoLA)
                versatoLA += ritenute;
        }
        // The difference column is filled only when both amounts exist. Lines without an ST
        // counterpart pass nullopt and leave their last two columns empty.
        auto voce = [&](const QString& descrizione, const std::optional<base::Importo>& certificato,
                        const std::optional<base::Importo>& dichiarato) {
            return riga(erogante, {descrizione, testoImporto(certificato), testoImporto(dichiarato),
                                   certificato && dichiarato
                                       ? base::toItalianAmount(*certificato - *dichiarato)
                                       : QString()});
        };
        const QList<RigaStampa> righe{
            voce(QStringLiteral("Lavoro dipendente: redditi (punto 1)"),
                 cu.value(QStringLiteral("DB001001")), std::nullopt),
            voce(QStringLiteral("Lavoro dipendente: pensioni (punto 2)"),
                 cu.value(QStringLiteral("DB001002")), std::nullopt),
            voce(QStringLiteral("Ritenute Irpef (punto 21) e ST codici 1001, 1002, 1004"),
                 cu.value(QStringLiteral("DB001021")), versatoLD),
            voce(QStringLiteral("Lavoro autonomo: ammontare lordo (punto 4)"),
                 cu.value(QStringLiteral("AU001004")), std::nullopt),
            voce(QStringLiteral("Ritenute a titolo d'acconto (punto 9) e ST codice 1040"),
                 cu.value(QStringLiteral("AU001009")), versatoLA),
        };
        if (!m_stampa->aggiungi(kModelloQuadratura, erogante, righe))
            return false;
    }
    return m_stampa->scrivi(file, QStringLiteral("Quadratura CU e 770"));
}

// Each summary is run through a member pointer into its fixed file name. A failure returns at once
// with the files already written, and an exception is reported through the Ui with riuscita false.
EsitoStampa RiepiloghiCU::stampa(const QList<int>& eroganti, const QString& cartella) {
    EsitoStampa esito;
    const QDir dir(cartella);
    try {
        const QList<std::pair<QString, bool (RiepiloghiCU::*)(const QList<int>&, const QString&)>>
            stampe{
                {QStringLiteral("numero_certificazioni.pdf"), &RiepiloghiCU::stampaConteggi},
                {QStringLiteral("certificazioni_eroganti.pdf"), &RiepiloghiCU::stampaPercipienti},
                {QStringLiteral("quadratura_cu.pdf"), &RiepiloghiCU::stampaQuadratura}};
        for (const auto& [nome, stampa] : stampe) {
            const QString file = dir.filePath(nome);
            if (!(this->*stampa)(eroganti, file)) {
                esito.riuscita = false;
                return esito;
            }
            esito.file << file;
        }
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaRiepiloghi"),
                          base::ModuleKind::Modulo, QStringLiteral("cls_CUD_2"));
        esito.riuscita = false;
    }
    return esito;
}

} // namespace print
