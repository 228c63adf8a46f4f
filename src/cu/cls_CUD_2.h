#pragma once

#include "cu/AnagraficaCU.h"
#include "cu/CaricatoreDP.h"
#include "cu/GeneratoreNote.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"
#include "store/clsDatiCU.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

// The CU commands of one withholding agent: the employee-income import from the payroll,
// the named empty certifications, the self-employment import, the bulk deletions, the merge
// of LD sheets and the employment type of the separate management. One instance serves one
// command.
class cls_CUD_2 {
public:
    cls_CUD_2(db::Connection& working, base::Ui& ui, int utente);
    ~cls_CUD_2();

    // Mode 0 imports the employees (5-digit codes, concatenated) of the agent, mode 1 deletes
    // their certifications; restricted limits them to the register's `flst`. True when the
    // user asked to open the employee-income quadro. The import is one transaction: when it
    // ends with errors nothing of it stays.
    bool ImportaCULD(int erogante, const QString& dipendenti, int restrizione, int modo);
    // A named, empty certification for each employee who has none yet.
    bool CreaCUVuoto(const QString& eroganti, const QString& dipendenti);

    struct OpzioniLA {
        QString eroganti;    // 3-digit codes
        QString percipienti; // 5-digit codes; replaced by every payee when several agents
        QString codiceNonSoggette;
        bool soloNomi = false;
        bool ordinePerNome = false;
    };
    bool ImportaCULA(const OpzioniLA& opzioni);

    // Bulk deletions of the agent's certifications, after the user's confirmation. True when
    // they ran.
    bool CancellaCULA(int erogante);
    bool CancellaCULD(int erogante);
    bool CancellaCUAnagrafica(int erogante);
    // Merges the LD sheets of each payee (16-character blocks, or every payee) into sheet 1.
    bool FondiCULD(int erogante, const QString& codiciFiscali, bool tutti);
    // Fills DC001047/DC001048 of the separate-management sections from the register.
    bool CompilaTipoRapporto(const QString& eroganti);

    // The number of certifications written by the last run, and whether it ended without
    // errors (a refusal or a "No" is not a success either).
    int conteggio() const { return m_conteggio; }
    bool riuscita() const { return m_riuscita; }

    // Steps of the import, public for the tests that drive one employee.
    // The agent's rows an import reads once; the employee register only when asked (the
    // self-employment import has no use for it).
    bool CaricaErogante(int erogante, bool registroDipendenti = true);
    bool CaricaDatiPercipiente(int restrizione, int dipendente);
    void CaricaDatiO1M(const RigaDati& riga);
    void AzzeraNote() { m_stato.AzzeraNote(); }
    StatoImportazione& stato() { return m_stato; }

private:
    bool importa(int erogante, const QStringList& dipendenti, int restrizione);
    bool importaErogante(int erogante, QStringList dipendenti, int restrizione);
    // The rows of `table` of every employee of the agent, by employee, in `ordine`.
    QHash<int, QList<RigaDati>> righePerDipendente(const QString& table, const QString& ordine);
    bool cancellaCodici(int erogante, const QStringList& dipendenti);
    bool cancellaQuadri(int erogante, const QStringList& quadri, const QString& domanda,
                        const QString& titolo, const QString& procedura);
    int importaDipendente(int dipendente, int restrizione);
    // The end of an import run: the failure message, or the question of the windows.
    bool concludiImportazione(int errori);
    bool chiediApertura();

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_utente;
    store::clsDatiCU m_store;
    StatoImportazione m_stato;
    ScrittoreCU m_scrittore;
    AnagraficaCU m_anagrafica;
    GeneratoreNote m_note;
    std::unique_ptr<CaricatoreDP> m_caricatore;
    QHash<int, RigaDati> m_registro;
    // The agent's family and INPS certificate rows, read once for all of its employees.
    struct RigheErogante {
        QHash<int, QList<RigaDati>> famiglie;
        QHash<int, QList<RigaDati>> certificati;
    };
    std::optional<RigheErogante> m_righeErogante;
    int m_conteggio = 0;
    bool m_riuscita = false;
};

// Splits a string of fixed-width codes ("00001" "00002" ...) into its codes.
QStringList codiciFissi(const QString& text, int width);

} // namespace cu
