#pragma once

#include "cu/RigaDati.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

class AnagraficaCU;
class ScrittoreCU;
struct StatoImportazione;

// The self-employment certifications (quadro AU) of the agents' payees: one sheet per
// (payment reason, withholding rate) group of the income year's fees.
class ImportazioneLA {
public:
    struct Opzioni {
        QStringList eroganti;    // codes as text
        QStringList percipienti; // replaced by the agent's payees when several agents
        QString codiceNonSoggette;
        bool soloNomi = false;
        bool ordinePerNome = false;
    };

    ImportazioneLA(db::Connection& working, base::Ui& ui, StatoImportazione& stato,
                   ScrittoreCU& scrittore, AnagraficaCU& anagrafica);

    // Each agent is one transaction, rolled back when it met errors. True without errors.
    bool ImportaCULA(const Opzioni& opzioni, const std::function<bool(int)>& caricaErogante);
    int conteggio() const { return m_conteggio; }

    // The certification's fiscal code of a payee: LA12 when given, otherwise LA1.
    static QString codiceFiscale(const RigaDati& percipiente);
    // An amount as the self-employment rows write it: no grouping, no trailing zeros.
    static QString testoImporto(const base::Importo& value);

private:
    int importaPercipiente(int erogante, const RigaDati& percipiente, const Opzioni& opzioni);
    // The payees of one agent in one transaction, committed when no error was met; the errors.
    int importaErogante(int erogante, const Opzioni& o, int step, const QString& agente);
    QStringList percipientiDi(int erogante, bool ordinePerNome);
    // The agent's fees of the year by payee (causal, rate and the amounts), in one query.
    void leggiParcelle(int erogante);

    db::Connection& m_working;
    base::Ui& m_ui;
    StatoImportazione& m_stato;
    ScrittoreCU& m_scrittore;
    AnagraficaCU& m_anagrafica;
    QHash<int, RigaDati> m_registro;
    QHash<int, QList<QVariantList>> m_parcelle;
    int m_conteggio = 0;
};

} // namespace cu
