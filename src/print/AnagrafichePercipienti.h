#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace print {

// What the payee lists and the mailing labels show of a payee: the register part (sheet DA)
// of the agent's certification.
struct AnagraficaPercipiente {
    QString codiceFiscale;
    QString cognome;
    QString nome;
    QString dataNascita;
    QString comuneNascita;
    QString provinciaNascita;
    // Fiscal domicile in Italy at 1 January of the income year.
    QString comuneDomicilio;
    QString provinciaDomicilio;
    QString codiceComune;
    // Residence abroad.
    QString indirizzoEstero;
    QString localitaEstera;
    QString statoEstero;

    // "Surname Name".
    QString nominativo() const;
    // "PALERMO (PA)", or the place of residence abroad.
    QString localita() const;
};

// The payees of an agent's certifications of the year, ordered by surname and name (then
// fiscal code) or by fiscal code.
QList<AnagraficaPercipiente> leggiAnagrafiche(db::Connection& working, int erogante,
                                              bool perCodice);

} // namespace print
