#pragma once

#include <QList>
#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace q770 {

class astImportazioni;

// What the 770 import of a selection runs, in this order: frontispiece, ST, SV, SX.
struct OpzioniImportazione770 {
    bool base = true;
    QString tipoBase = QStringLiteral("O");
    bool st = true;
    bool sv = true;
    bool sx = true;
};

struct EsitoImportazione770 {
    bool confermata = false;      // the user answered Yes
    bool riuscita = false;        // confirmed and no import reported a failure
    QList<int> senzaCopiaStorico; // agents without the previous year's historical copy
};

// Runs the 770 imports for a selection of agents after the user's confirmation, with the
// progress window, and lists at the end the agents without historical copy.
class Importazione770 {
public:
    Importazione770(db::Connection& working, db::Connection& general, base::Ui& ui,
                    int idUtente = 0);

    EsitoImportazione770 importa(const QList<int>& eroganti, const OpzioniImportazione770& opzioni);

    // The same without the question, for unattended runs (the demo, the benchmarks).
    EsitoImportazione770 esegui(const QList<int>& eroganti, const OpzioniImportazione770& opzioni);

private:
    // Runs the chosen imports of one agent in one transaction; false when one failed (the agent
    // is then left as it was).
    // The agent is held against other clerks, and the run is repeated when the server asks.
    bool importaErogante(astImportazioni& importazioni, int erogante,
                         const OpzioniImportazione770& opzioni, EsitoImportazione770* esito);
    bool importaUnaVolta(astImportazioni& importazioni, int erogante,
                         const OpzioniImportazione770& opzioni, EsitoImportazione770* esito);

    db::Connection& m_working;
    db::Connection& m_general;
    base::Ui& m_ui;
    int m_idUtente;
};

} // namespace q770
