// Quadro ST from the F24 payments: section I (treasury lines, rows 2 to 13 of each sheet),
// section II (regional lines, rows 14 to 25), and the January payments of the current
// payroll database that belong to the income year.
#include "base/Dates.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "q770/CodiciTributo.h"
#include "q770/CollocazioneRighe.h"
#include "q770/PeriodoF24.h"
#include "q770/astImportazioni.h"

namespace q770 {

namespace {

const QString kST = QStringLiteral("ST");
const QString kSezioneI = QStringLiteral("Bis < 14");
const QString kSezioneII = QStringLiteral("Bis >= 14");

// Which treasury lines make a row: a period of the income year and an amount paid.
bool rigaValida(const RigaF24& r, const QString& periodo, bool autonomi) {
    // A line that got no period is never written.
    if (periodo.isEmpty())
        return false;
    // Self-employment codes count only when the agent has AU data and the withholding is positive.
    // Code 1655 counts by its paid amount alone. Any other code needs either a positive
    // withholding or a positive paid amount. Example: rite 0 and imde 50 is valid for an ordinary
    // code but not for a self-employment code.
    if (CodiciTributo::lavoroAutonomo(r.cotr))
        return autonomi && r.rite.sign() > 0;
    if (r.cotr == QLatin1String("1655"))
        return r.imde.sign() > 0;
    return r.rite.sign() > 0 || r.imde.sign() > 0;
}

} // namespace

// Finds where the next row of a section goes, from the highest sheet of that section and the
// highest row on that sheet.
CollocazioneRighe astImportazioni::collocazione(int erogante, const QString& quadro, int primaRiga,
                                                int fineRiga, const QString& condizione,
                                                bool foglioSuccessivo) {
    const store::Condition sezione{condizione, {}};
    const int massimo = m_dati.MaxFoglioSTSV(quadro, erogante, sezione);
    controllaStore();
    // Example: if the section's highest sheet is 3, foglioSuccessivo gives sheet 4 and row 0,
    // while false gives sheet 3 and its highest row. With no sheets at all, false still gives
    // sheet 1.
    const int foglio = foglioSuccessivo ? massimo + 1 : std::max(massimo, 1);
    // A sheet past the last one of the section has no rows yet: nothing to ask.
    const int riga = foglio > massimo ? 0 : m_dati.MaxRigaSTSV(quadro, erogante, foglio, sezione);
    controllaStore();
    return CollocazioneRighe(primaRiga, fineRiga, foglio, riga);
}

void astImportazioni::intestaSeNuovo(int erogante, const CollocazioneRighe& posto,
                                     const QString& quadro, const QString& cfsi,
                                     int* foglioIntestato) {
    // The header is written only at the first row of a sheet, and only once per sheet. Each caller
    // starts foglioIntestato at 0.
    if (!posto.primaRigaDelFoglio() || *foglioIntestato == posto.foglio())
        return;
    scriviIntestazione(erogante, posto.foglio(), quadro, cfsi);
    *foglioIntestato = posto.foglio();
}

void astImportazioni::scriviRiga(const QString& quadro, int erogante, const RigaF24& r,
                                 const QString& periodo, const CollocazioneRighe& posto,
                                 const QString& cfsi, const Facoltative& facoltative) {
    auto campo = [&](const char* colonna, const QString& valore) {
        scrivi(erogante, posto.foglio(), posto.riga(), quadro, QString::fromLatin1(colonna), valore,
               cfsi);
    };
    auto importo = &RigaF24::testoImporto;
    // Columns 001A and 001B take the first two and the last four characters of the period.
    campo("001", periodo);
    campo("001A", periodo.left(2));
    campo("001B", periodo.right(4));
    // Column 002 holds the withholdings; for 1655 it holds what was paid. Codes without
    // withholdings of their own leave it empty; 1632 and 1633 put what was paid in 003.
    static const QStringList senzaRitenute{QStringLiteral("1053"), QStringLiteral("1305"),
                                           QStringLiteral("1604"), QStringLiteral("1904"),
                                           QStringLiteral("1905")};
    if (r.cotr == QLatin1String("1655"))
        campo("002", importo(r.imde));
    else if (r.cotr == QLatin1String("1632") || r.cotr == QLatin1String("1633"))
        campo("003", importo(r.imde));
    else if (!senzaRitenute.contains(r.cotr))
        campo("002", importo(r.rite));
    campo("004", importo(r.rest));
    campo("006", importo(r.cred));
    campo("007", importo(r.imde));
    campo("008", importo(r.inte));
    // A late payment is marked with "/" in column 009.
    campo("009", r.ravve ? QStringLiteral("/") : QString());
    if (facoltative.colonna010)
        campo("010", r.colonna010(facoltative.codice3795));
    campo("011", r.cotr);
    if (facoltative.regione)
        campo("013", r.core.trimmed());
    // The payment date goes in only when an amount was paid.
    if (!r.imde.isZero())
        campo("014", base::formatDate(r.dave));
}

void astImportazioni::importaSezioneI(int erogante, const QString& cfsi, bool autonomi) {
    m_dati.DeleteSTSV(erogante, true, {}, kST, false, {kSezioneI, {}});
    controllaStore();
    CollocazioneRighe posto = collocazione(erogante, kST, 2, 14, kSezioneI, true);
    int foglioIntestato = 0;
    for (const RigaF24& r :
         m_lettore.leggi(m_working.databaseName(), LettoreF24::Sezione::Erario, erogante)) {
        // The sheet advances before the header is written, so the header belongs to the sheet that
        // receives the row.
        posto.prossimoFoglioSeFine();
        intestaSeNuovo(erogante, posto, kST, cfsi, &foglioIntestato);
        if (!CodiciTributo::sezioneI(r.cotr))
            continue;
        const QString periodo =
            PeriodoF24::periodoRiga(r.anno, r.peri, r.cotr, QStringLiteral("1712"));
        if (!rigaValida(r, periodo, autonomi))
            continue;
        if (r.imcr.isZero()) // a line offset against credits keeps its row empty
            scriviRiga(kST, erogante, r, periodo, posto, cfsi, {});
        // Every valid line moves the position, including an empty row left by a credit offset;
        // filtered lines do not move it.
        posto.avanza();
    }
}

// In section II no header is written here, and the CFSI is loaded here. Lines offset against
// credits are skipped without taking a row, unlike in section I.
void astImportazioni::importaSezioneII(int erogante) {
    m_dati.DeleteSTSV(erogante, true, {}, kST, false, {kSezioneII, {}});
    controllaStore();
    CollocazioneRighe posto = collocazione(erogante, kST, 14, 26, kSezioneII, true);
    const QString cfsi = CarDatiCFSI(erogante);
    for (const RigaF24& r :
         m_lettore.leggi(m_working.databaseName(), LettoreF24::Sezione::Regioni, erogante)) {
        posto.prossimoFoglioSeFine();
        if (!CodiciTributo::sezioneII(r.cotr))
            continue;
        const QString periodo = PeriodoF24::periodoRiga(r.anno, r.peri);
        if (periodo.isEmpty() || (r.rite.sign() <= 0 && r.imde.sign() <= 0) || !r.imcr.isZero())
            continue;
        scriviRiga(kST, erogante, r, periodo, posto, cfsi, {true, false, true});
        posto.avanza();
    }
}

void astImportazioni::importaCorrente(int erogante, const QString& cfsi) {
    // When the working database is the current payroll database itself, its lines were
    // read by section I already.
    if (m_working.databaseName() == db::names::Corrente)
        return;
    CollocazioneRighe posto = collocazione(erogante, kST, 2, 14, kSezioneI, false);
    int foglioIntestato = 0;
    for (const RigaF24& r :
         m_lettore.leggi(db::names::Corrente, LettoreF24::Sezione::Erario, erogante,
                         {QStringLiteral("1713"), QStringLiteral("1013")})) {
        posto.prossimoFoglioSeFine();
        intestaSeNuovo(erogante, posto, kST, cfsi, &foglioIntestato);
        const QString periodo =
            PeriodoF24::periodoRiga(r.anno, r.peri, r.cotr, QStringLiteral("1713"));
        if (!rigaValida(r, periodo, false))
            continue;
        if (r.imcr.isZero())
            scriviRiga(kST, erogante, r, periodo, posto, cfsi, {true, false, false});
        posto.avanza();
    }
}

bool astImportazioni::ImportaST(int erogante) {
    return esegui(QStringLiteral("ImportaST"), QStringLiteral("astImportazioni"), [&] {
        const QString cfsi = CarDatiCFSI(erogante);
        const bool autonomi = PresenzaDati(erogante, QStringLiteral("AU"), QStringLiteral("C"));
        importaSezioneI(erogante, cfsi, autonomi);
        importaSezioneII(erogante);
        importaCorrente(erogante, cfsi);
    });
}

} // namespace q770
