/*
 * Holds the tribute-code lists that sort F24 lines into the sections of quadro ST and into quadro
 * SV, plus two smaller groups used by other checks. Each list is written as compact text and
 * expanded into a set the first time it is asked for, then kept for later calls. Every check trims
 * the code it is given and looks for an exact match in the set.
 */
#include "q770/CodiciTributo.h"

#include <QSet>
#include <QStringList>

namespace q770 {

namespace {

// A list written as the forms print it: codes and "from-to" ranges of codes that share
// their letters ("110E-123E").
QSet<QString> espandi(const char* testo) {
    // Each comma-separated entry is trimmed, so spaces around the commas in a list are harmless.
    QSet<QString> codici;
    for (const QString& voce : QString::fromLatin1(testo).split(QLatin1Char(','))) {
        const QString pezzo = voce.trimmed();
        const qsizetype trattino = pezzo.indexOf(QLatin1Char('-'));
        if (trattino < 0) {
            codici.insert(pezzo);
            continue;
        }
        const QString da = pezzo.left(trattino);
        const QString a = pezzo.mid(trattino + 1);
        // The letter part is at most the one trailing character of the lower bound, and an
        // all-digit bound has none. For "110E-123E" the suffix is "E", `cifre` is 3 and the
        // numbers run from 110 to 123. For "1028-1036" the suffix is empty and `cifre` is 4.
        const QString lettere = da.back().isDigit() ? QString() : da.right(1); // "E"
        const int cifre = int(da.size() - lettere.size());
        const int numeroDa = da.left(cifre).toInt();
        // The upper bound is cut to the same number of digits as the lower one, so "123E" gives
        // 123.
        const int numeroA = a.left(cifre).toInt();
        for (int n = numeroDa; n <= numeroA; ++n)
            codici.insert(QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0')) + lettere);
    }
    return codici;
}

const QSet<QString>& listaSezioneI() {
    // A function-local static, so the list is expanded only on the first call and shared by every
    // later one.
    static const QSet<QString> codici = espandi(
        "1001,1002,1004,1012,1013,1018,1019,1020,1024,1025,1028-1036,1038,1039,1045-1059,1061,"
        "1102,1103,1124,1135,1140,1239,1241,1243,1245,1301,1302,1305,1307,1312,1601,1602,1604,"
        "1606,1612,1613,1616,1618,1619,1630,1655,1672,1678,1680,1685-1695,1705,1706,1707,1710,"
        "1711,1712,1713,1803,1827,1833,1845,1846,1901,1902,1904,1905,1907,1908,1912,1913,1914,"
        "1916,1920,1921,1964,4042,4046,4201,4330,4331,4630,4631,4730,4731,4930,4931,4932,4933,"
        "5004,5005,5006,5007,5008,5019,5024,8111,8112,8113,8913,100E,102E,104E,105E,106E,107E,"
        "110E-123E,129E-136E,141E-148E,192E,1040");
    return codici;
}

const QSet<QString>& listaSezioneII() {
    static const QSet<QString> codici = espandi("3790,3802,3803,3815,3840,124E,126E,381E");
    return codici;
}

const QSet<QString>& listaSV() {
    static const QSet<QString> codici =
        espandi("3841,385E,3795,3845,3846,3847,3848,3854,125E,127E,128E,384E");
    return codici;
}

} // namespace

// Codes are matched whole: a shorter text that happens to occur inside a list is no code.
bool CodiciTributo::sezioneI(const QString& codice) {
    return listaSezioneI().contains(codice.trimmed());
}

bool CodiciTributo::sezioneII(const QString& codice) {
    return listaSezioneII().contains(codice.trimmed());
}

bool CodiciTributo::quadroSV(const QString& codice) {
    return listaSV().contains(codice.trimmed());
}

bool CodiciTributo::lavoroAutonomo(const QString& codice) {
    static const QSet<QString> codici = espandi("1019,1020,1038,1040,1051,1628");
    return codici.contains(codice.trimmed());
}

// 3795 counts only when the caller asks for it. With `conCodice3795` false, "3795" is rejected,
// while "3802", "3815" and "3848" are always accepted.
bool CodiciTributo::addizionaleAnno(const QString& codice, bool conCodice3795) {
    static const QSet<QString> codici = espandi("3802,3815,3848");
    const QString c = codice.trimmed();
    return codici.contains(c) || (conCodice3795 && c == QLatin1String("3795"));
}

} // namespace q770
