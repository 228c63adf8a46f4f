#pragma once

#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "shell/CopiaUnica.h"
#include "shell/Modalita.h"
#include "shell/StringheConnessione.h"

#include <QString>
#include <memory>

namespace shell {

// What one run of the program knows about itself: the mode, the user, the database names and
// the connections. It is set at start-up and handed to every window and command; nothing of
// it is global, so two sessions (two tests) never share state.
struct Sessione {
    bool senzaRigaComando = false;
    Modalita modalita = Modalita::Nessuna;
    int idUtente = 0;
    QString userName;
    QString databaseGenerale;
    QString databaseLavoro;
    int livello = 0;
    bool databaseLavoroNonStandard = false;
    QString serverName;
    QString cartellaTemporanea;
    int codEroganteIniziale = 0; // payer to preselect, from the command line
    // The payer chosen in the main window, and " - Erogante: " + its name for window titles.
    int codErogante = 0;
    QString testoErogante;

    // Where the databases live, and the suite's connection strings kept for components that
    // take a string.
    db::BackendConfig backend;
    StringheConnessione stringhe;
    QString stringaOleDbLavoro;
    QString stringaOleDbGenerale;

    std::unique_ptr<db::Connection> generale;
    std::unique_ptr<db::Connection> lavoro;
    std::unique_ptr<db::Connection> storico;
    std::unique_ptr<db::Connection> corrente;
    std::unique_ptr<db::Connection> archivio;

    // The lock of this mode, held until the exit procedure.
    std::unique_ptr<CopiaUnica> copiaUnica;
};

} // namespace shell
