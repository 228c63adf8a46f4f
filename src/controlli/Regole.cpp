/*
 * Holds the rule table and the check functions its rows point to. ControlloContenuti::esamina
 * calls a row's function for each subject whose ambit is in the row's mask. The function reads the
 * subject's fields and amounts, asks the examination about earlier subjects, registered
 * municipalities or personal data, and reports each breach through esame.rileva. Each report
 * carries a detail that fills the "%1" of the row's message. Rows without a function are reported
 * by the file reader by code, and the amount checks run module by module, so each module of a
 * certification is judged on its own.
 */
#include "controlli/Regola.h"

#include "base/ItalianFormat.h"
#include "controlli/ControlloContenuti.h"
#include "editors/CodiceFiscale.h"
#include "editors/RegoleValori.h"

#include <QSet>
#include <algorithm>

#include <cstring>
#include <initializer_list>

namespace controlli {

namespace {

using base::Importo;
using editors::Dominio;

// Every ambit except Confronto; kCampi also leaves out File, so field value rules never run on the
// whole-file subject.
constexpr unsigned kOgniSoggetto = ambito(Ambito::File) | ambito(Ambito::Erogante) |
                                   ambito(Ambito::Certificazione) | ambito(Ambito::Quadro);
constexpr unsigned kCampi =
    ambito(Ambito::Erogante) | ambito(Ambito::Certificazione) | ambito(Ambito::Quadro);

const char kIstruzioniCU[] = "istruzioni della CU 2017";
const char kIstruzioni770[] = "istruzioni del 770/2017";
const char kSistema[] = "regole di questo sistema";

// The fiscal codes of a subject: those of its head and its fields of format CF.
// A payee resident abroad without an Italian code is named in the head by the foreign code of
// field DA002040, which no Italian rule applies to.
QList<const CampoLetto*> codiciFiscali(const Soggetto& soggetto) {
    QList<const CampoLetto*> codici;
    // Head codes equal to the foreign code are dropped: with DA002040 "X123" and a head code "X123
    // ", the trimmed values match and that code is not checked.
    const CampoLetto* estero = soggetto.campo(QStringLiteral("DA002040"));
    for (const CampoLetto& codice : soggetto.codiciFiscali)
        if (!estero || estero->valore.trimmed() != codice.valore.trimmed())
            codici << &codice;
    // Fields join only through the input format "CF" set in esamina, so a field missing from the
    // format set is never taken as a fiscal code.
    for (const CampoLetto& campo : soggetto.campi)
        if (campo.formato == QLatin1String("CF"))
            codici << &campo;
    return codici;
}

// The payee's data are read once per agent, on the first certification that names the payee.
bool primaDelPercipiente(const Soggetto& soggetto, ControlloContenuti& esame) {
    return soggetto.ambito == Ambito::Certificazione && !esame.percipienteGiaVisto(soggetto, false);
}

void codiceFiscaleValido(const Regola& regola, const Soggetto& soggetto,
                         ControlloContenuti& esame) {
    // visti makes each distinct code give at most one finding per subject, even when it appears
    // both in the head and in a field.
    QSet<QString> visti; // the payee's code of the head is also field DA002001
    for (const CampoLetto* codice : codiciFiscali(soggetto)) {
        const QString valore = codice->valore.trimmed();
        if (valore.isEmpty() || visti.contains(valore))
            continue;
        visti.insert(valore);
        const QString motivo = editors::CodiceFiscale::motivoNonValido(valore);
        if (!motivo.isEmpty())
            esame.rileva(regola, soggetto, codice, QStringLiteral("%1 (%2)").arg(valore, motivo));
    }
}

void comuneDelCodiceRegistrato(const Regola& regola, const Soggetto& soggetto,
                               ControlloContenuti& esame) {
    QSet<QString> visti;
    for (const CampoLetto* codice : codiciFiscali(soggetto)) {
        const QString valore = codice->valore.trimmed();
        // Only 16-character codes that pass CodiceFiscale::controllo are looked up, so a code
        // CF-01 refuses is not reported again here.
        if (valore.size() != 16 || visti.contains(valore) ||
            !editors::CodiceFiscale::controllo(valore))
            continue;
        visti.insert(valore);
        const QString comune = editors::CodiceFiscale::comuneDelCodice(valore);
        if (!esame.comuneRegistrato(comune))
            esame.rileva(regola, soggetto, codice, QStringLiteral("%1 (%2)").arg(valore, comune));
    }
}

void percipienteDiversoDallErogante(const Regola& regola, const Soggetto& soggetto,
                                    ControlloContenuti& esame) {
    const QString percipiente = soggetto.percipiente.trimmed().toUpper();
    // Both codes are trimmed and upper-cased; an empty payee code is never compared.
    if (!percipiente.isEmpty() && percipiente == soggetto.codiceFiscaleErogante.trimmed().toUpper())
        esame.rileva(regola, soggetto, nullptr, percipiente);
}

void codiceCongruoConDatiAnagrafici(const Regola& regola, const Soggetto& soggetto,
                                    ControlloContenuti& esame) {
    const CampoLetto* codice = soggetto.campo(QStringLiteral("DA002001"));
    // Runs once per payee within an agent, on the first certification naming it, and only when
    // DA002001 is present.
    if (!codice || !primaDelPercipiente(soggetto, esame))
        return;
    auto valore = [&](const char* campo) {
        const CampoLetto* letto = soggetto.campo(QLatin1String(campo));
        return letto ? letto->valore.trimmed() : QString();
    };
    // Missing fields become empty strings; the arguments follow DatiAnagrafici's order, which puts
    // DA002005 before DA002004.
    const editors::DatiAnagrafici dati{valore("DA002002"), valore("DA002003"), valore("DA002005"),
                                       valore("DA002004"), valore("DA002006"), valore("DA002007")};
    const QString motivo = esame.disaccordoAnagrafico(codice->valore.trimmed(), dati);
    if (!motivo.isEmpty())
        esame.rileva(regola, soggetto, codice, motivo);
}

void percipienteUnaVolta(const Regola& regola, const Soggetto& soggetto,
                         ControlloContenuti& esame) {
    // Same kind only: a payee in two 'G' certifications of one agent gives DUP-01 on the second,
    // while 'G' then 'H' gives none.
    if (esame.percipienteGiaVisto(soggetto, true))
        esame.rileva(regola, soggetto, nullptr, soggetto.percipiente);
}

void eroganteUnaVolta(const Regola& regola, const Soggetto& soggetto, ControlloContenuti& esame) {
    // The record frame of a file names a repeated record B; an agent without a fiscal code
    // (missing from the register) is the export's to refuse.
    if (esame.strutturaControllata() || soggetto.codiceFiscaleErogante.trimmed().isEmpty())
        return;
    const QString prima = esame.eroganteGiaVisto(soggetto);
    // The detail is where the agent was met before, such as a record number or an agent name.
    if (!prima.isEmpty())
        esame.rileva(regola, soggetto, nullptr, prima);
}

Importo somma(const Soggetto& soggetto, int modulo, std::initializer_list<const char*> campi) {
    // Adds the amounts of the listed fields within one module.
    Importo totale;
    for (const char* campo : campi)
        totale += soggetto.importo(QLatin1String(campo), modulo);
    return totale;
}

// The first of `campi` present in the module, for the location of a finding.
const CampoLetto* primoCampo(const Soggetto& soggetto, int modulo,
                             std::initializer_list<const char*> campi) {
    // The search follows the order of campi, not the subject's field order; null leaves the
    // finding without a field location.
    for (const char* codice : campi)
        for (const CampoLetto& campo : soggetto.campi)
            if (campo.modulo == modulo && campo.codice == QLatin1String(codice))
                return &campo;
    return nullptr;
}

const std::initializer_list<const char*> kRedditiLD = {"DB001001", "DB001002", "DB001003",
                                                       "DB001004", "DB001005"};

void giorniConReddito(const Regola& regola, const Soggetto& soggetto, ControlloContenuti& esame) {
    if (soggetto.specie != 'G')
        return;
    for (int modulo : soggetto.moduli()) {
        const Importo reddito = somma(soggetto, modulo, {"DB001001", "DB001002"});
        // Example: DB001001 at 1.000 and DB001002 at 0, with DB001006 and DB001007 both zero, give
        // a finding whose detail is 1.000; any day count, or no income, gives none.
        if (reddito > Importo() && somma(soggetto, modulo, {"DB001006", "DB001007"}).isZero())
            esame.rileva(regola, soggetto, primoCampo(soggetto, modulo, {"DB001001", "DB001002"}),
                         base::toItalianAmount(reddito));
    }
}

void ritenuteConRedditoLD(const Regola& regola, const Soggetto& soggetto,
                          ControlloContenuti& esame) {
    if (soggetto.specie != 'G')
        return;
    for (int modulo : soggetto.moduli()) {
        const Importo ritenute = soggetto.importo(QStringLiteral("DB001021"), modulo);
        // Reports withholdings when all five income fields are zero; withholdings with some income
        // are IMP-02's case.
        if (ritenute > Importo() && somma(soggetto, modulo, kRedditiLD).isZero())
            esame.rileva(regola, soggetto, primoCampo(soggetto, modulo, {"DB001021"}),
                         base::toItalianAmount(ritenute));
    }
}

void ritenuteConRedditoAU(const Regola& regola, const Soggetto& soggetto,
                          ControlloContenuti& esame) {
    if (soggetto.specie != 'H')
        return;
    for (int modulo : soggetto.moduli()) {
        const Importo ritenute = soggetto.importo(QStringLiteral("AU001009"), modulo);
        // Reports withholdings on a zero gross amount; a non-zero gross leaves the comparison to
        // IMP-03.
        if (ritenute > Importo() && soggetto.importo(QStringLiteral("AU001004"), modulo).isZero())
            esame.rileva(regola, soggetto, primoCampo(soggetto, modulo, {"AU001009"}),
                         base::toItalianAmount(ritenute));
    }
}

void ritenuteEntroRedditoLD(const Regola& regola, const Soggetto& soggetto,
                            ControlloContenuti& esame) {
    if (soggetto.specie != 'G')
        return;
    for (int modulo : soggetto.moduli()) {
        const Importo ritenute = soggetto.importo(QStringLiteral("DB001021"), modulo);
        const Importo reddito = somma(soggetto, modulo, kRedditiLD);
        // Positive income is required, so zero income stays OBB-02's case and is not reported
        // twice. Example: withholdings of 300 on income of 250 give the detail "300 su 250", in
        // Italian amount format.
        if (reddito > Importo() && ritenute > reddito)
            esame.rileva(regola, soggetto, primoCampo(soggetto, modulo, {"DB001021"}),
                         QStringLiteral("%1 su %2")
                             .arg(base::toItalianAmount(ritenute), base::toItalianAmount(reddito)));
    }
}

void ritenuteEntroLordoAU(const Regola& regola, const Soggetto& soggetto,
                          ControlloContenuti& esame) {
    if (soggetto.specie != 'H')
        return;
    for (int modulo : soggetto.moduli()) {
        const Importo ritenute = soggetto.importo(QStringLiteral("AU001009"), modulo);
        const Importo lordo = soggetto.importo(QStringLiteral("AU001004"), modulo);
        // A zero gross is OBB-03's case, so the comparison runs only on a non-zero gross.
        if (!lordo.isZero() && ritenute > lordo)
            esame.rileva(regola, soggetto, primoCampo(soggetto, modulo, {"AU001009"}),
                         QStringLiteral("%1 su %2")
                             .arg(base::toItalianAmount(ritenute), base::toItalianAmount(lordo)));
    }
}

// The value rules of the fields (the table shared with the editors) of some kinds.
void valoriDi(const Regola& regola, const Soggetto& soggetto, ControlloContenuti& esame,
              std::initializer_list<Dominio> domini) {
    for (const CampoLetto& campo : soggetto.campi) {
        for (const editors::RegolaValore* valore : campo.regole) {
            // Each field's value rules were attached in esamina; only those whose domain is listed
            // apply, so one field can give findings under several rows, each for its own kind of
            // value.
            if (std::find(domini.begin(), domini.end(), valore->dominio) == domini.end())
                continue;
            // An empty reason means the value passes.
            const QString motivo = editors::motivoValoreNonValido(*valore, campo.valore);
            if (!motivo.isEmpty())
                esame.rileva(
                    regola, soggetto, &campo,
                    QStringLiteral("%1: %2").arg(QLatin1String(valore->descrizione), motivo));
        }
    }
}

void date(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    // VAL-01 applies all three date domains at once.
    valoriDi(r, s, e, {Dominio::Data, Dominio::DataNellAnno, Dominio::DataEntroAnno});
}
void percentuali(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    valoriDi(r, s, e, {Dominio::Percentuale});
}
void mesi(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    valoriDi(r, s, e, {Dominio::Mese});
}
void codici(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    valoriDi(r, s, e, {Dominio::Codice});
}
void importiSenzaSegno(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    valoriDi(r, s, e, {Dominio::NonNegativo});
}

// The totals of the 770 and of the CU of one agent side by side: the first field of each
// pair is the 770's, the second the CU's.
void totaliUguali(const Regola& regola, const Soggetto& soggetto, ControlloContenuti& esame,
                  const char* del770, const char* dellaCU) {
    const CampoLetto* versate = soggetto.campo(QLatin1String(del770));
    const CampoLetto* certificate = soggetto.campo(QLatin1String(dellaCU));
    // If either field is missing the check is skipped; a value that does not parse counts as zero.
    if (!versate || !certificate)
        return;
    const Importo a = base::parseNumberText(versate->valore).value_or(Importo());
    const Importo b = base::parseNumberText(certificate->valore).value_or(Importo());
    // Example: 1.200 in ST and 1.150 in the CU give a difference of 50, located at the ST field.
    if (a != b)
        esame.rileva(regola, soggetto, versate,
                     QStringLiteral("%1 nel quadro ST, %2 nelle CU, differenza %3")
                         .arg(base::toItalianAmount(a), base::toItalianAmount(b),
                              base::toItalianAmount((a - b))));
}

void versatoLD(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    totaliUguali(r, s, e, kCampoVersatoLD, "DB001021");
}
void versatoAU(const Regola& r, const Soggetto& s, ControlloContenuti& e) {
    totaliUguali(r, s, e, kCampoVersatoAU, "AU001009");
}

const unsigned kCertificazione = ambito(Ambito::Certificazione);

// Row order is the order of the closing list of broken rules. TEL-01 and TEL-02 have no function;
// the reader reports them through rileva(codice, rilievo).
const QList<Regola> kRegole = {
    {"TEL-01", Gravita::Scarto, ambito(Ambito::File), "A, Z",
     "lunghezza, record di testa e di coda", "file non conforme al tracciato: %1", kSistema,
     nullptr},
    {"TEL-02", Gravita::Scarto, ambito(Ambito::File), "tutti",
     "cornice del record, testata, caselle", "record non conforme al tracciato: %1", kSistema,
     nullptr},
    {"CF-01", Gravita::Scarto, kOgniSoggetto, "A, B, C, D, G, H, E, I, J",
     "campi CF, codici fiscali di testata", "codice fiscale non valido: %1",
     "istruzioni della CU 2017 e del 770/2017, D.M. 23/12/1976", &codiceFiscaleValido},
    {"CF-02", Gravita::Segnalazione, kOgniSoggetto, "A, B, C, D, G, H, E, I, J",
     "campi CF, codici fiscali di testata",
     "comune o stato del codice fiscale non presente nel registro dei comuni: %1", kSistema,
     &comuneDelCodiceRegistrato},
    {"CF-03", Gravita::Scarto, kCertificazione, "D, G, H", "pos. 26-41",
     "codice fiscale del percipiente uguale a quello dell'erogante: %1", kIstruzioniCU,
     &percipienteDiversoDallErogante},
    {"CF-04", Gravita::Segnalazione, kCertificazione, "D", "DA002001-DA002007", "%1", kSistema,
     &codiceCongruoConDatiAnagrafici},
    {"DUP-01", Gravita::Scarto, kCertificazione, "D, G, H", "pos. 26-41",
     "percipiente %1 certificato più volte dallo stesso erogante per lo stesso tipo di reddito",
     kIstruzioniCU, &percipienteUnaVolta},
    {"DUP-02", Gravita::Scarto, ambito(Ambito::Erogante), "B", "BA001002",
     "erogante presente più volte (già in %1)", kIstruzioniCU, &eroganteUnaVolta},
    {"OBB-01", Gravita::Segnalazione, kCertificazione, "G",
     "DB001001, DB001002, DB001006, DB001007",
     "reddito di lavoro dipendente %1 senza giorni di lavoro (punti 6 e 7: senza giorni non "
     "spettano le detrazioni)",
     kIstruzioniCU, &giorniConReddito},
    {"OBB-02", Gravita::Segnalazione, kCertificazione, "G", "DB001021, DB001001-DB001005",
     "ritenute %1 senza reddito certificato", kIstruzioniCU, &ritenuteConRedditoLD},
    {"OBB-03", Gravita::Scarto, kCertificazione, "H", "AU001009, AU001004",
     "ritenute %1 senza ammontare lordo corrisposto", kIstruzioniCU, &ritenuteConRedditoAU},
    {"VAL-01", Gravita::Scarto, kCampi, "B, D, G, H", "campi data", "%1",
     "istruzioni della CU 2017 e del 770/2017", &date},
    {"VAL-02", Gravita::Scarto, kCampi, "G", "DB60nA07 e campi percentuale", "%1", kIstruzioniCU,
     &percentuali},
    {"VAL-03", Gravita::Scarto, kCampi, "G", "DB60n005, DB60n006", "%1", kIstruzioniCU, &mesi},
    {"VAL-04", Gravita::Scarto, kCampi, "D, G, H", "DA002004, DB60n001, AU001001", "%1",
     kIstruzioniCU, &codici},
    {"IMP-01", Gravita::Scarto, kCampi, "C, D, G, H, E, I, J", "campi importo senza segno (NP)",
     "%1", "istruzioni della CU 2017 e del 770/2017", &importiSenzaSegno},
    {"IMP-02", Gravita::Segnalazione, kCertificazione, "G", "DB001021, DB001001-DB001005",
     "ritenute maggiori del reddito: %1", kIstruzioniCU, &ritenuteEntroRedditoLD},
    {"IMP-03", Gravita::Scarto, kCertificazione, "H", "AU001009, AU001004",
     "ritenute maggiori dell'ammontare lordo corrisposto: %1", kIstruzioniCU,
     &ritenuteEntroLordoAU},
    {"IMP-04", Gravita::Segnalazione, ambito(Ambito::Confronto), "ST, CU G",
     "ST col. 2 (tributi 1001, 1002, 1004), DB001021", "ritenute di lavoro dipendente: %1",
     kIstruzioni770, &versatoLD},
    {"IMP-05", Gravita::Segnalazione, ambito(Ambito::Confronto), "ST, CU H",
     "ST col. 2 (tributo 1040), AU001009", "ritenute di lavoro autonomo: %1", kIstruzioni770,
     &versatoAU},
};

} // namespace

QString Regola::messaggioCon(const QString& dettaglio) const {
    // arg fills "%1"; the rows whose message is only "%1" show the detail alone.
    return QString::fromUtf8(messaggio).arg(dettaglio);
}

const QList<Regola>& regole() {
    return kRegole;
}

const Regola* regola(const char* codice) {
    // A linear strcmp search over the table; an unknown code gives null.
    for (const Regola& r : kRegole)
        if (std::strcmp(r.codice, codice) == 0)
            return &r;
    return nullptr;
}

} // namespace controlli
