#pragma once

#include "db/RowBatch.h"

#include <map>
#include <memory>

#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <random>

namespace db {
class Connection;
}

namespace cu {

struct OpzioniGeneratore {
    int eroganti = 2; // agents, numbered from primoErogante
    int primoErogante = 1;
    int dipendentiPerErogante = 40; // employees of each agent
    int autonomiPerErogante = 6;    // self-employed payees of each agent
    std::uint32_t seme = 2017;      // the same seed gives the same data
};

struct RiepilogoGeneratore {
    QList<int> eroganti;
    int dipendenti = 0;
    int autonomi = 0;
};

// Synthetic payroll of agents, employees and self-employed payees: registers, branches,
// address histories, yearly payroll values, families, INPS certificates and fees. Together
// the employees reach every block of the employee-income certification and every
// annotation; names carry accents and apostrophes, municipalities are real ones.
class GeneratorePaghe {
public:
    GeneratorePaghe(db::Connection& working, const OpzioniGeneratore& opzioni);

    // Writes everything in one transaction; throws DbError when a statement fails.
    RiepilogoGeneratore genera();

    // The control character of a 15-character fiscal code.
    static QChar carattereControllo(const QString& primi15);

private:
    struct Comune {
        const char* nome;
        const char* provincia;
        const char* codice;
    };
    void tabelleGenerali();
    void erogante(int code);
    struct Nascita {
        bool femmina;
        int anno;
        int mese;
        int giorno;
        bool erede; // the certification goes to an heir with a fiscal code
    };
    void dipendente(int agente, int code);
    Nascita anagrafica(int agente, int e);
    void indirizzi(int agente, int e);
    void rapporto(int agente, int e, const Nascita& nascita);
    void redditi(int agente, int e);
    void annotazioni(int agente, int e, bool erede);
    void liquidazione(int agente, int e);
    void previdenza(int agente, int e);
    void familiari(int agente, int e);
    void autonomo(int agente, int index);
    void inserisci(const QString& table, const QStringList& columns, const QVariantList& values);
    void numero(int agente, int dip, int dp, const QString& value);
    void testo(int agente, int dip, int dp, const QString& value);
    QString importo(int maxEuro);
    int caso(int n);
    Comune comune();
    QString codiceFiscale(qint64 unico, int anno, int mese, int giorno, bool femmina,
                          const QString& comune);

    db::Connection& m_working;
    // The generated rows, a few hundred to a statement: one batch per table and columns.
    db::RowBatches m_righe;
    OpzioniGeneratore m_opzioni;
    std::mt19937 m_rng;
    RiepilogoGeneratore m_riepilogo;
};

} // namespace cu
