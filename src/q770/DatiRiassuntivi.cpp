/*
 * Builds the SX summary of one agent and can write it into the 770. First it reads three values
 * from the agent's master record, two SX fields of sheet 1, and the F24 credit totals through
 * `CreditiF24`. It then adds up the agent's ST and SV rows by class and column. After that, the
 * caller's print callback shows the summary. Only if the user confirms are the SX fields and the
 * frontispiece flags rewritten, all inside one transaction. Any exception along the way is
 * reported to the user and makes `esegui` return false.
 */
#include "q770/DatiRiassuntivi.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "q770/CreditiF24.h"
#include "q770/astImportazioni.h"
#include "store/clsDati.h"

#include <QMap>

namespace q770 {

namespace {

const QString kModulo = QStringLiteral("ast770");

// The quadri whose presence the frontispiece flags BA001061 to BA001069 tell; BA001070 is
// the kind of the return.
const QStringList kQuadriSegnalati{
    QStringLiteral("SF"), QStringLiteral("SI"), QStringLiteral("SK"),
    QStringLiteral("SS"), QStringLiteral("ST"), QStringLiteral("SV"),
    QStringLiteral("SX"), QStringLiteral("SY"), QStringLiteral("DI")};

// Empty text and text that cannot be parsed both give zero, so a missing cell adds nothing to a
// total.
base::Importo importo(const QString& testo) {
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return {};
    return base::parseNumberText(t).value_or(base::Importo());
}

// Picks the first rule that matches: an SV row, then a note containing U, then a note containing
// T, then the tribute code, and otherwise `AltriST`. An ST row with note "TU" is therefore
// `NotaU`.
ClasseRiga classe(bool sv, const QString& nota, const QString& codice) {
    if (sv)
        return ClasseRiga::SV;
    if (nota.contains(QLatin1Char('U')))
        return ClasseRiga::NotaU;
    if (nota.contains(QLatin1Char('T')))
        return ClasseRiga::NotaT;
    static const QHash<QString, ClasseRiga> perCodice{
        {QStringLiteral("1012"), ClasseRiga::C1012}, {QStringLiteral("1312"), ClasseRiga::C1312},
        {QStringLiteral("1612"), ClasseRiga::C1612}, {QStringLiteral("1912"), ClasseRiga::C1912},
        {QStringLiteral("1914"), ClasseRiga::C1914}, {QStringLiteral("1712"), ClasseRiga::C1712},
        {QStringLiteral("1713"), ClasseRiga::C1713}, {QStringLiteral("1632"), ClasseRiga::C1632},
        {QStringLiteral("1633"), ClasseRiga::C1633}, {QStringLiteral("1655"), ClasseRiga::C1655}};
    return perCodice.value(codice.trimmed(), ClasseRiga::AltriST);
}

} // namespace

DatiRiassuntivi::DatiRiassuntivi(db::Connection& working, base::Ui& ui)
    : m_working(working), m_ui(ui) {}

void DatiRiassuntivi::leggiRighe(int erogante, RiepilogoSX& r) {
    // quadro, sheet, row -> column -> value
    QMap<std::tuple<QString, int, int>, QHash<QString, QString>> righe;
    QSqlQuery q = m_working.query(
        QStringLiteral("SELECT Campo, Modulo, Valore FROM MOD_770 WHERE Anno = 2017 AND "
                       "CodErogante = ? AND (") +
            m_working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = 'ST' OR ") +
            m_working.dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = 'SV')"),
        {erogante});
    while (q.next()) {
        const QString campo = db::nzText(q.value(0));
        // `Campo` holds the quadro in its first two characters, the row in the next three and the
        // column after that. "ST005002" gives quadro ST, row 5 and column "002".
        const int riga = campo.mid(2, 3).toInt();
        if (riga < 2) // the sheet's head
            continue;
        // Cells are grouped by quadro, sheet (`Modulo`) and row, so each map entry holds every
        // column of one printed row. If the same cell is read twice, the later value replaces the
        // earlier one.
        righe[{campo.left(2), int(db::nzInt(q.value(1))), riga}].insert(campo.mid(5),
                                                                        db::nzText(q.value(2)));
    }
    for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
        const QHash<QString, QString>& c = it.value();
        const bool sv = std::get<0>(it.key()) == QLatin1String("SV");
        // The row's note (column 012) and its tribute code (column 011) choose the class whose
        // totals it adds to.
        auto& acc = r.accumuli[size_t(
            classe(sv, c.value(QStringLiteral("012")), c.value(QStringLiteral("011"))))];
        const base::Importo ritenute = importo(c.value(QStringLiteral("002")));
        const base::Importo c003 = importo(c.value(QStringLiteral("003")));
        const base::Importo c004 = importo(c.value(QStringLiteral("004")));
        const base::Importo c005 = importo(c.value(QStringLiteral("005")));
        const base::Importo c006 = importo(c.value(QStringLiteral("006")));
        acc[size_t(Accumulo::Ritenute)] += ritenute;
        acc[size_t(Accumulo::Colonna003)] += c003;
        acc[size_t(Accumulo::Eccedenze)] += c004;
        acc[size_t(Accumulo::Crediti)] += c006;
        acc[size_t(Accumulo::Versato)] += importo(c.value(QStringLiteral("007")));
        acc[size_t(Accumulo::Interessi)] += importo(c.value(QStringLiteral("008")));
        // What the row leaves due: withholdings and column 3, less what columns 4 to 6
        // took off them.
        acc[size_t(Accumulo::Saldo)] += ritenute + c003 - c004 - c005 - c006;
    }
}

