/*
 * Checks fiscal codes and VAT numbers and builds fiscal codes. motivoNonValido chooses by length
 * (16 for a personal code, 11 for a VAT number) and returns a reason or an empty string, which
 * controllo turns into true or false. calcola assembles the first fifteen characters from name
 * parts, date, sex and municipality code. Both the builder and the validator take the check
 * character from base::carattereControlloCodiceFiscale.
 */
#include "editors/CodiceFiscale.h"

#include "base/CodiceFiscaleTabelle.h"

namespace editors {

namespace {

const QString kVocali = QStringLiteral("AEIOU");
const QString kConsonanti = QStringLiteral("BCDFGHJKLMNPQRSTVWXYZ");
const QString kMesi = QString::fromLatin1(base::kMesiCodiceFiscale);
// The letters that replace the digits 0-9 of a fiscal code shared by two persons (homocodes).
const QString kOmocodia = QStringLiteral("LMNPQRSTUV");

// What each position of a fiscal code holds: L a capital letter, N a digit or the homocode
// letter that replaced it.
constexpr char kSchema[] = "LLLLLLNNLNNLNNNL";

// Accepts ASCII A-Z only, so accented and lowercase letters fail.
bool isCapital(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digit at a digit position, a homocode letter read as the digit it replaced; -1 for
// anything else.
int cifraOmocodia(QChar c) {
    // digitValue is reached only for '0' to '9'. A homocode letter maps to its index in kOmocodia,
    // e.g. 'L' -> 0 and 'M' -> 1, and anything else gives -1 through indexOf.
    if (isDigit(c))
        return c.digitValue();
    return int(kOmocodia.indexOf(c));
}

// A name in capitals with accents and diaeresis taken off its letters ("Noè" -> "NOE").
QString senzaAccenti(const QString& testo) {
    // Decomposition splits "è" into "e" plus a combining mark, which the loop drops. Spaces and
    // apostrophes stay, but the name-part functions ignore them as neither vowel nor consonant.
    QString lettere;
    for (QChar c : testo.normalized(QString::NormalizationForm_D)) {
        if (!c.isMark())
            lettere += c;
    }
    return lettere.toUpper();
}

} // namespace

bool CodiceFiscale::controllo(const QString& code) {
    return motivoNonValido(code).isEmpty();
}

// Any other length, including an empty string, gets the length message.
QString CodiceFiscale::motivoNonValido(const QString& code) {
    if (code.size() == 16)
        return motivoCodice16(code);
    if (code.size() == 11)
        return motivoPartitaIva(code);
    return QStringLiteral("lunghezza non valida: %1 caratteri (16 per un codice fiscale, 11 per "
                          "una partita IVA)")
        .arg(code.size());
}

QString CodiceFiscale::motivoPartitaIva(const QString& code) {
    for (int i = 0; i < 11; ++i) {
        if (!isDigit(code[i]))
            return QStringLiteral("struttura non valida in posizione %1").arg(i + 1);
    }
    // An all-zero number would otherwise pass, since its weighted sum is 0 and so is its check
    // digit.
    if (code == QString(11, QLatin1Char('0')))
        return QStringLiteral("partita IVA nulla");
    // Digits at even indexes count as they are; those at odd indexes are doubled and reduced by 9
    // when above 9. For "12345678903": 1+3+5+7+9 = 25, the doubled digits give 4+8+3+7+0 = 22, the
    // total is 47, and (10 - 7) % 10 = 3 matches the last digit.
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        int digit = code[i].digitValue();
        if (i % 2 == 1) { // positions 2, 4, ... counted from 1
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        somma += digit;
    }
    if ((10 - somma % 10) % 10 != code[10].digitValue())
        return QStringLiteral("cifra di controllo errata");
    return {};
}

QString CodiceFiscale::motivoCodice16(const QString& code) {
    // Placeholders typed where the code is not known.
    for (QChar letter : {QLatin1Char('C'), QLatin1Char('G'), QLatin1Char('X')}) {
        if (code == QString(16, letter))
            return QStringLiteral("codice di sedici lettere uguali");
    }
    // Letter positions need A-Z, and digit positions need a digit or a homocode letter. A
    // lowercase character is reported with its own message, with the position counted from 1.
    for (int i = 0; i < 16; ++i) {
        const QChar c = code[i];
        if (kSchema[i] == 'L' ? isCapital(c) : cifraOmocodia(c) >= 0)
            continue;
        if (c.isLower())
            return QStringLiteral("lettera minuscola in posizione %1").arg(i + 1);
        return QStringLiteral("struttura non valida in posizione %1").arg(i + 1);
    }
    if (!kMesi.contains(code[8]))
        return QStringLiteral("mese di nascita non valido");
    // Both positions passed the schema check, so neither value is -1. Women's days are stored plus
    // 40, hence the 41-71 range; e.g. "4M" reads 4*10+1 = 41.
    const int giorno = cifraOmocodia(code[9]) * 10 + cifraOmocodia(code[10]);
    if (!((giorno >= 1 && giorno <= 31) || (giorno >= 41 && giorno <= 71)))
        return QStringLiteral("giorno di nascita non valido");
    // The check character is recomputed from the first fifteen characters as written, homocode
    // letters included.
    if (code[15] != carattereControllo(code.left(15)))
        return QStringLiteral("carattere di controllo errato");
    return {};
}

QString CodiceFiscale::comuneDelCodice(const QString& code) {
    if (code.size() != 16)
        return {};
    // Takes positions 12-15. The first stays a letter, and homocode letters after it turn back
    // into digits, e.g. "H5NM" -> "H521".
    QString comune = code.mid(11, 4);
    for (qsizetype i = 1; i < comune.size(); ++i) {
        const int cifra = cifraOmocodia(comune.at(i));
        if (cifra >= 0)
            comune[i] = QLatin1Char(char('0' + cifra));
    }
    return comune;
}

QChar CodiceFiscale::carattereControllo(const QString& primi15) {
    return base::carattereControlloCodiceFiscale(primi15);
}

// Takes the first three consonants, then vowels, then X padding: "ROSSI" -> "RSS", "FO" -> "FOX".
// Collecting stops at the third consonant, when no vowel can reach the result.
QString CodiceFiscale::parteCognome(const QString& cognome) {
    QString consonanti;
    QString vocali;
    for (QChar c : senzaAccenti(cognome)) {
        if (kConsonanti.contains(c)) {
            consonanti += c;
            if (consonanti.size() == 3)
                break;
        } else if (kVocali.contains(c)) {
            vocali += c;
        }
    }
    return QString(consonanti + vocali + QStringLiteral("XXX")).left(3);
}

// With four or more consonants it takes the first, third and fourth, skipping the second:
// "GIANFRANCO" has G,N,F,R,N,C and gives "GFR". Otherwise it follows the surname rule.
QString CodiceFiscale::parteNome(const QString& nome) {
    QString consonanti;
    QString vocali;
    for (QChar c : senzaAccenti(nome)) {
        if (kConsonanti.contains(c))
            consonanti += c;
        else if (kVocali.contains(c))
            vocali += c;
    }
    if (consonanti.size() >= 4)
        return QString(consonanti[0]) + consonanti[2] + consonanti[3];
    return QString(consonanti + vocali + QStringLiteral("XXX")).left(3);
}

QString CodiceFiscale::calcola(const QString& cognome, const QString& nome, const QDate& nascita,
                               const QString& sesso, const QString& codiceComune) {
    // Women get 40 added to the day, matching the 41-71 range the validator accepts. Any sex other
    // than "F" (after trimming and uppercasing) keeps the plain day.
    int giorno = nascita.day();
    if (sesso.trimmed().toUpper() == QLatin1String("F"))
        giorno += 40;
    // The year is its last two digits zero-padded (1985 -> "85", 2003 -> "03"), the month letter
    // is kMesi at month-1, and the municipality code is appended uppercased as given.
    const QString primi15 =
        parteCognome(cognome) + parteNome(nome) +
        QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QLatin1Char('0')) +
        kMesi[nascita.month() - 1] + QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) +
        codiceComune.toUpper();
    return primi15 + carattereControllo(primi15);
}

} // namespace editors
