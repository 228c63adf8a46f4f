/*
 * Fills the working database with synthetic payroll data for a range of agents, driven by a seed.
 * genera opens one transaction and adds the general fund and municipality rows that are missing.
 * Then, for each agent, it writes the register row, branches and settings, the employees and the
 * self-employed payees. Every row goes through inserisci into m_righe, grouped by table and column
 * list. Every random choice comes from m_rng, so the same seed and options give the same data only
 * while the calls keep their order. Payroll values go to z_NumDP_Ela or z_TestiDP_Ela as text, one
 * row per slot written.
 */
#include "cu/GeneratorePaghe.h"

#include "base/CodiceFiscaleTabelle.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"

namespace cu {

namespace {

// Real municipalities (name, province, cadastral code), with accents and apostrophes, and
// two foreign countries for addresses abroad.
constexpr struct {
    const char* nome;
    const char* provincia;
    const char* codice;
} kComuni[] = {{"Roma", "RM", "H501"},
               {"Milano", "MI", "F205"},
               {"Napoli", "NA", "F839"},
               {"Torino", "TO", "L219"},
               {"Bologna", "BO", "A944"},
               {"Firenze", "FI", "D612"},
               {"Genova", "GE", "D969"},
               {"Forlì", "FC", "D704"},
               {"Cantù", "CO", "B639"},
               {"L'Aquila", "AQ", "A345"},
               {"Agliè", "TO", "A074"},
               {"Châtillon", "AO", "C294"},
               {"Città di Castello", "PG", "C745"},
               {"Reggio nell'Emilia", "RE", "H223"},
               {"Sant'Agata di Militello", "ME", "I199"},
               {"Palermo", "PA", "G273"}};
// Foreign addresses take one of these countries, with province EE.
constexpr struct {
    const char* nome;
    const char* codice;
} kEsteri[] = {{"FRANCIA", "Z110"}, {"SVIZZERA", "Z133"}};

// The surnames and names include apostrophes and accented letters, read with fromUtf8.
const char* const kCognomi[] = {"Rossi",  "D'Angelo", "Bianchi", "Esposito", "Dell'Orto",
                                "Russo",  "Romano",   "Colombo", "Ricci",    "Marino",
                                "Nicolò", "Gallo",    "Conti",   "De Luca",  "Mancini"};
const char* const kNomi[] = {"Mario",  "Niccolò", "Giulia", "Andrea", "Zoë",  "Luca",
                             "Chiara", "Sofia",   "Marco",  "Anna",   "José", "Elena"};

// Funds 1 to kFondi exist in each general table after tabelleGenerali. Employees pick 1 + e %
// kFondi, which stays within 1 to 3.
constexpr int kFondi = 3;
// The payroll slot of the days of employee work (point 6 of the certification).
constexpr int kGiorniLavoro = 1040;
// INPS categories of the register (column s19), codes the certification accepts.
const char* const kCategorieInps[] = {"1A", "02", "09"};

// Days of employee work in 2016: those hired during the year (every fourth) worked about half.
int giorniLavoro(int e) {
    // Employee 4 gets 180 days and employee 5 gets 365.
    return e % 4 == 0 ? 180 : 365;
}

// Day 5, month 3, 2016 gives "05/03/2016".
QString dataTesto(int giorno, int mese, int anno) {
    return QStringLiteral("%1/%2/%3")
        .arg(giorno, 2, 10, QLatin1Char('0'))
        .arg(mese, 2, 10, QLatin1Char('0'))
        .arg(anno);
}

// The same date gives "2016-03-05", the form written to the DataInizio, DataFine and ERDN columns.
QString dataIso(int giorno, int mese, int anno) {
    return QStringLiteral("%1-%2-%3")
        .arg(anno)
        .arg(mese, 2, 10, QLatin1Char('0'))
        .arg(giorno, 2, 10, QLatin1Char('0'));
}

} // namespace

// m_rng starts from opzioni.seme, and m_righe collects rows for the same connection.
GeneratorePaghe::GeneratorePaghe(db::Connection& working, const OpzioniGeneratore& opzioni)
    : m_working(working), m_righe(working), m_opzioni(opzioni), m_rng(opzioni.seme) {}

QChar GeneratorePaghe::carattereControllo(const QString& primi15) {
    // Upper-cases the first 15 characters before computing the control character.
    return base::carattereControlloCodiceFiscale(primi15.toUpper());
}

namespace {

// One employee in sixteen has the surcharges withheld in full and no other income values.
bool addizionaliTrattenute(int e) {
    // Employees 3, 19, 35 and so on.
    return e % 16 == 3;
}

// A withholding is never more than the fee it is taken from; the amounts are "euro.cents".
QString entroIlLordo(const QString& ritenuta, const QString& lordo) {
    // Dropping the dot turns "euro.cents" into cents. Ritenuta "950.00" against lordo "800.50"
    // compares 95000 with 80050 and returns "800.50".
    auto centesimi = [](QString importo) { return importo.remove(QLatin1Char('.')).toLongLong(); };
    return centesimi(ritenuta) <= centesimi(lordo) ? ritenuta : lordo;
}

} // namespace

int GeneratorePaghe::caso(int n) {
    // Returns an index in 0 to n-1 by remainder; n must be positive.
    return int(m_rng() % std::uint32_t(n));
}

QString GeneratorePaghe::importo(int maxEuro) {
    // Draws 1 to maxEuro*100 cents, never zero. 5 cents gives "0.05", and 300000 cents with
    // maxEuro 3000 gives "3000.00".
    const int cents = caso(maxEuro * 100) + 1;
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

GeneratorePaghe::Comune GeneratorePaghe::comune() {
    // One draw picks one of the 16 entries of kComuni.
    const auto& scelto = kComuni[caso(int(std::size(kComuni)))];
    return {scelto.nome, scelto.provincia, scelto.codice};
}

QString GeneratorePaghe::codiceFiscale(qint64 unico, int anno, int mese, int giorno, bool femmina,
                                       const QString& codiceComune) {
    // Six letters come from unico in base 26, least significant last: 27 gives AAAABB. Only the
    // value modulo 26^6 shows.
    QString letters;
    for (int i = 0; i < 6; ++i) {
        letters.prepend(QChar(char16_t(u'A' + unico % 26)));
        unico /= 26;
    }
    // Then come two year digits, the month letter, the day plus 40 for a woman (day 9 gives 49)
    // and the four-character municipality code. That makes 15 characters before the control one.
    const QString primi =
        letters + QStringLiteral("%1").arg(anno % 100, 2, 10, QLatin1Char('0')) +
        QChar::fromLatin1(base::kMesiCodiceFiscale[mese - 1]) +
        QStringLiteral("%1").arg(giorno + (femmina ? 40 : 0), 2, 10, QLatin1Char('0')) +
        codiceComune;
    return primi + carattereControllo(primi);
}

void GeneratorePaghe::inserisci(const QString& table, const QStringList& columns,
                                const QVariantList& values) {
    // Rows with the same table and column list go into one group, and the values must follow the
    // column order.
    m_righe.of(table, columns).add(values);
}

void GeneratorePaghe::numero(int agente, int dip, int dp, const QString& value) {
    // Number values go to z_NumDP_Ela and text values (testo) to z_TestiDP_Ela, both as strings
    // keyed by agent, employee and slot.
    inserisci(QStringLiteral("z_NumDP_Ela"),
              {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
               QStringLiteral("CodDP"), QStringLiteral("ValoreDP")},
              {agente, dip, dp, value});
}

void GeneratorePaghe::testo(int agente, int dip, int dp, const QString& value) {
    inserisci(QStringLiteral("z_TestiDP_Ela"),
              {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
               QStringLiteral("CodDP"), QStringLiteral("ValoreDP")},
              {agente, dip, dp, value});
}

RiepilogoGeneratore GeneratorePaghe::genera() {
    // The summary restarts on each call. Agents are numbered from primoErogante, and for each
    // agent, employees 1 to dipendentiPerErogante are written before payees 1 to
    // autonomiPerErogante.
    m_riepilogo = {};
    db::Transaction transaction(m_working);
    tabelleGenerali();
    for (int i = 0; i < m_opzioni.eroganti; ++i) {
        const int code = m_opzioni.primoErogante + i;
        erogante(code);
        for (int e = 1; e <= m_opzioni.dipendentiPerErogante; ++e)
            dipendente(code, e);
        for (int p = 1; p <= m_opzioni.autonomiPerErogante; ++p)
            autonomo(code, p);
        m_riepilogo.eroganti << code;
    }
    transaction.commit();
    // The collected rows are dropped after the commit, so a second call starts empty.
    m_righe.clear();
    return m_riepilogo;
}

void GeneratorePaghe::tabelleGenerali() {
    // Each of the three general tables gets funds 1 to kFondi only where the IDCodice is missing,
    // so repeated runs add no duplicates. Fund i has Cofi 9700000000 followed by i.
    for (const char* table : {"T_TabPrevCompl", "T_TabCasseAssistenza", "T_TabAltriEnti"}) {
        const QString name = m_working.table(db::names::Generale, QString::fromLatin1(table));
        for (int i = 1; i <= kFondi; ++i) {
            if (m_working
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + name +
                                QStringLiteral(" WHERE IDCodice = ?"),
                            {QString::number(i)})
                    .toInt() != 0)
                continue;
            inserisci(
                name,
                {QStringLiteral("IDCodice"), QStringLiteral("Cofi"), QStringLiteral("Denomi")},
                {QString::number(i), QStringLiteral("9700000000%1").arg(i),
                 QStringLiteral("FONDO %1 DI PREVIDENZA E ASSISTENZA").arg(i)});
        }
    }
    // Municipalities are added the same way, checked by cadastral code.
    for (const auto& c : kComuni) {
        if (m_working
                .scalar(QStringLiteral("SELECT COUNT(*) FROM CO_Anagrafica WHERE Codice = ?"),
                        {QString::fromLatin1(c.codice)})
                .toInt() != 0)
            continue;
        inserisci(QStringLiteral("CO_Anagrafica"),
                  {QStringLiteral("Comune"), QStringLiteral("Provincia"), QStringLiteral("Codice")},
                  {QString::fromUtf8(c.nome), QString::fromLatin1(c.provincia),
                   QString::fromLatin1(c.codice)});
    }
}

void GeneratorePaghe::erogante(int code) {
    const Comune& sede = comune();
    // Odd codes are companies with a VAT number, and even codes are natural persons with a
    // 16-character fiscal code. FrontespizioCU tells the two apart by that length.
    const bool societa = code % 2 == 1;
    QString picf;
    if (societa) {
        // A VAT number: ten digits and the control digit.
        QString digits = QStringLiteral("%1").arg(1000000 + code, 10, 10, QLatin1Char('0'));
        // Code 3 gives the digits 0001000003. Doubling the odd positions (1 to 2, 3 to 6) makes
        // the sum 8, so the control digit is 2 and picf is 00010000032.
        int sum = 0;
        for (int i = 0; i < 10; ++i) {
            int d = digits.at(i).digitValue();
            if (i % 2 == 1) {
                d *= 2;
                if (d > 9)
                    d -= 9;
            }
            sum += d;
        }
        picf = digits + QString::number((10 - sum % 10) % 10);
    } else {
        // A natural person's code uses code * 7919 for the letters and a male birth on 12/05/1965
        // in the seat municipality.
        picf = codiceFiscale(qint64(code) * 7919, 1965, 5, 12, false,
                             QString::fromLatin1(sede.codice));
    }
    // A company fills only Rags, and a person only Ragn and Reno. pec is empty for codes divisible
    // by 3, and Main for code 3 is 123456780301.
    inserisci(QStringLiteral("G_AnaErog"),
              {QStringLiteral("CodErogante"), QStringLiteral("Picf"), QStringLiteral("Rags"),
               QStringLiteral("Ragn"), QStringLiteral("Reno"), QStringLiteral("comf"),
               QStringLiteral("prof"), QStringLiteral("capf"), QStringLiteral("indf"),
               QStringLiteral("ntel"), QStringLiteral("emai"), QStringLiteral("pec"),
               QStringLiteral("atti"), QStringLiteral("Main"), QStringLiteral("Mail")},
              {code, picf,
               societa ? QStringLiteral("L'OFFICINA DI CITTÀ %1 S.R.L.").arg(code) : QString(),
               societa ? QString() : QStringLiteral("D'Amato"),
               societa ? QString() : QStringLiteral("Niccolò"), QString::fromUtf8(sede.nome),
               QString::fromLatin1(sede.provincia), QStringLiteral("00100"),
               QStringLiteral("Via dell'Industria %1").arg(code),
               QStringLiteral("0612345%1").arg(code),
               QStringLiteral("paghe%1@esempio.it").arg(code),
               code % 3 == 0 ? QString() : QStringLiteral("pec%1@pec.esempio.it").arg(code),
               QStringLiteral("620100"),
               QString(QStringLiteral("%1").arg(1234567800 + code) + QStringLiteral("01")),
               QStringLiteral("PAT%1").arg(code)});
    // Two branches per agent: code 3, branch 1 gives Main 5550000031 followed by 00.
    for (int branch = 1; branch <= 2; ++branch)
        inserisci(QStringLiteral("z_Filiali"),
                  {QStringLiteral("CodErogante"), QStringLiteral("Codice"), QStringLiteral("Main"),
                   QStringLiteral("Mail")},
                  {code, branch,
                   QString(QStringLiteral("%1").arg(5550000000LL + code * 10 + branch) +
                           QStringLiteral("00")),
                   QStringLiteral("PATF%1%2").arg(code).arg(branch)});
    // Q1 matches the text that rapporto writes in slot 134 for every employee.
    inserisci(QStringLiteral("Z_TabTrascodifica"),
              {QStringLiteral("CodErogante"), QStringLiteral("IDLi"), QStringLiteral("Deli")},
              {code, QStringLiteral("Q1"), QStringLiteral("IMPIEGATO")});
    // Describes slot 2500 and slots 2601 to 2604, which rapporto and previdenza write for some
    // employees.
    for (const auto& [dp, tipo] : {std::pair{2500, "D"}, std::pair{2601, "C"}, std::pair{2602, "C"},
                                   std::pair{2603, "C"}, std::pair{2604, "C"}})
        inserisci(QStringLiteral("z_CampiDP"),
                  {QStringLiteral("CodErogante"), QStringLiteral("IDDP"), QStringLiteral("Tipo"),
                   QStringLiteral("Deco")},
                  {code, dp, QString::fromLatin1(tipo), QStringLiteral("VOCE %1").arg(dp)});
    inserisci(QStringLiteral("vw_OrdinamentoElaborati"),
              {QStringLiteral("CodErogante"), QStringLiteral("Nuri"), QStringLiteral("NDP1"),
               QStringLiteral("NDP2"), QStringLiteral("NDP3"), QStringLiteral("dett"),
               QStringLiteral("cres")},
              {code, 9, 0, 0, 0, QStringLiteral("C"), QStringLiteral("C")});
}

void GeneratorePaghe::dipendente(int agente, int e) {
    ++m_riepilogo.dipendenti;
    // The steps draw from one random sequence: their order fixes the data of a seed.
    const Nascita nascita = anagrafica(agente, e);
    indirizzi(agente, e);
    rapporto(agente, e, nascita);
    redditi(agente, e);
    annotazioni(agente, e, nascita.erede);
    liquidazione(agente, e);
    previdenza(agente, e);
    familiari(agente, e);
}

GeneratorePaghe::Nascita GeneratorePaghe::anagrafica(int agente, int e) {
    const Comune& nascita = comune();
    // Even employees are women. The birth year is 1950 to 1994, the month 1 to 12 and the day 1 to
    // 28, so every drawn date exists. The code letters come from agente * 100000 + e.
    const bool femmina = e % 2 == 0;
    const int anno = 1950 + caso(45);
    const int mese = 1 + caso(12);
    const int giorno = 1 + caso(28);
    const QString cofi = codiceFiscale(qint64(agente) * 100000 + e, anno, mese, giorno, femmina,
                                       QString::fromLatin1(nascita.codice));
    // Employees 45, 125, 205 and so on are heirs without a code: erco and erno are set, and the
    // heir's other columns stay empty. Employees 5, 85, 165 and so on get a full heir, code
    // included, born 09/03/1975 in Roma.
    const bool eredeSenzaCodice = e % 80 == 45;
    const bool erede = e % 40 == 5 && !eredeSenzaCodice;
    QString ercf;
    if (erede)
        ercf = codiceFiscale(qint64(agente) * 100000 + e + 50000, 1975, 3, 9, true,
                             QStringLiteral("H501"));
    // The braced list is evaluated left to right, so the surname is drawn before the name.
    inserisci(
        QStringLiteral("z_AnaDP"),
        {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"), QStringLiteral("Cofi"),
         QStringLiteral("Cogd"),        QStringLiteral("Nomd"),          QStringLiteral("Cmna"),
         QStringLiteral("Pvna"),        QStringLiteral("flst"),          QStringLiteral("erco"),
         QStringLiteral("erno"),        QStringLiteral("Ercf"),          QStringLiteral("ERSX"),
         QStringLiteral("ERDN"),        QStringLiteral("ercn"),          QStringLiteral("erpn"),
         QStringLiteral("ercr"),        QStringLiteral("erpr"),          QStringLiteral("s10"),
         QStringLiteral("s28"),         QStringLiteral("s19"),           QStringLiteral("s31"),
         QStringLiteral("s32"),         QStringLiteral("pcf1"),          QStringLiteral("pca1"),
         QStringLiteral("pcf2"),        QStringLiteral("pca2"),          QStringLiteral("o14"),
         QStringLiteral("decf")},
        {agente,
         e,
         cofi,
         QString::fromUtf8(kCognomi[caso(int(std::size(kCognomi)))]),
         QString::fromUtf8(kNomi[caso(int(std::size(kNomi)))]),
         QString::fromUtf8(nascita.nome),
         QString::fromLatin1(nascita.provincia),
         1,
         erede || eredeSenzaCodice ? QStringLiteral("Dell'Acqua") : QString(),
         erede || eredeSenzaCodice ? QStringLiteral("Maria") : QString(),
         ercf,
         erede ? QStringLiteral("F") : QString(),
         erede ? QVariant(QStringLiteral("1975-03-09")) : QVariant(),
         erede ? QStringLiteral("Roma") : QString(),
         erede ? QStringLiteral("RM") : QString(),
         erede ? QStringLiteral("Roma") : QString(),
         erede ? QStringLiteral("RM") : QString(),
         erede ? QStringLiteral("H501") : QString(),
         erede ? QStringLiteral("1") : QString(),
         QString::fromLatin1(kCategorieInps[e % std::size(kCategorieInps)]),
         QStringLiteral("A"),
         e % 9 == 0 ? QStringLiteral("97000000011") : QString(),
         QStringLiteral("97000000021"),
         QStringLiteral("12345"),
         QStringLiteral("97000000031"),
         QStringLiteral("54321"),
         e % 11 == 0 ? QStringLiteral("1") : QString(),
         e % 13 == 0 ? QStringLiteral("2") : QString()});
    return {femmina, anno, mese, giorno, erede};
}

// Address history: everybody lives somewhere on 1 January 2016; some move, a few abroad.
void GeneratorePaghe::indirizzi(int agente, int e) {
    // The home municipality is drawn for every employee, so the number of draws does not depend on
    // moving.
    const Comune& casa = comune();
    // Every seventh employee moves on 1 July 2016, and the first address closes on 30 June. e % 14
    // == 0 (14, 28 and so on) moves abroad; the others (7, 21 and so on) move to a newly drawn
    // municipality.
    const bool trasloco = e % 7 == 0;
    auto indirizzo = [&](const QString& comuneNome, const QString& provincia, const QString& codice,
                         const QString& inizio, const QVariant& fine) {
        inserisci(QStringLiteral("z_Indirizzi"),
                  {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                   QStringLiteral("indd"), QStringLiteral("cmre"), QStringLiteral("pvre"),
                   QStringLiteral("capd"), QStringLiteral("Coco"), QStringLiteral("DataInizio"),
                   QStringLiteral("DataFine")},
                  {agente, e, QStringLiteral("Via Sant'Anna %1").arg(e), comuneNome, provincia,
                   QStringLiteral("00100"), codice, inizio, fine});
    };
    indirizzo(QString::fromUtf8(casa.nome), QString::fromLatin1(casa.provincia),
              QString::fromLatin1(casa.codice), dataIso(1, 1, 2000),
              trasloco ? QVariant(dataIso(30, 6, 2016)) : QVariant());
    if (trasloco) {
        if (e % 14 == 0) {
            const auto& estero = kEsteri[caso(int(std::size(kEsteri)))];
            indirizzo(QString::fromLatin1(estero.nome), QStringLiteral("EE"),
                      QString::fromLatin1(estero.codice), dataIso(1, 7, 2016), QVariant());
        } else {
            const Comune& nuova = comune();
            indirizzo(QString::fromUtf8(nuova.nome), QString::fromLatin1(nuova.provincia),
                      QString::fromLatin1(nuova.codice), dataIso(1, 7, 2016), QVariant());
        }
    }
}

// Kind of employee: most are ordinary; "E" and "N" only certify what they must.
void GeneratorePaghe::rapporto(int agente, int e, const Nascita& n) {
    // e % 10 chooses the kind. 7 (17, 27 and so on) writes E in 122. 8 writes N, with slots 121,
    // 2601, 271 and 272. Any other value leaves 122 unset, which GeneratoreNote treats as
    // ordinary.
    const int tipo = e % 10;
    if (tipo == 7)
        testo(agente, e, 122, QStringLiteral("E"));
    if (tipo == 8) {
        testo(agente, e, 122, QStringLiteral("N"));
        testo(agente, e, 121, QStringLiteral("S"));
        testo(agente, e, 2601, QStringLiteral("B"));
        testo(agente, e, 271, dataTesto(1, 3, 2016));
        testo(agente, e, 272, dataTesto(30, 11, 2016));
    }
    testo(agente, e, 126, n.femmina ? QStringLiteral("F") : QStringLiteral("M"));
    testo(agente, e, 266, dataTesto(n.giorno, n.mese, n.anno));
    testo(agente, e, 134, QStringLiteral("Q1"));
    testo(agente, e, 163, e % 17 == 0 ? QStringLiteral("1") : QString());
    // Every fourth employee starts in a drawn month from 1 to 11, and only those employees draw
    // here. 2506 is 365 - (inizio - 1) * 30, so a start in April gives 275.
    const int inizio = e % 4 == 0 ? 1 + caso(11) : 1;
    testo(agente, e, 267, dataTesto(1, inizio, 2016));
    // The end date 30/09/2016 matches the severance date that liquidazione writes for the same
    // employees (e % 6 == 0).
    if (e % 6 == 0)
        testo(agente, e, 268, dataTesto(30, 9, 2016));
    numero(agente, e, 935, importo(60000));
    numero(agente, e, 2506, QString::number(365 - (inizio - 1) * 30));
}

// Income, deductions and funds, spread over the employees.
void GeneratorePaghe::redditi(int agente, int e) {
    const int reddito[] = {2505, 1040, 944, 1166, 987, 1164, 888, 1062, 1063, 963, 959};
    const int detrazioni[] = {932, 965, 938,  1363, 939, 1611, 983,  1045, 843,  942,
                              968, 929, 925,  931,  957, 899,  1079, 940,  1290, 956,
                              958, 919, 1081, 948,  966, 971,  978,  952,  969,  1689};
    // caso(3) is the first operand, so it is drawn for every slot and every employee, including
    // those of addizionaliTrattenute. The amount is drawn only when the whole condition holds.
    for (int dp : reddito)
        if (caso(3) != 0 && !addizionaliTrattenute(e)) {
            // Drawn for every slot, the days too, so that the values generated after it stay.
            const QString valore = importo(3000);
            numero(agente, e, dp, dp == kGiorniLavoro ? QString::number(giorniLavoro(e)) : valore);
        }
    // Each deduction slot has a 1 in 5 chance, with an amount of up to 1500.
    for (int dp : detrazioni)
        if (caso(5) == 0)
            numero(agente, e, dp, importo(1500));
    if (e % 25 == 0)
        // The withholdings of the year: never negative, the form's field has no sign.
        numero(agente, e, 944, importo(500));
    // Counts from 1 to 300, each slot with a 1 in 6 chance.
    for (int dp : {2511, 2513, 928, 949, 970, 960})
        if (caso(6) == 0)
            numero(agente, e, dp, QString::number(1 + caso(300)));
    if (e % 3 == 0) {
        // Every third employee gets 1149, texts 208 and 165, and each of twelve slots with a 1 in
        // 2 chance.
        numero(agente, e, 1149, QStringLiteral("1"));
        testo(agente, e, 208, QStringLiteral("A"));
        testo(agente, e, 165, QStringLiteral("X"));
        for (int dp : {1072, 1073, 2645, 1138, 912, 911, 1074, 1150, 907, 1297, 914, 2652})
            if (caso(2) == 0)
                numero(agente, e, dp, importo(800));
    }
    if (e % 5 == 0) {
        testo(agente, e, 201, QStringLiteral("s"));
        // Fund references cycle: employee 5 gets fund 3 and employee 10 gets fund 2.
        numero(agente, e, 2523, QString::number(1 + e % kFondi));
        numero(agente, e, 931, importo(2000));
        numero(agente, e, 972, QString::number(1 + e % kFondi));
    }
    if (e % 8 == 0) {
        numero(agente, e, 1125, QString::number(1 + e % 2));
        numero(agente, e, 913, importo(700));
        numero(agente, e, 915, importo(100));
        // 921 alternates: employee 8 gets 2 and employee 16 gets 1.
        numero(agente, e, 921, QString::number(1 + (e / 8) % 2));
        numero(agente, e, 918, importo(400));
        numero(agente, e, 936, importo(50));
    }
    if (e % 12 == 0) {
        numero(agente, e, 2501, importo(900));
        // 2507 can be 0, unlike the amounts.
        numero(agente, e, 2507, QString::number(caso(100)));
        numero(agente, e, 2502, importo(300));
        numero(agente, e, 2508, importo(30));
        numero(agente, e, 1196, QStringLiteral("1"));
    }
    // Slot 1291 is written for every employee: 100 when e % 19 == 0 and 0 otherwise.
    numero(agente, e, 1291, e % 19 == 0 ? QStringLiteral("100") : QStringLiteral("0"));
}

// Annotations: each employee takes a few, all of them appear over the set.
void GeneratorePaghe::annotazioni(int agente, int e, bool erede) {
    // Pairs of slot and kind: kind 1 writes the flag 1, and kind 0 writes an amount of up to 400.
    const int annotazioni[][2] = {{976, 0},  {977, 0},  {1891, 1}, {1892, 1}, {939, 0},  {2503, 0},
                                  {1893, 0}, {1120, 0}, {1128, 0}, {2646, 0}, {2653, 0}, {1885, 1},
                                  {2519, 1}, {2521, 1}, {1886, 1}, {1171, 1}, {897, 0},  {898, 0}};
    // (e + i) % 9 == 0 holds for exactly two of the 18 indexes, so each employee gets two entries:
    // employee 9 takes 976 and 2646.
    for (std::size_t i = 0; i < std::size(annotazioni); ++i)
        if ((e + int(i)) % 9 == 0)
            numero(agente, e, annotazioni[i][0],
                   annotazioni[i][1] == 1 ? QStringLiteral("1") : importo(400));
    // Employee 1 gets 2 in 1236, and employee 10 gets 1.
    if (e % 9 == 1)
        numero(agente, e, 1236, QString::number(1 + e % 2));
    if (e % 15 == 4)
        testo(agente, e, 209, QStringLiteral("S"));
    if (addizionaliTrattenute(e)) {
        // Surcharges withheld in full.
        numero(agente, e, 1166, QStringLiteral("300.00"));
        numero(agente, e, 1164, QStringLiteral("200.00"));
        numero(agente, e, 1165, QStringLiteral("100.00"));
    }
    if (erede)
        numero(agente, e, 1088, QString::number(1 + e % 2));
}

// Severance.
void GeneratorePaghe::liquidazione(int agente, int e) {
    if (e % 6 == 0) {
        // Every sixth employee has a severance. 141 is A for e % 12 == 0, on which GeneratoreNote
        // adds the rate from 980, and C otherwise.
        testo(agente, e, 150, QStringLiteral("S"));
        testo(agente, e, 141, e % 12 == 0 ? QStringLiteral("A") : QStringLiteral("C"));
        testo(agente, e, 273, dataTesto(30, 9, 2016));
        testo(agente, e, 206, QStringLiteral("1"));
        testo(agente, e, 203, QStringLiteral("B"));
        for (int dp : {962, 973, 997, 580, 581, 989, 946, 988, 974, 916, 975, 1174, 979, 926, 927,
                       901, 902, 1161, 1104})
            numero(agente, e, dp, importo(20000));
        numero(agente, e, 980, QStringLiteral("23"));
        numero(agente, e, 1152, QStringLiteral("12.5"));
        numero(agente, e, 1155, QStringLiteral("3.25"));
        numero(agente, e, 990, QStringLiteral("12"));
        numero(agente, e, 1153, importo(100));
        numero(agente, e, 1160, QStringLiteral("1"));
    }
}

// INPS certificates, separate management and other social-security entities.
void GeneratorePaghe::previdenza(int agente, int e) {
    // Employees 2 and 17 get two certificates, employees 1, 6 and 11 get one, and the rest get
    // none.
    const int certificati = e % 15 == 2 ? 2 : (e % 5 == 1 ? 1 : 0);
    for (int nuri = 1; nuri <= certificati; ++nuri) {
        QStringList columns{QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                            QStringLiteral("Nuri"),        QStringLiteral("DP1065"),
                            QStringLiteral("DP1026"),      QStringLiteral("DP1002"),
                            QStringLiteral("DP1006"),      QStringLiteral("DP1061")};
        QVariantList values{agente,
                            e,
                            nuri,
                            QStringLiteral("1"),
                            QString::number(nuri - 1),
                            QString::number(e % 2),
                            importo(20000),
                            importo(4000)};
        for (int code = 1010; code <= 1021; ++code) {
            columns << QStringLiteral("DP%1").arg(code);
            // Months 1010 to 1021 are 1 for the first 12 - e % 4 slots: employee 1 gets eleven 1s
            // and a final 0.
            values << (code - 1010 < 12 - (e % 4) ? QStringLiteral("1") : QStringLiteral("0"));
        }
        inserisci(QStringLiteral("Z_TabO1M"), columns, values);
    }
    if (e % 10 == 9) {
        // Employees 9, 19 and so on instead carry 1065, four amounts and all twelve month slots as
        // payroll values.
        numero(agente, e, 1065, QStringLiteral("100"));
        for (int dp : {893, 894, 895, 896})
            numero(agente, e, dp, importo(900));
        for (int code = 1010; code <= 1021; ++code)
            numero(agente, e, code, QStringLiteral("1"));
    }
    if (e % 20 == 3) {
        // Employees 3, 23, 43 and so on get the fund texts 2602 to 2604, which z_CampiDP
        // describes.
        testo(agente, e, 2602, QString::number(1 + e % kFondi));
        testo(agente, e, 2603, QStringLiteral("A"));
        testo(agente, e, 2604, QStringLiteral("A"));
        numero(agente, e, 2605, importo(500));
        numero(agente, e, 2609, QStringLiteral("1"));
    }
}

// Families: from none to twenty dependants.
void GeneratorePaghe::familiari(int agente, int e) {
    // Employees 3, 53 and so on get twenty dependants, employees with e % 4 == 1 get a drawn 1 to
    // 4, and the rest get none.
    const int familiari = e % 50 == 3 ? 20 : (e % 4 == 1 ? 1 + caso(4) : 0);
    // Each dependant is born in 2005, in month 1 + p % 12, on day 1 + p (at most 21), and is a
    // woman when p is even. p % 5 == 4 swaps C1 and C2.
    for (int p = 1; p <= familiari; ++p)
        inserisci(QStringLiteral("z_AnaFami"),
                  {QStringLiteral("CodErogante"), QStringLiteral("CodDipendente"),
                   QStringLiteral("Progr"), QStringLiteral("C1"), QStringLiteral("C2"),
                   QStringLiteral("C3"), QStringLiteral("Cofi"), QStringLiteral("mesi"),
                   QStringLiteral("min3"), QStringLiteral("Codi"), QStringLiteral("perc"),
                   QStringLiteral("Affi")},
                  {agente, e, p, p % 5 == 4 ? QStringLiteral("0") : QStringLiteral("1"),
                   p % 5 == 4 ? QStringLiteral("1") : QStringLiteral("0"),
                   p % 7 == 2 ? QStringLiteral("1") : QStringLiteral("0"),
                   codiceFiscale(qint64(agente) * 100000 + e + 60000 + p * 1000, 2005, 1 + p % 12,
                                 1 + p, p % 2 == 0, QStringLiteral("F205")),
                   QStringLiteral("12"), p % 3 == 0 ? QStringLiteral("6") : QString(),
                   p % 6 == 0 ? QStringLiteral("C") : QString(), QStringLiteral("50"),
                   p % 8 == 0 ? QStringLiteral("S") : QString()});
}

void GeneratorePaghe::autonomo(int agente, int index) {
    ++m_riepilogo.autonomi;
    // Payee ids are agente * 1000 + index, so agent 3's second payee is 3002.
    const int id = agente * 1000 + index;
    const Comune& residenza = comune();
    // Every fourth payee has no fiscal code; it gets an EST code and FRANCIA instead.
    const bool codiceAlternativo = index % 4 == 0;
    inserisci(QStringLiteral("C_Anagrafica"),
              {QStringLiteral("IDPercipiente"), QStringLiteral("LA1"), QStringLiteral("la2"),
               QStringLiteral("la3"), QStringLiteral("LA4"), QStringLiteral("LA5"),
               QStringLiteral("LA6"), QStringLiteral("LA7"), QStringLiteral("LA8"),
               QStringLiteral("LA9"), QStringLiteral("LA12"), QStringLiteral("LA13")},
              {id,
               codiceAlternativo ? QString()
                                 : codiceFiscale(qint64(id) * 31 + 7000000, 1970, 4, 15, false,
                                                 QString::fromLatin1(residenza.codice)),
               QString::fromUtf8(kCognomi[caso(int(std::size(kCognomi)))]),
               QString::fromUtf8(kNomi[caso(int(std::size(kNomi)))]), QStringLiteral("M"),
               QStringLiteral("1970-04-15"), QString::fromUtf8(residenza.nome),
               QString::fromLatin1(residenza.provincia), QString::fromUtf8(residenza.nome),
               QString::fromLatin1(residenza.provincia),
               codiceAlternativo ? QStringLiteral("EST%1").arg(id) : QString(),
               codiceAlternativo ? QStringLiteral("FRANCIA") : QString()});
    auto parcella = [&](const char* anno, const char* causale, const char* aliquota) {
        // Imponibile equals the gross. NonSogg is drawn only for index % 3 == 0, and the
        // withholding draw is capped at the gross by entroIlLordo.
        const QString lordo = importo(5000);
        inserisci(QStringLiteral("C_Parcelle"),
                  {QStringLiteral("IDErogante"), QStringLiteral("IDPercipiente"),
                   QStringLiteral("Anno770"), QStringLiteral("Causale"), QStringLiteral("Aliquota"),
                   QStringLiteral("LORDO"), QStringLiteral("NonSogg"), QStringLiteral("Previd"),
                   QStringLiteral("Spese"), QStringLiteral("Provv"), QStringLiteral("Imponibile"),
                   QStringLiteral("Ritenuta"), QStringLiteral("Contributi")},
                  {agente, id, QString::fromLatin1(anno), QString::fromLatin1(causale),
                   QString::fromLatin1(aliquota), lordo,
                   index % 3 == 0 ? importo(100) : QStringLiteral("0"), importo(50),
                   QStringLiteral("0"), QStringLiteral("0"), lordo,
                   entroIlLordo(importo(1000), lordo), QStringLiteral("0")});
    };
    // Each payee gets two 2016 A fees, a third fee if the index is even (N when index % 4 == 2, M
    // otherwise) and one 2015 fee. Payee 2 gets four fees and payee 3 gets three.
    parcella("2016", "A", "20");
    parcella("2016", "A", "20");
    if (index % 2 == 0)
        parcella("2016", index % 4 == 2 ? "N" : "M", "20");
    parcella("2015", "A", "20");
}

} // namespace cu
