#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace cu {

// An employee of the agent's payroll register (`z_AnaDP`), as the import dialogs list it.
struct Dipendente {
    int codice = 0;
    QString nominativo; // surname and name
    QString codiceFiscale;
    bool flst = false; // in the restricted list of the register
};

// Every employee of the agent, by code.
QList<Dipendente> dipendentiErogante(db::Connection& working, int erogante);

// A self-employed payee with fees for the agent (`C_Parcelle`, `C_Anagrafica`).
struct PercipienteLA {
    int codice = 0; // IDPercipiente
    QString nominativo;
    QString codiceFiscale;
};

// The agent's payees with fees, by code or by name.
QList<PercipienteLA> percipientiLavoroAutonomo(db::Connection& working, int erogante,
                                               bool perNome = false);

// The codes as the imports take them: fixed-width, concatenated ("00001" "00002" ...).
QString concatenaCodici(const QList<int>& codici, int larghezza);
QString codiciDipendenti(const QList<Dipendente>& dipendenti);
QString codiciPercipienti(const QList<PercipienteLA>& percipienti);

} // namespace cu