RiepilogoSX DatiRiassuntivi::calcola(int erogante) {
    RiepilogoSX r;
    {
        QSqlQuery q = m_working.query(
            QStringLiteral("SELECT crut, iacc, n13 FROM G_AnaErog WHERE CodErogante = ?"),
            {erogante});
        // If the agent has no master record, `crut`, `iacc` and `n13` keep their default values.
        if (q.next()) {
            r.crut = importo(db::nzText(q.value(0)));
            r.iacc = importo(db::nzText(q.value(1)));
            r.n13 = importo(db::nzText(q.value(2)));
        }
    }
    for (auto [campo, destinazione] :
         {std::pair{"SX037002", &r.sx037002}, std::pair{"SX037003", &r.sx037003}})
        *destinazione = importo(db::nzText(m_working.scalar(
            QStringLiteral("SELECT Valore FROM MOD_770 WHERE Anno = 2017 AND CodErogante = ? AND "
                           "Campo = ? AND Modulo = 1 AND Bis = 0"),
            {erogante, QString::fromLatin1(campo)})));
    CreditiF24 crediti(m_working);
    r.creditiEccedenze = crediti.somma(erogante, CreditiF24::gruppoEccedenze());
    r.creditiAssistenza = crediti.somma(erogante, CreditiF24::gruppoAssistenza());
    r.credito1250 = crediti.somma(erogante, {QStringLiteral("1250")});
    r.credito1632 = crediti.somma(erogante, {QStringLiteral("1632")});
    r.credito1633 = crediti.somma(erogante, {QStringLiteral("1633")});
    r.credito1655 = crediti.somma(erogante, {QStringLiteral("1655")});
    r.combinata = crediti.somma(erogante, CreditiF24::listaCombinata());
    r.combinataPrecedente = crediti.somma(erogante, CreditiF24::listaCombinata(), true);
    r.esclusiSpeciali = crediti.sommaEsclusiSpeciali(erogante, CreditiF24::listaCombinata());
    // The ST and SV rows are read last, and their class totals go into the same summary.
    leggiRighe(erogante, r);
    return r;
}

