#pragma once

#include "q770/LettoreF24.h"
#include "store/clsDati.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace q770 {

class CollocazioneRighe;

// The imports of the 770 for one agent: the frontispiece from the registers (ImportaBase),
// quadri ST and SV from the F24 payments (ImportaST, ImportaSV) and the values carried from
// the previous year's SX (ImportaSX). Each removes its own earlier rows (never those typed by
// the user) and writes the new ones in one transaction; an error rolls the whole import back
// and is reported in the standard form.
class astImportazioni {
public:
    // `working` is the user's working database; `general` holds the format table and the
    // global setup of `idUtente`.
    astImportazioni(db::Connection& working, db::Connection& general, base::Ui& ui,
                    int idUtente = 0);

    bool ImportaBase(int erogante, const QString& tipo = QStringLiteral("O"));
    bool ImportaST(int erogante);
    bool ImportaSV(int erogante);
    // False when the agent has no historical copy of the previous year's return (nothing is
    // changed then) or when the import failed; `copiaMancante` tells which.
    bool ImportaSX(int erogante, bool* copiaMancante = nullptr);

    // The CFSI that qualifies the agent's ST and SV rows (frontispiece field "BA001200"), read
    // once an agent's import: only the frontispiece's import writes it, and it forgets it.
    QString CarDatiCFSI(int erogante);
    // A new agent's import (or the same agent's again, after its transaction went back).
    void IniziaErogante() { m_cfsi.reset(); }
    // True when the agent has at least one sheet of a CU quadro and Tipo (e.g. "AU", "C").
    bool PresenzaDati(int erogante, const QString& quadro, const QString& tipo);
    // True when the historical database holds the agent's previous year's register copy.
    bool VerificaPresenzaCopiaStorico770AP(int erogante);

    struct DatiConsulente {
        QString codiceFiscale;    // st3
        QString numeroIscrizione; // n4
        QString dataImpegno;      // st19
        QString dataFirma;        // st20: the record of the return has no place for it
    };
    // Read once a run: the setup does not change while the agents are imported.
    DatiConsulente CarDatiConsulente();

    // How many failures the imports of this object have reported so far.
    int errori() const { return m_errori; }

private:
    std::optional<std::pair<int, QString>> m_cfsi; // agent, its CFSI
    std::optional<DatiConsulente> m_consulente;
    // Runs one import in its transaction; errors are reported under `procedura` of `modulo`.
    bool esegui(const QString& procedura, const QString& modulo,
                const std::function<void()>& corpo);
    void scrivi(int erogante, int foglio, int riga, const QString& quadro, const QString& colonna,
                const QString& valore, const QString& cfsi);
    void scriviIntestazione(int erogante, int foglio, const QString& quadro, const QString& cfsi);
    void scriviFrontespizio(int erogante, const QString& tipo, const QString& campo,
                            const QString& valore);
    void controllaStore();
    // Writes the intermediary's block of the frontispiece; answers the fields written.
    QSet<QString> scriviIncaricato(int erogante, const QString& tipo,
                                   const DatiConsulente& consulente);

    void importaSezioneI(int erogante, const QString& cfsi, bool autonomi);
    void importaSezioneII(int erogante);
    void importaCorrente(int erogante, const QString& cfsi);
    // The columns of one ST or SV row that not every section writes.
    struct Facoltative {
        bool colonna010 = false; // "S" for a surcharge of the income year
        bool codice3795 = false; // 3795 counts as such a surcharge (SV)
        bool regione = false;    // column 013, the region code
    };
    void scriviRiga(const QString& quadro, int erogante, const RigaF24& r, const QString& periodo,
                    const CollocazioneRighe& posto, const QString& cfsi,
                    const Facoltative& facoltative);
    CollocazioneRighe collocazione(int erogante, const QString& quadro, int primaRiga, int fineRiga,
                                   const QString& condizione, bool foglioSuccessivo);
    // Writes the header when a sheet's first row is reached and the sheet has none from
    // this run yet.
    void intestaSeNuovo(int erogante, const CollocazioneRighe& posto, const QString& quadro,
                        const QString& cfsi, int* foglioIntestato);

    db::Connection& m_working;
    db::Connection& m_general;
    base::Ui& m_ui;
    int m_idUtente;
    store::clsDati m_dati;
    LettoreF24 m_lettore;
    int m_errori = 0;
};

} // namespace q770
