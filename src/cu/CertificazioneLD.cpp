/*
 * Writes one employee-income certification into the CU store through ScrittoreCU, reading the
 * payroll items already loaded in the shared StatoImportazione and a few register columns.
 * ImportaPercipienteLD picks the payee's fiscal code, writes the personal data, finds the next
 * free sheet number m and then runs the section writers in a fixed order. The second and third
 * sheets are m+1 and m+2. Field writes go through testo, and importo and intero skip items that
 * are not set, so an item without a value leaves its field untouched. The constant tables pair
 * each field with the payroll item that feeds it.
 */
#include "cu/CertificazioneLD.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "cu/AnagraficaCU.h"
#include "cu/GeneratoreNote.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "store/clsDatiCU.h"

namespace cu {

namespace {

// Number pattern for whole-number fields, used by intero and by the whole and hundredths parts
// written in fineRapporto.
const QString kInteri = QStringLiteral("0");

// The first fund on the main sheet, the second on the sheet after it.
constexpr FondoPensione kPrimoFondo{
    1125,
    "pcf1",
    "pca1",
    913,
    {{{"DB001543", 915}, {"DB001544", 1165}, {"DB001545", 1059}, {"DB001546", 1121}}}};
constexpr FondoPensione kSecondoFondo{
    921,
    "pcf2",
    "pca2",
    918,
    {{{"DB001543", 920}, {"DB001544", 936}, {"DB001545", 1060}, {"DB001546", 934}}}};

// Amount list A: income. Point 6 (DP 1040) sits among the amounts on the payroll side but is a
// count of days, written as a whole number by redditi(): as an amount ("365,00") it would not
// fit the field's three digits.
constexpr CampoDP kListaA[] = {{"DB001002", 2505}, {"DB001021", 944},  {"DB001022", 1166},
                               {"DB001023", 987},  {"DB001024", 1164}, {"DB001025", 888},
                               {"DB001026", 1062}, {"DB001027", 1063}, {"DB001028", 963},
                               {"DB001029", 959}};

// Amount list C: adjustment for other income.
constexpr CampoDP kListaC[] = {
    {"DB001061", 1072}, {"DB001062", 1073}, {"DB001063", 2645}, {"DB001064", 1138},
    {"DB001071", 1077}, {"DB001072", 1078}, {"DB001073", 2646}, {"DB001074", 1134},
    {"DB001081", 912},  {"DB001082", 911},  {"DB001083", 2647}, {"DB001084", 1140},
    {"DB001091", 1041}, {"DB001092", 1663}, {"DB001093", 2648}, {"DB001094", 1889},
    {"DB001106", 1350}, {"DB001107", 2650}, {"DB001111", 1148}, {"DB001112", 2651},
    {"DB001121", 1074}, {"DB001122", 1150}, {"DB001124", 907},  {"DB001126", 626},
    {"DB001127", 593},  {"DB001141", 2637}, {"DB001142", 2638}, {"DB001143", 2639},
    {"DB001151", 2640}, {"DB001152", 2641}, {"DB001153", 2642}, {"DB001261", 1297},
    {"DB001262", 1296}, {"DB001263", 2652}, {"DB001264", 1237}, {"DB001271", 994},
    {"DB001272", 1119}, {"DB001273", 2653}, {"DB001274", 1135}, {"DB001275", 1117},
    {"DB001281", 914},  {"DB001282", 1172}, {"DB001283", 2654}, {"DB001284", 1141},
    {"DB001291", 832},  {"DB001292", 1664}, {"DB001293", 2655}, {"DB001294", 1890},
    {"DB001306", 874},  {"DB001307", 2657}, {"DB001311", 1691}, {"DB001312", 2658},
    {"DB001321", 1294}, {"DB001322", 1292}, {"DB001324", 908},  {"DB001326", 624},
    {"DB001327", 1008}};

// Amount list B: deductions, credits and funds.
constexpr CampoDP kListaB[] = {
    {"DB001342", 2512}, {"DB001344", 2514}, {"DB001361", 932},  {"DB001362", 965},
    {"DB001363", 938},  {"DB001364", 1363}, {"DB001365", 939},  {"DB001366", 1611},
    {"DB001367", 983},  {"DB001368", 1045}, {"DB001369", 1367}, {"DB001370", 1368},
    {"DB001371", 843},  {"DB001372", 1612}, {"DB001373", 942},  {"DB001374", 968},
    {"DB001377", 929},  {"DB001378", 930},  {"DB001392", 925},  {"DB001393", 2516},
    {"DB001412", 931},  {"DB001413", 957},  {"DB001416", 899},  {"DB001417", 1288},
    {"DB001418", 1615}, {"DB001419", 933},  {"DB001420", 1289}, {"DB001421", 1147},
    {"DB001422", 981},  {"DB001423", 891},  {"DB001431", 2517}, {"DB001433", 2525},
    {"DB001441", 1079}, {"DB001442", 940},  {"DB001451", 1290}, {"DB001462", 956},
    {"DB001467", 2527}, {"DB001471", 958},  {"DB001472", 919},  {"DB001473", 890},
    {"DB001475", 1168}, {"DB001478", 2452}, {"DB001481", 1066}, {"DB001482", 1067},
    {"DB001511", 1081}, {"DB001512", 948},  {"DB001513", 955},  {"DB001516", 1085},
    {"DB001517", 1087}, {"DB001518", 1145}, {"DB001520", 954},  {"DB001572", 966},
    {"DB001573", 971},  {"DB001574", 1126}, {"DB001576", 961},  {"DB001578", 1682},
    {"DB001579", 1683}, {"DB001580", 1684}, {"DB001582", 1685}, {"DB001583", 1690},
    {"DB001584", 1699}, {"DB001587", 978},  {"DB001588", 952},  {"DB001589", 1080},
    {"DB001591", 969},  {"DB001704", 1689}};

// Whole-number fields of the deductions block.
constexpr CampoDP kInteriDetrazioni[] = {{"DB001341", 2511}, {"DB001343", 2513}, {"DB001376", 928},
                                         {"DB001391", 2515}, {"DB001432", 2524}, {"DB001466", 2526},
                                         {"DB001470", 949},  {"DB001521", 1086}, {"DB001571", 970},
                                         {"DB001577", 1681}, {"DB001586", 960},  {"DB001701", 1686},
                                         {"DB001702", 1687}, {"DB001703", 1688}};

// Severance amounts written when the employee left with severance (DP150 "S").
constexpr CampoDP kFineRapportoImporti[] = {
    {"DF001838", 946},  {"DF001839", 988},  {"DF001840", 1123}, {"DF001844", 974},
    {"DF001846", 989},  {"DF001847", 1122}, {"DF001848", 916},  {"DF001849", 975},
    {"DF001851", 1694}, {"DF001860", 1194}, {"DF001861", 903},  {"DF001862", 1124},
    {"DF001866", 1179}, {"DF001871", 1887}};
// Written only when item 150 is "S", together with kFineRapportoImporti.
constexpr CampoDP kFineRapportoInteri[] = {
    {"DF001845", 990}, {"DF001852", 1695}, {"DF001867", 991}, {"DF001872", 1888}};
// Written only with severance, before the common list.
constexpr CampoDP kFineRapportoTesta[] = {{"DF001801", 962}, {"DF001802", 973}, {"DF001803", 1188},
                                          {"DF001804", 997}, {"DF001806", 996}, {"DF001808", 1000}};
// Written for ordinary employees too, not only with severance.
constexpr CampoDP kFineRapportoComuni[] = {
    {"DF001809", 580}, {"DF001810", 581}, {"DF001811", 989}, {"DF001812", 559}, {"DF001813", 1064}};
// Written only with severance, after the dates, the split values and the difference field.
constexpr CampoDP kFineRapportoCoda[] = {{"DF001894", 1174}, {"DF001A96", 980}, {"DF001898", 979},
                                         {"DF001899", 992},  {"DF001900", 995}, {"DF001901", 1129},
                                         {"DF001902", 1188}, {"DF001903", 996}, {"DF001905", 964},
                                         {"DF001907", 924},  {"DF001911", 945}};

// A family cell is "non-zero" unless it is blank or a number equal to zero.
bool nonZero(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A text that does not parse as a number counts as non-zero, so only blank cells and numeric
    // zeros are treated as empty.
    const auto n = base::parseNumberText(t);
    return !n || !n->isZero();
}

} // namespace

// Only references are kept, so every collaborator must outlive this object.
CertificazioneLD::CertificazioneLD(db::Connection& working, base::Ui& ui, StatoImportazione& stato,
                                   ScrittoreCU& scrittore, AnagraficaCU& anagrafica,
                                   GeneratoreNote& note)
    : m_working(working), m_ui(ui), m_stato(stato), m_scrittore(scrittore),
      m_anagrafica(anagrafica), m_note(note) {}

// Writes every pair of the list on the same sheet in list order; each pair is skipped on its own
// when its item is unset.
void CertificazioneLD::importi(int modulo, std::span<const CampoDP> lista) {
    for (const auto& c : lista)
        importo(modulo, c.campo, c.dp);
}

void CertificazioneLD::interi(int modulo, std::span<const CampoDP> lista) {
    for (const auto& c : lista)
        intero(modulo, c.campo, c.dp);
}

// An unset item writes nothing, not a zero; a set one is formatted with the amount format held in
// the import state.
void CertificazioneLD::importo(int modulo, const char* campo, int dp) {
    if (m_stato.valori.impostato(dp))
        testo(modulo, campo, m_stato.valori.formattato(dp, m_stato.formatoImporti));
}

// Same rule as importo, but formatted with the whole-number pattern kInteri instead of the amount
// format.
void CertificazioneLD::intero(int modulo, const char* campo, int dp) {
    if (m_stato.valori.impostato(dp))
        testo(modulo, campo, m_stato.valori.formattato(dp, kInteri));
}

void CertificazioneLD::testo(int modulo, const char* campo, const QString& valore) {
    m_scrittore.scrivi(modulo, QString::fromLatin1(campo), valore);
}

// A false condition writes nothing, so whatever the field already holds stays.
void CertificazioneLD::spunta(int modulo, const char* campo, bool condizione) {
    if (condizione)
        testo(modulo, campo, kSpunta);
}

QString CertificazioneLD::registro(const char* column) const {
    return m_stato.registro.testo(QString::fromLatin1(column));
}

// Surname and first name, each trimmed and upper-cased, joined by one space; used as the header of
// the main sheet and of each extra sheet that gets written.
QString CertificazioneLD::nome() const {
    return registro("Cogd").trimmed().toUpper() + QStringLiteral(" ") +
           registro("Nomd").trimmed().toUpper();
}

// Any value of item 122 other than "E" and "N", blank included, counts as ordinary and enables the
// income, deductions, second-sheet and family sections.
bool CertificazioneLD::ordinario() const {
    const QString kind = m_stato.valori.testo(122);
    return kind != QLatin1String("E") && kind != QLatin1String("N");
}

// Looks up one column of the row whose IDCodice equals codice in a table of the general database
// and returns it as text through db::nzText.
QString CertificazioneLD::fondo(const QString& table, const QString& column,
                                const QString& codice) {
    return db::nzText(m_working.scalarCached(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") +
            m_working.table(db::names::Generale, table) + QStringLiteral(" WHERE IDCodice = ?"),
        {codice}));
}

int CertificazioneLD::ImportaPercipienteLD(const QList<RigaDati>& righeFamiglia, int& conteggio) {
    // Errors are counted as a difference from the total at entry, so errors of earlier payees are
    // not returned again.
    const int erroriPrima = m_stato.errori;
    m_scrittore.azzeraErrori();
    const QString erco = registro("erco").trimmed();
    const QString ercf = registro("Ercf").trimmed();
    QString codFisc;
    // A payee is treated as an heir when either heir column is filled; the heir's fiscal code is
    // then mandatory and replaces the employee's as the payee's code.
    if (!erco.isEmpty() || !ercf.isEmpty()) {
        if (ercf.isEmpty()) {
            m_ui.warning(QStringLiteral("Impossibile importare!\r\n  Erogante: %1\r\n  "
                                        "Percipiente: %2\r\nMancanza codice fiscale erede.")
                             .arg(m_stato.CodErogante)
                             .arg(m_stato.CodDipendente),
                         base::programTitle());
            // Nothing is written and conteggio is not touched; the 0 reports no run-time error.
            return 0;
        }
        codFisc = ercf.toUpper();
        // Shared state read later: redditi leaves out DB001008 for an heir, and the main-sheet
        // header uses the heir's names.
        m_stato.Erede = true;
    } else {
        codFisc = registro("Cofi").trimmed().toUpper();
        m_stato.Erede = false;
    }
    // The payee must be set before the personal data and before MaxFoglioLD, which is queried for
    // this fiscal code.
    m_scrittore.percipiente(codFisc, m_stato.CodDipendente);
    m_anagrafica.ImportaAnagrafica(m_scrittore);

    store::clsDatiCU& store = m_scrittore.store();
    store.clearError();
    // The main sheet goes after the highest sheet already stored for this agent, CU type and
    // fiscal code: with sheets up to 4 stored, m is 5 and the extra sheets are 6 and 7.
    const int m = store.MaxFoglioLD(m_stato.CodErogante, store::kTipoCU, codFisc) + 1;
    // A store failure stops before any field is written; the 1 counts that failure on top of the
    // writer's errors, and conteggio is not incremented.
    if (store.failed())
        return 1 + m_scrittore.errori();

    try {
        testo(m, "DB000000",
              m_stato.Erede ? registro("erco").trimmed().toUpper() + QStringLiteral(" ") +
                                  registro("erno").trimmed().toUpper()
                            : nome());
        // Income, deductions, the second sheet and family rows are written only for ordinary
        // employees; other income depends on item 1149 alone, and social security, severance and
        // notes run for every payee.
        if (ordinario())
            redditi(m);
        if (m_stato.valori.uguale(1149, 1))
            altriRedditi(m);
        if (ordinario()) {
            detrazioni(m);
            secondoFoglio(m);
            famiglia(m, righeFamiglia);
        }
        importo(m, "DB610001", 1291);
        previdenza(m);
        fineRapporto(m);
        annotazioni(m);
    } catch (const base::AppError& error) {
        m_ui.critical(error.description(), base::programTitle());
        ++m_stato.errori;
    }
    ++conteggio;
    // Writer errors since azzeraErrori plus the state errors added during this call.
    return m_scrittore.errori() + (m_stato.errori - erroriPrima);
}

void CertificazioneLD::redditi(int m) {
    const ValoriDP& v = m_stato.valori;
    importo(m, "DB001001", 935);
    if (!m_stato.Erede)
        testo(m, "DB001008", v.testo(267));
    testo(m, "DB001009", v.testo(268));
    // Ticked only when item 2510 equals 1.
    spunta(m, "DB001010", v.uguale(2510, 1));
    intero(m, "DB001011", 2506);
    intero(m, "DB001006", 1040);
    importi(m, kListaA);
}

// Register columns s23, s17, s24 and s18 fill text fields; each tick depends only on whether its
// item's text is blank, trimmed first for all but items 164 and 205.
void CertificazioneLD::altriRedditi(int m) {
    const ValoriDP& v = m_stato.valori;
    testo(m, "DB001051", v.testo(208));
    spunta(m, "DB001052", !v.testo(164).isEmpty());
    spunta(m, "DB001054", !v.testo(205).isEmpty());
    intero(m, "DB001075", 1696);
    testo(m, "DB001085", registro("s23"));
    spunta(m, "DB001123", !v.testo(165).trimmed().isEmpty());
    testo(m, "DB001125", registro("s17"));
    spunta(m, "DB001128", !v.testo(2631).trimmed().isEmpty());
    testo(m, "DB001285", registro("s24"));
    spunta(m, "DB001323", !v.testo(204).trimmed().isEmpty());
    testo(m, "DB001325", registro("s18"));
    spunta(m, "DB001328", !v.testo(2632).trimmed().isEmpty());
    importi(m, kListaC);
}

void CertificazioneLD::detrazioni(int m) {
    const ValoriDP& v = m_stato.valori;
    interi(m, kInteriDetrazioni);
    importi(m, kListaB);
    importo(m, "DB001394", 2522);
    // The three fields go together only when item 2501 is set, with the fund's fiscal code from
    // register column pcf1.
    if (v.impostato(2501)) {
        intero(m, "DB001395", 2507);
        importo(m, "DB001396", 2501);
        testo(m, "DB001399", registro("pcf1"));
    }
    const QString dp201 = v.testo(201);
    if (!dp201.isEmpty()) {
        testo(m, "DB001411", dp201.toUpper());
        // The fiscal code falls back in steps: register column s32, then the Cofi of the
        // T_TabPrevCompl row coded by item 2523, then eleven zeros when still blank but item 931
        // or 957 is set; otherwise the blank text is written.
        QString cf = registro("s32").trimmed();
        if (cf.isEmpty())
            cf = fondo(QStringLiteral("T_TabPrevCompl"), QStringLiteral("Cofi"), v.testo(2523));
        if (cf.trimmed().isEmpty() && (v.impostato(931) || v.impostato(957)))
            cf = QStringLiteral("00000000000");
        testo(m, "DB001425", cf);
    }
    testo(m, "DB001415", v.testo(274));
    // The T_TabCasseAssistenza lookup runs only when item 972 is set.
    if (v.impostato(972))
        testo(m, "DB001443",
              fondo(QStringLiteral("T_TabCasseAssistenza"), QStringLiteral("Cofi"), v.testo(972)));
    spunta(m, "DB001444", v.uguale(1196, 1));
    spunta(m, "DB001476", !v.testo(195).trimmed().isEmpty());
    testo(m, "DB001477", v.testo(202));

    // For choices 1 and 2, adds the paid amount of each fund whose choice item (1125 or 921)
    // equals it: 1125=1 with 913=100 and 921=1 with 918=50 give 150 in DB001531 and nothing in
    // DB001532; a zero sum writes nothing.
    for (int quale : {1, 2}) {
        base::Importo somma;
        if (v.uguale(1125, quale))
            somma += v.numero(913);
        if (v.uguale(921, quale))
            somma += v.numero(918);
        if (!somma.isZero())
            testo(m, quale == 1 ? "DB001531" : "DB001532",
                  base::formatImporto(somma, m_stato.formatoImporti));
    }
    // Only the first fund is written on sheet m; the second one goes on the next sheet in
    // secondoFoglio.
    if (v.impostato(kPrimoFondo.scelta))
        fondoPensione(m, kPrimoFondo);
    // Register column pcf1 is written when any of items 960, 978, 952, 1080 or 969 is set.
    if (v.impostato(960) || v.impostato(978) || v.impostato(952) || v.impostato(1080) ||
        v.impostato(969))
        testo(m, "DB001585", registro("pcf1"));
    testo(m, "DB001601", registro("s31"));
    // Ticked only when item 2509, trimmed, is exactly "1".
    spunta(m, "DB001602", v.testo(2509).trimmed() == QLatin1String("1"));
}

// Fiscal code and register number come from the register columns named by the fund; choice 1 puts
// the paid amount in DB001538, choice 2 in DB001539, any other value in neither, while the four
// fund amounts are written whatever the choice.
void CertificazioneLD::fondoPensione(int m, const FondoPensione& fondo) {
    const ValoriDP& v = m_stato.valori;
    testo(m, "DB001536", registro(fondo.codiceFiscale));
    testo(m, "DB001537", registro(fondo.albo));
    if (v.uguale(fondo.scelta, 1))
        importo(m, "DB001538", fondo.versato);
    if (v.uguale(fondo.scelta, 2))
        importo(m, "DB001539", fondo.versato);
    importi(m, fondo.importi);
}

// Sheet m+1 gets its header and fields only when the second fund's choice item or item 2502 is
// set, so no sheet is started without content; both blocks write the same header.
void CertificazioneLD::secondoFoglio(int m) {
    const ValoriDP& v = m_stato.valori;
    const int s = m + 1;
    if (v.impostato(kSecondoFondo.scelta)) {
        testo(s, "DB000000", nome());
        fondoPensione(s, kSecondoFondo);
    }
    if (v.impostato(2502)) {
        testo(s, "DB000000", nome());
        importo(s, "DB001395", 2508);
        importo(s, "DB001396", 2502);
        testo(s, "DB001399", registro("pcf2"));
    }
}

void CertificazioneLD::famiglia(int m, const QList<RigaDati>& righe) {
    for (const RigaDati& r : righe) {
        const QString c1 = r.testo(QStringLiteral("C1"));
        const QString c2 = r.testo(QStringLiteral("C2"));
        const QString c3 = r.testo(QStringLiteral("C3"));
        if (!nonZero(c1) && !nonZero(c2) && !nonZero(c3))
            continue;
        // A null Progr becomes 0 and, like any value outside 1-20, drops the row.
        const qint64 p =
            r.valore(QStringLiteral("Progr")).isNull() ? 0 : r.intero(QStringLiteral("Progr"));
        if (p < 1 || p > 20)
            continue;
        int modulo = m;
        qint64 rigo = 600 + p;
        if (p >= 10 && p <= 16) {
            modulo = m + 1;
            rigo = 600 + p - 7;
        } else if (p >= 17) {
            modulo = m + 2;
            rigo = 600 + p - 14;
        }
        // The header of an extra sheet is written only by the row with Progr 10 or 17.
        if (p == 10 || p == 17)
            testo(modulo, "DB000000", nome());
        const QString base = QStringLiteral("DB%1").arg(rigo);
        auto cella = [&](const char* colonna, const QString& valore) {
            m_scrittore.scrivi(modulo, base + QString::fromLatin1(colonna), valore);
        };
        // Row 1 gets only the tick in column 001, set when C1 is "1", plus fiscal code and months;
        // the type and the other columns are not written for it.
        if (p == 1) {
            if (c1.trimmed() == QLatin1String("1"))
                cella("001", kSpunta);
            cella("004", r.testo(QStringLiteral("Cofi")));
            cella("005", r.testo(QStringLiteral("mesi")));
            continue;
        }
        // Later tests override earlier ones, so C3 wins over C2 and C2 over C1, and C2 counts only
        // from row 3: row 2 with only C2 non-zero gets an empty type.
        QString tipo;
        if (nonZero(c1))
            tipo = QStringLiteral("F");
        if (p >= 3 && nonZero(c2))
            tipo = QStringLiteral("A");
        if (nonZero(c3))
            tipo = QStringLiteral("D");
        cella("001", tipo);
        cella("004", r.testo(QStringLiteral("Cofi")));
        cella("005", r.testo(QStringLiteral("mesi")));
        cella("006", r.testo(QStringLiteral("min3")));
        // Column A07 holds "C" when Codi is "C", otherwise the perc text.
        cella("A07", r.testo(QStringLiteral("Codi")) == QLatin1String("C")
                         ? QStringLiteral("C")
                         : r.testo(QStringLiteral("perc")));
        if (!r.testo(QStringLiteral("Affi")).isEmpty())
            cella("008", kSpunta);
    }
}

// Builds a twelve-character mask over items 1010 to 1021 in order, '0' for a set item and '1' for
// an unset one; when all twelve are set the all-tick field is written instead, otherwise the mask:
// only 1015 unset gives "000001000000".
void CertificazioneLD::mesi(int m, const char* spuntaTutti, const char* elenco) {
    const ValoriDP& v = m_stato.valori;
    QString mask;
    for (int code = 1010; code <= 1021; ++code)
        mask += v.impostato(code) ? QLatin1Char('0') : QLatin1Char('1');
    if (!mask.contains(QLatin1Char('1')))
        testo(m, spuntaTutti, kSpunta);
    else
        testo(m, elenco, mask);
}

void CertificazioneLD::previdenza(int m) {
    const ValoriDP& v = m_stato.valori;
    // Item 1065 chooses the block: 1 writes the DC001001-DC001008 group, 100 the DC001041-DC001048
    // group, any other value neither.
    if (v.uguale(1065, 1)) {
        testo(m, "DC001001", m_stato.MatricolaINPS);
        // 1 ticks DC001002 and 0 ticks DC001003; an unset item or another value ticks neither.
        if (v.uguale(1002, 1))
            testo(m, "DC001002", kSpunta);
        else if (v.uguale(1002, 0))
            testo(m, "DC001003", kSpunta);
        // Written when either item is set, as the sum of both.
        if (v.impostato(1006) || v.impostato(1007))
            testo(m, "DC001004",
                  base::formatImporto(v.numero(1006) + v.numero(1007), m_stato.formatoImporti));
        importo(m, "DC001006", 1061);
        mesi(m, "DC001007", "DC001008");
    } else if (v.uguale(1065, 100)) {
        importo(m, "DC001041", 893);
        importo(m, "DC001042", 894);
        importo(m, "DC001043", 895);
        importo(m, "DC001044", 896);
        mesi(m, "DC001045", "DC001046");
        testo(m, "DC001047", registro("s19"));
        testo(m, "DC001048", registro("s31"));
    }
    // Needs item 2602 with text and set; its code selects the T_TabAltriEnti row for both the
    // fiscal code and the name, in two separate lookups.
    if (!v.testo(2602).isEmpty() && v.impostato(2602)) {
        const QString ente = v.testo(2602);
        testo(m, "DC001049", fondo(QStringLiteral("T_TabAltriEnti"), QStringLiteral("Cofi"), ente));
        testo(m, "DC001050",
              fondo(QStringLiteral("T_TabAltriEnti"), QStringLiteral("Denomi"), ente));
        testo(m, "DC001052", v.testo(2603));
        testo(m, "DC001053", v.testo(2604));
        importo(m, "DC001054", 2605);
        importo(m, "DC001055", 2606);
        importo(m, "DC001056", 2607);
        importo(m, "DC001057", 2608);
        spunta(m, "DC001058", v.uguale(2609, 1));
        importo(m, "DC001059", 2610);
    }
    // This block runs only when item 121 has text after trimming.
    if (!v.testo(121).trimmed().isEmpty()) {
        testo(m, "DC001071", v.testo(2601));
        // Keeps the first five characters of a date text whose last four characters read as 2016;
        // any other text, blank included, writes an empty field.
        auto giornoMese = [&](int code) {
            const QString d = v.testo(code);
            return d.right(4).toInt() == 2016 ? d.left(5) : QString();
        };
        testo(m, "DC001073", giornoMese(271));
        testo(m, "DC001074", giornoMese(272));
    }
}

void CertificazioneLD::fineRapporto(int m) {
    const ValoriDP& v = m_stato.valori;
    // Item 150 must be exactly "S", untrimmed; the common list and DF001920 are also written for
    // ordinary employees without severance.
    const bool tfr = v.testo(150) == QLatin1String("S");
    if (tfr)
        importi(m, kFineRapportoTesta);
    if (ordinario() || tfr)
        importi(m, kFineRapportoComuni);
    if (tfr) {
        importi(m, kFineRapportoImporti);
        interi(m, kFineRapportoInteri);
        // Items 267 and 273 are copied as text only when base::parseDate accepts them.
        for (const auto& [campo, code] : {std::pair{"DF001814", 267}, std::pair{"DF001815", 273}})
            if (base::parseDate(v.testo(code)))
                testo(m, campo, v.testo(code));
        // Both amounts depend on item 580 being set, not on their own items.
        if (v.impostato(580)) {
            importo(m, "DF001816", 1153);
            importo(m, "DF001817", 1158);
        }
        spunta(m, "DF001818", v.uguale(1160, 1));
        const struct {
            const char* anni;
            const char* frazione;
            int dp;
        } coppie[] = {{"DF001A35", "DF001B35", 1152},
                      {"DF001A37", "DF001B37", 1155},
                      {"DF001A57", "DF001B57", 1151},
                      {"DF001A59", "DF001B59", 1195}};
        // Splits each set value into a whole part and hundredths; the truncated part is lowered by
        // one when it exceeds the value, so negatives round toward minus infinity: 12.5 gives 12
        // and 50, -2.3 gives -3 and 70.
        for (const auto& c : coppie) {
            if (!v.impostato(c.dp))
                continue;
            const base::Importo value = v.numero(c.dp);
            base::Importo whole = value.rounded(0, base::Rounding::Truncate);
            if (whole > value)
                whole -= base::Importo(1);
            const base::Importo fraction = (value - whole) * base::Importo(100);
            testo(m, c.anni, base::formatImporto(whole, kInteri));
            // Hundredths are rounded half to even, so a fraction of 12.5 hundredths is written as
            // 12.
            testo(m, c.frazione,
                  base::formatImporto(fraction.rounded(0, base::Rounding::HalfToEven), kInteri));
        }
        testo(m, "DF001841", v.testo(207));
        testo(m, "DF001850", v.testo(206).trimmed());
        testo(m, "DF001863", v.testo(141).trimmed());
        testo(m, "DF001870", v.testo(142).trimmed());
        spunta(m, "DF001854", !v.testo(2551).trimmed().isEmpty());
        // Written only when item 901 is set, as its sum with item 902.
        if (v.impostato(901))
            testo(m, "DF001868",
                  base::formatImporto(v.numero(901) + v.numero(902), m_stato.formatoImporti));
        // Difference of items 1161 and 1162 rounded to cents half away from zero, written with the
        // fixed "0.00" pattern rather than the state's amount format, and only when non-zero.
        const base::Importo differenza =
            (v.numero(1161) - v.numero(1162)).rounded(2, base::Rounding::HalfAwayFromZero);
        if (!differenza.isZero())
            testo(m, "DF001869", base::formatImporto(differenza, QStringLiteral("0.00")));
        importi(m, kFineRapportoCoda);
        testo(m, "DF001B96", v.testo(203).trimmed());
    }
    if (ordinario() || tfr)
        importo(m, "DF001920", 1104);
}

void CertificazioneLD::annotazioni(int m) {
    QString text;
    for (int i = 1; i <= StatoImportazione::kMaxAnnotazioni; ++i) {
        const QString& line = m_stato.Annotazioni[std::size_t(i)];
        if (!line.trimmed().isEmpty())
            text += line + QStringLiteral("\r\n");
    }
    m_scrittore.scriviNota(m, text);
    m_note.VerificaNoteCodici(m_scrittore, m);
}

} // namespace cu