void DatiRiassuntivi::scrivi(int erogante, const RiepilogoSX& r) {
    store::clsDati dati(m_working, m_ui);
    auto controlla = [&] {
        // Each store call is checked right after it runs. The first failure throws, which leaves
        // the caller's transaction uncommitted.
        if (dati.failed())
            throw base::AppError(5, *dati.lastError());
    };
    for (const VoceSX& voce : vociSX()) {
        const QString campo = QString::fromLatin1(voce.campo);
        // The field is deleted before it is added again, so a rerun replaces the earlier value
        // instead of adding a second one.
        dati.Delete(erogante, {1, campo, 0, QString(), QString(), false, false, QString()});
        controlla();
        // Each SX field's value comes from its own formula applied to the summary, and is then
        // written in Italian amount format.
        const base::Importo valore = voce.formula(r);
        store::FieldValue v;
        v.campo = campo;
        v.valore = base::toItalianAmount(valore);
        v.importa = true;
        v.forzaCreazione = true;
        dati.Addnew(erogante, 1, v);
        controlla();
    }
    // The loop runs one step past the list. Steps 0 to 8 write the flags BA001061 to BA001069, one
    // for each quadro in the list, and the last step writes BA001070 with "O".
    for (qsizetype i = 0; i <= kQuadriSegnalati.size(); ++i) {
        const QString campo = QStringLiteral("BA0010%1").arg(61 + i);
        QString valore = QStringLiteral("O");
        if (i < kQuadriSegnalati.size()) {
            const bool presente =
                db::nzInt(m_working.scalar(
                    QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Anno = 2017 AND "
                                   "CodErogante = ? AND ") +
                        m_working.dialect().left(QStringLiteral("Campo"), 2) +
                        QStringLiteral(" = ?"),
                    {erogante, kQuadriSegnalati[i]})) > 0;
            // A quadro is marked "/" if the agent has at least one field in it for the year.
            // Otherwise its flag is deleted and not written again.
            valore = presente ? QStringLiteral("/") : QString();
        }
        dati.Delete(erogante, {1, campo, 0, QStringLiteral("O"), QString(), false, false, {}});
        controlla();
        if (valore.isEmpty())
            continue;
        store::FieldValue v;
        v.tipo = QStringLiteral("O");
        v.campo = campo;
        v.valore = valore;
        v.importa = true;
        dati.Addnew(erogante, 1, v);
        controlla();
    }
}

bool DatiRiassuntivi::esegui(int erogante, const StampaRiepilogo& stampa) {
    astImportazioni importazioni(m_working, m_working, m_ui);
    // A missing historical copy only triggers a warning, and the run goes on.
    if (!importazioni.VerificaPresenzaCopiaStorico770AP(erogante))
        m_ui.warning(QStringLiteral("ATTENZIONE!\nMancanza copia storico 770 anno 2016 (redditi "
                                    "2015)!\nIl campo 4.5 del Quadro SX potrebbe non essere "
                                    "compilato correttamente!"),
                     base::programTitle());
    m_ui.progressBegin(QStringLiteral("Calcoli automatici"), 3);
    try {
        // The summary is read and printed before the transaction: the print buffer lives in
        // the general database, which a write transaction of the embedded files would lock.
        m_ui.progressStep(1, QStringLiteral("Crediti e righe dei quadri ST e SV"));
        const RiepilogoSX riepilogo = calcola(erogante);
        m_ui.progressStep(2, QStringLiteral("Stampa del riepilogo"));
        if (!stampa(riepilogo))
            throw base::AppError(5, QStringLiteral("Stampa del riepilogo non riuscita"));
        // If the answer is No, nothing is written and the run still counts as a success.
        if (m_ui.message(QStringLiteral("Si vogliono inserire i dati?"), base::Ui::Icon::Question,
                         base::Ui::Buttons::YesNo, base::programTitle()) == base::Ui::Answer::Yes) {
            m_ui.progressStep(3, QStringLiteral("Scrittura del quadro SX"));
            // The transaction begins only after the print and the user's answer, so the general
            // database is not locked while the print buffer is being used.
            db::Transaction transazione(m_working);
            scrivi(erogante, riepilogo);
            transazione.commit();
        }
    } catch (const std::exception& errore) {
        m_ui.progressEnd();
        base::reportError(m_ui, errore, QStringLiteral("DatiRiassuntivi"), base::ModuleKind::Modulo,
                          kModulo);
        m_ui.critical(QStringLiteral("Inserimento dati non riuscito!"), base::programTitle());
        return false;
    }
    m_ui.progressEnd();
    return true;
}

} // namespace q770
