/*
 * Holds the per-quadro rules that CU editors apply to coded cells when the cell is left: lists of
 * codes, numeric ranges and two-character annotation codes. regoleCampi picks a quadro's list,
 * regolaDelCampo finds the rule naming a field, and valoreAmmesso tests a trimmed value against
 * it. Code lists reuse motivoValoreNonValido from the shared value rules, so both refuse the same
 * codes.
 */
#include "editors/RegoleCampiCU.h"

#include "base/ItalianFormat.h"
#include "editors/RegoleValori.h"

namespace editors {

namespace {

using Tipo = RegolaCampo::Tipo;

// The coded fields of the employee-income certification ("-" is the empty value).
const QList<RegolaCampo> kRegoleLD = {
    {"DB001051", Tipo::Codici, "- A B C D E F"},
    {"DB001341 DB001343 DB001345 DB001347 DB001349 DB001351", Tipo::Intervalli,
     "0-18 20-33 35-36 38-39 41-42 99", true},
    {"DB001432 DB001434 DB001436", Tipo::Intervalli, "0-2 4-7 9-10 21", true},
    {"DB001477 DF001B96 DF001B97", Tipo::Codici, "- A B"},
    {"DB001486", Tipo::Codici, "- A B C D"},
    {"DB001537", Tipo::Intervalli, "0-6 8-11"},
    {"DB001702", Tipo::Intervalli, "0 12 13 15 30 33"},
    {"DC001047", Tipo::Codici, "- 1A 1E 1B 1C 1D 02 03 04 05 06 07 09 11 14 17 18"},
    {"DC001053", Tipo::Codici, "- A B C D E F G H I L M N"},
    {"DC001071", Tipo::Codici, "- B C D E F G H L M N P Q Z"},
    {"DF001825 DF001841 DF001863", Tipo::Codici, "- A B C M"},
    {"DF001831", Tipo::Codici, "- A B C D E F"},
    {"DF001850", Tipo::Codici, "- A B C D E F N O"},
    {"DF001870", Tipo::Codici, "- A B C D E F G H L N O"},
    {"DF001877", Tipo::Codici, "- A B C D E I M"},
    {"DF001885", Tipo::Codici, "- A B C I M"},
    {"DN001001 DN001002 DN001003 DN001004 DN001005 DN001006 DN001007 DN001008 DN001009 "
     "DN001010 DN001011 DN001012 DN001013 DN001014 DN001015 DN001016 DN001017 DN001018 "
     "DN001019 DN001020 DN001021 DN001022 DN001023 DN001024 DN001025 DN001026 DN001027 "
     "DN001028 DN001029 DN001030 DN001031 DN001032 DN001033 DN001034 DN001035 DN001036 "
     "DN001037 DN001038 DN001039 DN001040 DN001041 DN001042 DN001043 DN001044 DN001045 "
     "DN001046 DN001047",
     Tipo::Annotazione,
     "AAABACADAGAHAIAKALANAOAPAQARAUAVAWAXAYBBBCBDBEBFBGBHBIBLBMBNBPBRBSBTBVBW"
     "BYBZCCCFCGCHCMCNGIGLZZ"},
};

// Rules for the AU and DA quadri; any other quadro besides LD gets the empty list.
const QList<RegolaCampo> kRegoleAU = {
    {"AU001001", Tipo::Codici,
     "- A B C D E G H I L L1 M M1 M2 N O O1 P Q R S T U V V1 V2 W X Y ZO"},
    {"AU001033", Tipo::Codici, "- O P Q U"},
};

const QList<RegolaCampo> kRegoleDA = {
    {"DA002008", Tipo::Codici, "- A B C D E F G H K L M N P Q R S T T1 T2 T3 T4 U V W Y Z Z2 Z3"},
    {"DA002009", Tipo::Codici, "- 1 2 3 4 6"},
};

// A tick in the first empties the cells after it (or before it, when negative).
const QList<CellaCollegata> kCollegateLD = {
    {"DC001002", 1}, {"DC001003", -1}, {"DC001007", 12}, {"DC001035", 12}, {"DC001045", 12}};

const QList<CellaCollegata> kNessunaCollegata;
const QList<RegolaCampo> kNessunaRegola;

// A range "20-33" covers 20 to 33; a single number "21" splits into one part that is both ends, so
// it covers only 21.
bool numeroNegliIntervalli(const base::Importo& numero, const QString& intervalli) {
    for (const QString& intervallo : intervalli.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList estremi = intervallo.split(QLatin1Char('-'));
        const base::Importo da(estremi.first().toLongLong());
        const base::Importo a(estremi.last().toLongLong());
        if (numero >= da && numero <= a)
            return true;
    }
    return false;
}

// An empty value is accepted only when the list includes "-"; for example, "DB001051" accepts it.
bool codiceAmmesso(const RegolaCampo& regola, const QString& testo) {
    QStringList codici =
        QString::fromLatin1(regola.valori).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (testo.isEmpty())
        return codici.contains(QStringLiteral("-"));
    codici.removeAll(QStringLiteral("-"));
    // The list is the shared table's kind of rule: one code of a list.
    const QByteArray elenco = codici.join(QLatin1Char(' ')).toLatin1();
    const RegolaValore comeValore{nullptr, nullptr, Dominio::Codice, elenco.constData(), ""};
    // The shared check uppercases before comparing, so the equality test is what refuses
    // lowercase, such as "a" for "A".
    return testo == testo.toUpper() && motivoValoreNonValido(comeValore, testo).isEmpty();
}

bool annotazioneAmmessa(const RegolaCampo& regola, const QString& testo) {
    if (testo.isEmpty())
        return true;
    if (testo.size() != 2)
        return false;
    // Found only on a pair boundary: "BA" inside "AB"+"AC"... does not count.
    const QString codici = QString::fromLatin1(regola.valori);
    // In "AAABAC", "BA" is found at index 3, which is odd, so it spans two codes and the search
    // continues.
    for (qsizetype at = codici.indexOf(testo.toUpper()); at >= 0;
         at = codici.indexOf(testo.toUpper(), at + 1))
        if (at % 2 == 0)
            return true;
    return false;
}

} // namespace

const QList<RegolaCampo>& regoleCampi(const QString& quadro) {
    if (quadro == QLatin1String("LD"))
        return kRegoleLD;
    if (quadro == QLatin1String("AU"))
        return kRegoleAU;
    if (quadro == QLatin1String("DA"))
        return kRegoleDA;
    return kNessunaRegola;
}

const QList<CellaCollegata>& celleCollegate(const QString& quadro) {
    return quadro == QLatin1String("LD") ? kCollegateLD : kNessunaCollegata;
}

// The first rule listing the field wins; the pointer points into a static table and stays valid.
const RegolaCampo* regolaDelCampo(const QList<RegolaCampo>& regole, const QString& campo) {
    for (const RegolaCampo& regola : regole)
        if (QString::fromLatin1(regola.campi).split(QLatin1Char(' ')).contains(campo))
            return &regola;
    return nullptr;
}

bool valoreAmmesso(const RegolaCampo& regola, const QString& valore) {
    const QString testo = valore.trimmed();
    switch (regola.tipo) {
    case Tipo::Codici:
        return codiceAmmesso(regola, testo);
    case Tipo::Annotazione:
        return annotazioneAmmessa(regola, testo);
    // Ranges: an empty cell passes, thousands dots are removed before parsing, and text that is
    // not a number passes only where testoLibero is set (for example, "DB001341").
    case Tipo::Intervalli:
        break;
    }
    if (testo.isEmpty())
        return true; // an empty cell writes no row
    const auto numero = base::parseItalianNumber(QString(testo).remove(QLatin1Char('.')));
    if (!numero)
        return regola.testoLibero;
    return numeroNegliIntervalli(*numero, QString::fromLatin1(regola.valori));
}

// Accepts exactly eight characters, "DN001" followed by a number from 1 to 47, such as "DN001047".
bool campoAnnotazione(const QString& campo) {
    if (campo.size() != 8 || !campo.startsWith(QLatin1String("DN001")))
        return false;
    bool numero = false;
    const int n = campo.mid(5).toInt(&numero);
    return numero && n >= 1 && n <= 47;
}

} // namespace editors
