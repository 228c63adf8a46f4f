#pragma once

#include "cu/GeneratorePaghe.h"

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

struct EsitoCompilazioneDemo {
    RiepilogoGeneratore dati;
    int certificazioniLD = 0;
    int certificazioniLA = 0;
    bool riuscita = true;
};

// Generates the synthetic payroll and compiles the CU of every generated agent: its signed
// frontispiece from the register, the employee-income import, then the self-employment
// import of all agents. Messages and questions go to `ui`.
EsitoCompilazioneDemo compilazioneDemo(db::Connection& working, base::Ui& ui, int utente,
                                       const OpzioniGeneratore& opzioni);

} // namespace cu
