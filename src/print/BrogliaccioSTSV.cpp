/*
 * Prints the ST and SV draft for each agent. It gathers the agent's MOD_770 rows into a nested
 * map, turns each row into a print line, and adds per-tribute and per-quadro totals.
 * StampaPerErogante collects every agent's pages and writes one file at the end.
 */
#include "print/BrogliaccioSTSV.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "print/DatiErogante.h"
#include "print/StampaPerErogante.h"

#include <map>

namespace print {

namespace {

constexpr int kModelloBrogliaccio = 105;

// The row's columns shown (field column -> buffer column); the amounts are added up.
struct Colonna {
    const char* campo;
    int buffer;
    bool importo;
};
// Each entry copies one field column into a print column; only the first six (the amounts) are
// summed.
constexpr Colonna kColonne[]{
    {"002", 5, true},   {"003", 6, true},   {"004", 7, true},   {"006", 8, true},
    {"007", 9, true},   {"008", 10, true},  {"011", 11, false}, {"012", 12, false},
    {"009", 13, false}, {"014", 14, false},
};
// The totals lines put their label in the column after the row columns 5 to 14.
constexpr int kEtichettaTotale = 15;

// Row 1 of every sheet is its head, not a payment.
constexpr int kPrimaRigaPagamenti = 2;

using Totali = std::map<int, base::Importo>; // buffer column -> sum

// A totals line fills only the label and the columns that received some amount, formatted in
// Italian style.
RigaStampa rigaTotale(const QString& etichetta, const Totali& totali) {
    RigaStampa riga;
    riga.valori.insert(kEtichettaTotale, etichetta);
    for (const auto& [colonna, somma] : totali)
        riga.valori.insert(colonna, base::toItalianAmount(somma));
    return riga;
}

} // namespace

BrogliaccioSTSV::BrogliaccioSTSV(db::Connection& working, db::Connection& general, base::Ui& ui,
                                 const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_stampa(std::make_unique<StampaPerErogante>(general, ui, ambiente)) {}

BrogliaccioSTSV::~BrogliaccioSTSV() = default;

QList<RigaStampa> BrogliaccioSTSV::righeErogante(int erogante) {
    // quadro -> sheet -> row -> field column -> value
    std::map<QString, std::map<int, std::map<int, QMap<QString, QString>>>> quadri;
    QSqlQuery q = m_working.query(
        QStringLiteral("SELECT Modulo, Campo, Valore FROM MOD_770 WHERE Anno = 2017 AND "
                       "CodErogante = ? AND ") +
            m_working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" IN (?, ?)"),
        {erogante, QStringLiteral("ST"), QStringLiteral("SV")});
    while (q.next()) {
        const QString campo = db::nzText(q.value(1)).trimmed();
        // A field code is two letters of quadro, three digits of row, then the column, e.g.
        // "ST002008" is quadro ST, row 2, column "008".
        const int rigo = campo.mid(2, 3).toInt();
        // Codes shorter than eight characters are dropped, and so is row 1; a non-numeric row
        // reads as 0 and is dropped too.
        if (campo.size() < 8 || rigo < kPrimaRigaPagamenti)
            continue;
        // The std::map keys keep quadri, sheets and rows ascending, so ST prints before SV, and
        // rows follow sheet then row number.
        quadri[campo.left(2)][int(db::nzInt(q.value(0)))][rigo].insert(
            campo.mid(5), db::nzText(q.value(2)).trimmed());
    }
    QList<RigaStampa> righe;
    for (const auto& [quadro, fogli] : quadri) {
        std::map<QString, Totali> perTributo;
        Totali delQuadro;
        for (const auto& [foglio, righeFoglio] : fogli)
            for (const auto& [rigo, campi] : righeFoglio) {
                RigaStampa riga;
                // Column 3 pads the row to three digits, so 2 becomes "002". Column 4 joins the
                // period fields 001A and 001B.
                riga.valori = {{1, quadro},
                               {2, QString::number(foglio)},
                               {3, QStringLiteral("%1").arg(rigo, 3, 10, QLatin1Char('0'))},
                               {4, campi.value(QStringLiteral("001A")) + QLatin1Char('/') +
                                       campi.value(QStringLiteral("001B"))}};
                // When both period parts are empty the joined text is just "/", so the single
                // field 001 is shown instead.
                if (riga.valori.value(4) == QLatin1String("/"))
                    riga.valori.insert(4, campi.value(QStringLiteral("001")));
                const QString tributo = campi.value(QStringLiteral("011"));
                for (const Colonna& c : kColonne) {
                    const QString valore = campi.value(QString::fromLatin1(c.campo));
                    riga.valori.insert(c.buffer, valore);
                    if (c.importo && !valore.isEmpty()) {
                        // Empty amounts are skipped, so a column with no value on any row is
                        // missing from the totals line rather than zero.
                        perTributo[tributo][c.buffer] += base::fromItalianOrZero(valore);
                        delQuadro[c.buffer] += base::fromItalianOrZero(valore);
                    }
                }
                righe << riga;
            }
        // An empty tribute code gets its own totals line, labelled "-".
        for (const auto& [tributo, totali] : perTributo)
            righe << rigaTotale(QStringLiteral("Totale %1 codice %2")
                                    .arg(quadro, tributo.isEmpty() ? QStringLiteral("-") : tributo),
                                totali);
        righe << rigaTotale(QStringLiteral("Totale quadro ") + quadro, delQuadro);
    }
    return righe;
}

bool BrogliaccioSTSV::stampa(const QList<int>& eroganti, const QString& file) {
    // The count restarts on each run and only grows for agents whose lines were added.
    m_righe = 0;
    try {
        for (int codice : eroganti) {
            const DatiErogante erogante = DatiErogante::leggi(m_working, codice);
            const QList<RigaStampa> righe = righeErogante(codice);
            if (righe.isEmpty()) {
                m_ui.warning(QStringLiteral("Nessun rigo dei quadri ST e SV per l'erogante %1.")
                                 .arg(erogante.codiceTesto()),
                             base::programTitle());
                continue;
            }
            // A failed add ends the run before scrivi, so nothing is written for any agent.
            if (!m_stampa->aggiungi(kModelloBrogliaccio, erogante, righe))
                return false;
            m_righe += int(righe.size());
        }
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaBrogliaccio"),
                          base::ModuleKind::Modulo, QStringLiteral("ast770"));
        return false;
    }
    // With no page added, for example when every agent lacked rows, no file is written.
    if (m_stampa->pagine() == 0)
        return false;
    return m_stampa->scrivi(file, QStringLiteral("Brogliaccio dei quadri ST e SV"));
}

} // namespace print
