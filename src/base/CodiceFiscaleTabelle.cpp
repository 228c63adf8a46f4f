#include "base/CodiceFiscaleTabelle.h"

namespace base {

namespace {

// The values of letters at odd positions in the control sum; a digit d counts as the d+1-th
// letter.
constexpr int kValoriDispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The value of a character in the control sum.
int valoreControllo(QChar c, bool posizioneDispari) {
    int indice = 0;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        indice = c.unicode() - u'A';
    else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        indice = c.digitValue();
    else
        return 0;
    return posizioneDispari ? kValoriDispari[indice] : indice;
}

} // namespace

QChar carattereControlloCodiceFiscale(const QString& primi15) {
    int somma = 0;
    for (int i = 0; i < primi15.size() && i < 15; ++i)
        somma += valoreControllo(primi15[i], i % 2 == 0); // positions 1, 3, ... are odd
    return QChar(char16_t(u'A' + somma % 26));
}

} // namespace base
