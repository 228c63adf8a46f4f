#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace print {

// What the prints show of an agent: its fiscal code and name from the register.
struct DatiErogante {
    int codice = 0;
    QString codiceFiscale;
    QString nome;

    static DatiErogante leggi(db::Connection& working, int codice);
    // "001".
    QString codiceTesto() const;
};

} // namespace print
