#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace shell {

struct Erogante {
    int codice = 0;
    QString nome; // `Rags`, or surname and name (`Ragn`, `Reno`) of a person
};

// The payers of the working database's register (`G_AnaErog`) that the user may work on: a
// payer listed for the user in `A_UtentiEroganti` is excluded. Ordered by code.
QList<Erogante> elencoEroganti(db::Connection& lavoro, int idUtente);

// "001 - ROSSI SPA": how pickers and lists show a payer.
QString descrizioneErogante(const Erogante& erogante);

} // namespace shell
