/*
 * Writes the DA sheet of a certification through a ScrittoreCU: first the agent block from
 * m_stato.erogante, then the payee block, taken either from the employee register and DP values or
 * from the self-employed register remembered by RicordaRegistroLA. Both ImportaAnagrafica variants
 * write nothing when the store already has a DA for the fiscal code, and they count and report an
 * AppError instead of throwing. Three caches cut database reads: one agent's address history, the
 * LA register by code, and municipality codes by name and province. CaricaAltriDati separately
 * fills the INPS number, contract level and INAIL position into the shared state.
 */
#include "cu/AnagraficaCU.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"
#include "db/Connection.h"
#include "store/clsDatiCU.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace cu {

namespace {

// Every DA field goes to sheet 1 of the writer.
constexpr int kFoglioDA = 1;

// The text is trimmed first, so " 123 " counts as numeric, while an empty, signed or spaced text
// such as "06 1234" does not.
bool numerico(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text.trimmed()).hasMatch();
}

// "Set" for a register flag: not blank and not zero.
bool flagImpostato(const QString& text) {
    const QString t = text.trimmed();
    // The check is case-insensitive, so "False" and " 0 " both read as not set.
    return !t.isEmpty() && t != QLatin1String("0") &&
           t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

AnagraficaCU::AnagraficaCU(db::Connection& working, base::Ui& ui, StatoImportazione& stato)
    : m_working(working), m_ui(ui), m_stato(stato) {}

bool AnagraficaCU::AnagraficaPresenteDA(ScrittoreCU& scrittore, int erogante,
                                        const QString& codFisc) {
    return scrittore.store().PresenteDA(erogante, codFisc);
}

// This is the employee variant, so the presence check uses the writer's own fiscal code.
void AnagraficaCU::ImportaAnagrafica(ScrittoreCU& scrittore) {
    try {
        // Returning here leaves both blocks unwritten, so an existing DA sheet is kept as it is.
        if (AnagraficaPresenteDA(scrittore, m_stato.CodErogante, scrittore.codFisc()))
            return;
        bloccoErogante(scrittore);
        importaLD(scrittore);
    } catch (const base::AppError& error) {
        ++m_stato.errori;
        base::reportError(m_ui, error, QStringLiteral("ImportaAnagrafica"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
    }
}

void AnagraficaCU::ImportaAnagrafica(ScrittoreCU& scrittore, int percipiente,
                                     const QString& codFisc, const QString& causale) {
    Q_UNUSED(percipiente);
    try {
        // Unlike the employee variant, this checks the fiscal code passed in, not the writer's.
        if (AnagraficaPresenteDA(scrittore, m_stato.CodErogante, codFisc))
            return;
        bloccoErogante(scrittore);
        importaLA(scrittore, codFisc, causale);
    } catch (const base::AppError& error) {
        ++m_stato.errori;
        base::reportError(m_ui, error, QStringLiteral("ImportaAnagrafica"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
    }
}

// Fields are upper-cased; a fiscal code that is not 16 characters long is taken as a company, with
// the company name in DA001002, while a 16-character code writes surname and name in DA001002 and
// DA001003.
void AnagraficaCU::bloccoErogante(ScrittoreCU& w) {
    const RigaDati& e = m_stato.erogante;
    auto up = [&](const char* column) { return e.testo(QString::fromLatin1(column)).toUpper(); };
    const QString picf = up("picf");
    // An 11-character code, for example, gives societa true.
    const bool societa = picf.length() != 16;
    w.scrivi(kFoglioDA, QStringLiteral("DA001001"), picf);
    if (societa) {
        w.scrivi(kFoglioDA, QStringLiteral("DA001002"), up("rags"));
    } else {
        w.scrivi(kFoglioDA, QStringLiteral("DA001002"), up("ragn"));
        w.scrivi(kFoglioDA, QStringLiteral("DA001003"), up("reno"));
    }
    w.scrivi(kFoglioDA, QStringLiteral("DA001004"), up("comf"));
    w.scrivi(kFoglioDA, QStringLiteral("DA001005"), up("prof"));
    w.scrivi(kFoglioDA, QStringLiteral("DA001006"), up("capf"));
    w.scrivi(kFoglioDA, QStringLiteral("DA001007"), up("indf"));
    // The phone is written only for a company, as read and not upper-cased, and only when it is
    // all digits after trimming.
    if (societa && numerico(e.testo(QStringLiteral("ntel"))))
        w.scrivi(kFoglioDA, QStringLiteral("DA001008"), e.testo(QStringLiteral("ntel")));
    const QString pec = up("pec");
    // The PEC wins over the ordinary e-mail; a blank PEC falls back to the emai column.
    w.scrivi(kFoglioDA, QStringLiteral("DA001009"), pec.trimmed().isEmpty() ? up("emai") : pec);
    w.scrivi(kFoglioDA, QStringLiteral("DA001010"), up("atti"));
}

// Writes the payee block either for the employee, from the register row plus DP values, or, when
// m_stato.Erede, for the heir, from the register's er* columns.
void AnagraficaCU::importaLD(ScrittoreCU& w) {
    const RigaDati& r = m_stato.registro;
    const ValoriDP& v = m_stato.valori;
    auto t = [&](const char* column) { return r.testo(QString::fromLatin1(column)); };
    auto scrivi = [&](const char* campo, const QString& valore) {
        w.scrivi(kFoglioDA, QString::fromLatin1(campo), valore);
    };
    if (!m_stato.Erede) {
        scrivi("DA000000", t("Cogd") + QStringLiteral(" ") + t("Nomd"));
        scrivi("DA002001", t("Cofi"));
        scrivi("DA002002", t("Cogd"));
        scrivi("DA002003", t("Nomd"));
        scrivi("DA002004", v.testo(126).trimmed());
        scrivi("DA002005", dataDi(v.testo(266)));
        scrivi("DA002006", t("Cmna"));
        scrivi("DA002007", t("Pvna"));
        scrivi("DA002008", v.testo(163).trimmed());
        // In this branch DA002010 is written only when the DP value is set; the heir branch writes
        // it whatever it holds.
        if (v.impostato(2504))
            scrivi("DA002010", v.testo(2504).trimmed());
        // The reference year is fixed, so tipo 1 reads the address valid on the first day of that
        // year and tipo 5 the one valid on the first day of the next.
        const QDate riferimento(2016, 1, 1);
        const RigaDati primo =
            EstraiIndirizzo(m_stato.CodErogante, m_stato.CodDipendente, 1, riferimento);
        const RigaDati secondo =
            EstraiIndirizzo(m_stato.CodErogante, m_stato.CodDipendente, 5, riferimento);
        scrivi("DA002020", primo.testo(QStringLiteral("cmre")));
        scrivi("DA002021", primo.testo(QStringLiteral("pvre")));
        scrivi("DA002022", primo.testo(QStringLiteral("Coco")));
        // The second address is written only when its municipality, province or code differ from
        // the first; a province "EE" leaves DA002024 empty.
        auto chiave = [](const RigaDati& a) {
            return QStringList{a.testo(QStringLiteral("cmre")), a.testo(QStringLiteral("pvre")),
                               a.testo(QStringLiteral("Coco"))};
        };
        if (chiave(primo) != chiave(secondo)) {
            scrivi("DA002023", secondo.testo(QStringLiteral("cmre")));
            if (secondo.testo(QStringLiteral("pvre")).trimmed() != QLatin1String("EE"))
                scrivi("DA002024", secondo.testo(QStringLiteral("pvre")));
            scrivi("DA002025", secondo.testo(QStringLiteral("Coco")));
        }
        scrivi("DA002040", t("s37"));
        scrivi("DA002041", t("s38"));
        scrivi("DA002042", t("s39"));
        // A set o14 writes the check mark, while "0", "false" or a blank write nothing.
        if (flagImpostato(t("o14")))
            scrivi("DA002043", kSpunta);
        // The value of decf is written only when it is all digits, so a blank or non-numeric value
        // leaves DA002044 empty.
        if (numerico(t("decf")))
            scrivi("DA002044", t("decf"));
    } else {
        // The heir block takes every personal field from the register; only DA002008 and DA002010
        // still come from the DP values.
        scrivi("DA000000", t("erco") + QStringLiteral(" ") + t("erno"));
        scrivi("DA002001", t("Ercf"));
        scrivi("DA002002", t("erco"));
        scrivi("DA002003", t("erno"));
        scrivi("DA002004", t("ERSX"));
        scrivi("DA002005", r.data(QStringLiteral("ERDN")));
        scrivi("DA002006", t("ercn"));
        scrivi("DA002007", t("erpn"));
        scrivi("DA002008", v.testo(163).trimmed());
        scrivi("DA002010", v.testo(2504).trimmed());
        scrivi("DA002020", t("ercr"));
        scrivi("DA002021", t("erpr"));
        scrivi("DA002022", t("s10"));
        scrivi("DA002030", t("s28"));
    }
}

// Rebuilds the map from scratch, indexing each row under both its trimmed LA1 and its trimmed
// LA12; a key already taken keeps its first row, so if row A has LA1 X and a later row B has LA12
// X, X names A.
void AnagraficaCU::RicordaRegistroLA(const QList<RigaDati>& righe) {
    m_registroLA.clear();
    for (const RigaDati& row : righe)
        for (const char* colonna : {"LA1", "LA12"}) {
            const QString chiave = row.testo(QString::fromLatin1(colonna)).trimmed();
            if (!chiave.isEmpty() && !m_registroLA.contains(chiave))
                m_registroLA.insert(chiave, row);
        }
}

// The pointer points into m_registroLA and stays valid only until the next RicordaRegistroLA
// clears it.
const RigaDati* AnagraficaCU::percipienteLA(const QString& codice) const {
    const auto found = m_registroLA.constFind(codice);
    return found == m_registroLA.constEnd() ? nullptr : &*found;
}

// Results are memoised per (comune, provincia) pair, empty answers included, so a municipality
// missing from CO_Anagrafica is queried only once a run.
QString AnagraficaCU::codiceComune(const QString& comune, const QString& provincia) {
    const std::pair<QString, QString> chiave{comune, provincia};
    auto found = m_codiciComuni.constFind(chiave);
    if (found == m_codiciComuni.constEnd())
        found = m_codiciComuni.insert(
            chiave, db::nzText(m_working.scalarCached(
                        QStringLiteral("SELECT Codice FROM CO_Anagrafica WHERE Comune = ? AND "
                                       "Provincia = ?"),
                        {comune, provincia})));
    return *found;
}

// Nothing is written when the code is not in the remembered register. The residence fields
// DA002020-022 are written only for causale "N", with the municipality code looked up from the
// trimmed LA8 and LA9 as read.
void AnagraficaCU::importaLA(ScrittoreCU& w, const QString& codFisc, const QString& causale) {
    const RigaDati* registro = percipienteLA(codFisc);
    if (!registro)
        return;
    const RigaDati& p = *registro;
    auto t = [&](const char* column) { return p.testo(QString::fromLatin1(column)); };
    auto scrivi = [&](const char* campo, const QString& valore) {
        w.scrivi(kFoglioDA, QString::fromLatin1(campo), valore);
    };
    scrivi("DA000000", t("la2") + QStringLiteral(" ") + t("la3"));
    scrivi("DA002001", t("LA1"));
    scrivi("DA002002", t("la2"));
    scrivi("DA002003", t("la3"));
    scrivi("DA002004", t("LA4"));
    scrivi("DA002005", p.data(QStringLiteral("LA5")));
    scrivi("DA002006", t("LA6"));
    scrivi("DA002007", t("LA7"));
    if (causale == QLatin1String("N")) {
        scrivi("DA002020", t("LA8"));
        scrivi("DA002021", t("LA9"));
        scrivi("DA002022", codiceComune(t("LA8").trimmed(), t("LA9")));
    }
    scrivi("DA002040", t("LA12"));
    scrivi("DA002041", t("LA13"));
    scrivi("DA002042", t("LA14"));
    scrivi("DA002044", t("LA15"));
}

// Each tipo maps data to one day; for a data in year Y, tipo 4 gives 31 December of Y−1.
RigaDati AnagraficaCU::EstraiIndirizzo(int erogante, int dipendente, int tipo, const QDate& data) {
    QDate giorno;
    switch (tipo) {
    case 1:
        giorno = QDate(data.year(), 1, 1);
        break;
    case 2:
        giorno = data;
        break;
    case 3:
        giorno = QDate(data.year() - 1, 1, 1);
        break;
    case 4:
        giorno = QDate(data.year() - 1, 12, 31);
        break;
    case 5:
        giorno = QDate(data.year() + 1, 1, 1);
        break;
    default:
        // Any other tipo returns an empty row without touching the database.
        return {};
    }
    const Indirizzi& tutti = indirizzi(erogante);
    // Rows are ordered latest start first, so the first row that covers the day is the one with
    // the latest start; a null end counts as still open.
    if (tutti.leggibili) {
        // As the procedure: the row that starts on or before the day and has not ended
        // before it, the latest start first.
        for (const auto& [riga, periodo] : tutti.perDipendente.value(dipendente))
            if (periodo.first <= giorno && (periodo.second.isNull() || periodo.second >= giorno))
                return riga;
        return {};
    }
    // When some date of the agent did not read, the stored procedure chooses instead, given the
    // day as ISO text; its first row is returned, or an empty one.
    const db::Connection::CachedQuery read = m_working.queryCached(
        m_working.dialect().procedureCall(m_working.databaseName(),
                                          QStringLiteral("RS_IndirizzoCorrente"), 3),
        {erogante, dipendente, giorno.toString(Qt::ISODate)});
    QSqlQuery& q = *read;
    return q.next() ? RigaDati::corrente(q) : RigaDati{};
}

namespace {

// A date column as the server or the embedded file gives it; invalid when it does not read as
// a plain date (the embedded file compares its text, so a time after it would count).
QDate dataDiColonna(const QVariant& value) {
    // A value that is already a QDate is taken as it is; text must be a plain ISO date, so text
    // with a time part reads as invalid.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString(), Qt::ISODate);
}

} // namespace

// Only one agent is cached, so asking for another agent reads its rows and replaces the cache. A
// single bad date stops the loop and empties the map, so leggibili false always comes with no
// rows.
const AnagraficaCU::Indirizzi& AnagraficaCU::indirizzi(int erogante) {
    if (m_indirizzi && m_indirizzi->erogante == erogante)
        return *m_indirizzi;
    Indirizzi tutti;
    tutti.erogante = erogante;
    QSqlQuery q = m_working.query(QStringLiteral("SELECT * FROM z_Indirizzi WHERE CodErogante = ? "
                                                 "ORDER BY CodDipendente, DataInizio DESC"),
                                  {erogante});
    while (q.next() && tutti.leggibili) {
        RigaDati riga = RigaDati::corrente(q);
        const QVariant inizio = riga.valore(QStringLiteral("DataInizio"));
        const QVariant fine = riga.valore(QStringLiteral("DataFine"));
        const QDate dal = dataDiColonna(inizio);
        // A null end stays a null QDate, which the lookup treats as open-ended; a non-null end
        // that does not parse marks the whole agent unreadable.
        const QDate al = fine.isNull() ? QDate() : dataDiColonna(fine);
        if (!inizio.isNull() && !dal.isValid())
            tutti.leggibili = false;
        if (!fine.isNull() && !al.isValid())
            tutti.leggibili = false;
        if (inizio.isNull())
            continue; // never valid: its start compares with no day
        const int dipendente = int(riga.intero(QStringLiteral("CodDipendente")));
        // Rows are appended in query order, so each employee's list stays latest start first.
        tutti.perDipendente[dipendente].append({std::move(riga), {dal, al}});
    }
    if (!tutti.leggibili)
        tutti.perDipendente.clear();
    m_indirizzi = std::move(tutti);
    return *m_indirizzi;
}

// For example, " 1234567801 " is trimmed, loses its last two characters to give "12345678", and is
// padded to "0012345678"; a value of two characters or fewer, such as "AB", is only padded, giving
// "00000000AB".
QString AnagraficaCU::matricolaDieciCifre(const QString& main) {
    QString value = main.trimmed();
    if (value.length() > 2)
        value = value.left(value.length() - 2).trimmed().left(10);
    return value.rightJustified(10, QLatin1Char('0'));
}

// An unknown non-zero branch warns again on every call before falling back.
QString AnagraficaCU::valoreFiliale(int filiale, const QString& colonna, const QString& avviso) {
    if (filiale != 0) {
        const auto it = m_stato.filiali.constFind(filiale);
        if (it != m_stato.filiali.constEnd())
            return it->testo(colonna);
        m_ui.warning(QStringLiteral("Filiale: %1\r").arg(filiale) + avviso, base::programTitle());
    }
    return m_stato.erogante.testo(colonna);
}

// The three values are filled in order; an AppError in any step skips the rest and is counted and
// reported.
void AnagraficaCU::CaricaAltriDati() {
    try {
        const ValoriDP& v = m_stato.valori;
        const QString deli = m_stato.trascodifica.value(v.testo(134));
        // The contract level is the first four characters of the transcoded DP value.
        m_stato.livelloContratto = deli.left(4);

        // The field is cleared first, so the previous employee's number does not carry over when
        // the DP flag does not equal 1.
        m_stato.MatricolaINPS.clear();
        if (v.uguale(1065, 1)) {
            const QString main = valoreFiliale(
                int(v.numero(1026).toInt64()), QStringLiteral("Main"),
                QStringLiteral("Errore nella determinazione della matricola INPS\rViene "
                               "assegnata la matricola della sede"));
            m_stato.MatricolaINPS = matricolaDieciCifre(main);
        }

        // The PAT is the branch's Mail column, trimmed, and falls back to the head office like the
        // INPS number.
        const QString pat =
            valoreFiliale(int(v.numero(468).toInt64()), QStringLiteral("Mail"),
                          QStringLiteral("Errore nella determinazione della Posiz. Ass. "
                                         "Territoriale\rViene assegnata la PAT della sede"))
                .trimmed();
        // The employee's own position, when the register has one, comes before the branch's.
        const QString propria = m_stato.registro.testo(QStringLiteral("s22")).trimmed();
        m_stato.posizioneInail = propria.isEmpty() ? pat : propria;
    } catch (const base::AppError& error) {
        ++m_stato.errori;
        base::reportError(m_ui, error, QStringLiteral("CaricaAltriDati"), base::ModuleKind::Modulo,
                          QStringLiteral("astImportazioni"));
    }
}

} // namespace cu
