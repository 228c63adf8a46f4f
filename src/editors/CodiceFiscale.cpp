#include "editors/CodiceFiscale.h"

namespace editors {

namespace {

const QString kVocali = QStringLiteral("AEIOU");
const QString kConsonanti = QStringLiteral("BCDFGHJKLMNPQRSTVWXYZ");
const QString kMesi = QStringLiteral("ABCDEHLMPRST");
const QString kDispari = QStringLiteral("B1A0KKPPLLC2QQD3RRE4VVOOSSF5TTG6UUH7MMI8NNJ9WWZZYYXX");
const QString kPari = QStringLiteral("A0B1C2D3E4F5G6H7I8J9KKLLMMNNOOPPQQRRSSTTUUVVWWXXYYZZ");
const QString kAlfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The odd-position values of the check, by letter; a digit d counts as the d+1-th letter.
constexpr int kValoriDispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The value of a character in a lookup string of pairs: its first occurrence, halved.
int valoreCoppia(const QString& tabella, QChar c) {
    const qsizetype position = tabella.indexOf(c);
    return position < 0 ? 0 : int(position / 2);
}

bool isCapital(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool CodiceFiscale::controllo(const QString& code) {
    if (code.size() == 16) {
        for (QChar letter : {QLatin1Char('C'), QLatin1Char('G'), QLatin1Char('X')}) {
            if (code == QString(16, letter))
                return false;
        }
        return controlloCodice16(code);
    }
    if (code.size() == 11)
        return controlloPartitaIva(code);
    return false;
}

bool CodiceFiscale::controlloPartitaIva(const QString& code) {
    for (QChar c : code) {
        if (!isDigit(c))
            return false;
    }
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
    const int controllo = (10 - somma % 10) % 10;
    return controllo == code[10].digitValue();
}

bool CodiceFiscale::controlloCodice16(const QString& code) {
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code[i];
        int indice = -1;
        if (isCapital(c))
            indice = c.unicode() - 'A';
        else if (isDigit(c))
            indice = c.digitValue();
        if (indice < 0)
            continue; // any other character adds nothing
        somma += (i % 2 == 0) ? kValoriDispari[indice] : indice;
    }
    return code[15] == QChar(QLatin1Char('A' + char(somma % 26)));
}

QChar CodiceFiscale::carattereControllo(const QString& primi15) {
    int somma = 0;
    for (int i = 0; i < primi15.size() && i < 15; ++i)
        somma += valoreCoppia(i % 2 == 0 ? kDispari : kPari, primi15[i]);
    return kAlfabeto[somma % 26];
}

QString CodiceFiscale::parteCognome(const QString& cognome) {
    QString consonanti;
    QString vocali;
    for (QChar c : cognome.toUpper()) {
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

QString CodiceFiscale::parteNome(const QString& nome) {
    QString consonanti;
    QString vocali;
    for (QChar c : nome.toUpper()) {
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
    int giorno = nascita.day();
    if (sesso.trimmed().toUpper() == QLatin1String("F"))
        giorno += 40;
    const QString primi15 =
        parteCognome(cognome) + parteNome(nome) +
        QStringLiteral("%1").arg(nascita.year() % 100, 2, 10, QLatin1Char('0')) +
        kMesi[nascita.month() - 1] + QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) +
        codiceComune.toUpper();
    return primi15 + carattereControllo(primi15);
}

} // namespace editors
