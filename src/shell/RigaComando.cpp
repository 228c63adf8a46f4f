#include "shell/RigaComando.h"

#include <algorithm>

namespace shell {

RigaComando RigaComando::interpreta(const QString& riga) {
    RigaComando risultato;
    const QString testo = riga.trimmed();
    risultato.vuota = testo.isEmpty();
    if (testo.size() != kLunghezza)
        return risultato;
    const auto lunghezza = testo.size();
    risultato.tagModalita = testo.left(lunghezza - 6);
    // The user id is the two characters from position length-4 (counting from 1).
    risultato.idUtente = testo.mid(std::max<qsizetype>(lunghezza - 5, 0), 2).toInt();
    risultato.codErogante = testo.right(3).toInt();
    return risultato;
}

} // namespace shell
