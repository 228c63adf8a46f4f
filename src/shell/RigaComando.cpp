#include "shell/RigaComando.h"

#include <algorithm>

namespace shell {

namespace {
bool soloCifre(const QString& testo) {
    return !testo.isEmpty() && std::all_of(testo.begin(), testo.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}
} // namespace

RigaComando RigaComando::interpreta(const QString& riga) {
    RigaComando risultato;
    const QString testo = riga.trimmed();
    risultato.vuota = testo.isEmpty();
    if (testo.size() != kLunghezza)
        return risultato;
    const auto lunghezza = testo.size();
    // The user id is the two characters from position length-4 (counting from 1).
    const QString utente = testo.mid(std::max<qsizetype>(lunghezza - 5, 0), 2);
    const QString erogante = testo.right(3);
    // Letters where the numbers go are no launcher's line: read as numbers they would give
    // user 0, the built-in administrator.
    if (!soloCifre(utente) || !soloCifre(erogante))
        return risultato;
    risultato.tagModalita = testo.left(lunghezza - 6);
    risultato.idUtente = utente.toInt();
    risultato.codErogante = erogante.toInt();
    return risultato;
}

} // namespace shell
