/*
 * Keeps one table of content rules, by field-code pattern or by input format, and explains in
 * words why a value breaks one. regoleDelCampo collects the rows that apply to a field, keeping
 * only its own rule when it has one. motivoValoreNonValido then returns an empty text or a
 * message. Date rules are tested against kAnnoRedditi. Numeric rules accept the listed codes in
 * place of a number.
 */
#include "editors/RegoleValori.h"

#include "base/Dates.h"
#include "base/ItalianFormat.h"

#include <cstring>

namespace editors {

namespace {

// The CU 2017 and 770/2017 instructions for the fields that have a range or a list.
const QList<RegolaValore> kRegole = {
    {"DA002004", nullptr, Dominio::Codice, "M F", "sesso del percipiente"},
    {"DA002005", nullptr, Dominio::DataEntroAnno, "", "data di nascita del percipiente"},
    {"DB001008", nullptr, Dominio::DataEntroAnno, "", "data di inizio del rapporto"},
    {"DB001009", nullptr, Dominio::DataNellAnno, "", "data di cessazione del rapporto"},
    {"DB60?001", nullptr, Dominio::Codice, "/ C F A D", "relazione del familiare"},
    {"DB60?005", nullptr, Dominio::Mese, "", "mesi a carico del familiare"},
    {"DB60?006", nullptr, Dominio::Mese, "", "mesi del familiare minore di tre anni"},
    {"DB60?A07", nullptr, Dominio::Percentuale, "C", "percentuale di detrazione del familiare"},
    {"AU001001", nullptr, Dominio::Codice,
     "A B C D E G H I L L1 M M1 M2 N O O1 P Q R S T U V V1 V2 W X Y ZO", "causale del pagamento"},
    {nullptr, "DT", Dominio::Data, "", "data"},
    {nullptr, "PC", Dominio::Percentuale, "", "percentuale"},
    {nullptr, "NP", Dominio::NonNegativo, "", "importo"},
};

QString fuoriIntervallo(const QString& valore, const QString& intervallo) {
    return QStringLiteral("\"%1\" fuori da %2").arg(valore, intervallo);
}

// Data only needs a parsable date; DataNellAnno needs year 2016 exactly; DataEntroAnno refuses any
// year after 2016.
QString motivoData(const RegolaValore& regola, const QString& valore) {
    const auto data = base::parseDate(valore);
    if (!data)
        return QStringLiteral("\"%1\" non è una data").arg(valore);
    if (regola.dominio == Dominio::DataNellAnno && data->year() != kAnnoRedditi)
        return QStringLiteral("%1 non è nell'anno %2").arg(valore).arg(kAnnoRedditi);
    if (regola.dominio == Dominio::DataEntroAnno && data->year() > kAnnoRedditi)
        return QStringLiteral("%1 è dopo la fine dell'anno %2").arg(valore).arg(kAnnoRedditi);
    return {};
}

QString motivoNumero(const RegolaValore& regola, const QString& valore) {
    // Numbers are read by parseNumberText, not the Italian parser used for the format bounds.
    const auto numero = base::parseNumberText(valore);
    // A text in an amount field is the format's concern: the file leaves it out.
    if (!numero)
        return regola.dominio == Dominio::NonNegativo
                   ? QString()
                   : QStringLiteral("\"%1\" non è un numero").arg(valore);
    switch (regola.dominio) {
    case Dominio::Percentuale:
        if (*numero < base::Importo(0) || *numero > base::Importo(100))
            return fuoriIntervallo(valore, QStringLiteral("0-100"));
        return {};
    case Dominio::Mese:
        // Months must be whole: "12,5" truncates to 12, which differs from 12.5, so it is out of
        // range, as is 0 or 13.
        if (numero->rounded(0, base::Rounding::Truncate) != *numero || *numero < base::Importo(1) ||
            *numero > base::Importo(12))
            return fuoriIntervallo(valore, QStringLiteral("1-12"));
        return {};
    // Only NonNegativo reaches this branch, because dates and codes are handled before
    // motivoNumero.
    default:
        if (*numero < base::Importo(0))
            return QStringLiteral("importo negativo %1").arg(valore);
        return {};
    }
}

} // namespace

const QList<RegolaValore>& regoleValori() {
    return kRegole;
}

// The lengths must match, and each "?" matches any one character: "DB60?005" matches "DB603005"
// but not "DB6030050".
bool campoCorrisponde(const char* modello, const QString& campo) {
    const auto lunghezza = qsizetype(std::strlen(modello));
    if (campo.size() != lunghezza)
        return false;
    for (qsizetype i = 0; i < lunghezza; ++i)
        if (modello[i] != '?' && campo.at(i) != QLatin1Char(modello[i]))
            return false;
    return true;
}

QList<const RegolaValore*> regoleDelCampo(const QString& campo, const QString& formatoIn) {
    QList<const RegolaValore*> regole;
    for (const RegolaValore& regola : kRegole) {
        const bool applica =
            regola.campi ? campoCorrisponde(regola.campi, campo)
                         : !formatoIn.isEmpty() && formatoIn == QLatin1String(regola.formato);
        if (applica)
            regole << &regola;
    }
    // A field with a rule of its own is not checked again by the rule of its format.
    if (regole.size() > 1 && regole.first()->campi)
        regole.resize(1);
    return regole;
}

QString motivoValoreNonValido(const RegolaValore& regola, const QString& valore) {
    const QString testo = valore.trimmed();
    // A blank value keeps to every rule.
    if (testo.isEmpty())
        return {};
    const QStringList codici =
        QString::fromLatin1(regola.codici).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Codes are compared after uppercasing, so "c" counts as "C" for a percentage field.
    const bool codiceAmmesso = codici.contains(testo.toUpper());
    switch (regola.dominio) {
    case Dominio::Data:
    case Dominio::DataNellAnno:
    case Dominio::DataEntroAnno:
        return motivoData(regola, testo);
    case Dominio::Codice:
        if (codiceAmmesso)
            return {};
        return QStringLiteral("codice \"%1\" non previsto (ammessi: %2)")
            .arg(testo, codici.join(QStringLiteral(", ")));
    default:
        // For numbers, a listed code such as "C" skips the range check.
        return codiceAmmesso ? QString() : motivoNumero(regola, testo);
    }
}

} // namespace editors
