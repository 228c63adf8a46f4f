#pragma once

#include "cu/RigaDati.h"

#include <QList>
#include <QString>
#include <array>
#include <span>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

class AnagraficaCU;
class GeneratoreNote;
class ScrittoreCU;
struct StatoImportazione;

// A certification field filled from one payroll item.
struct CampoDP {
    const char* campo;
    int dp;
};

// A supplementary pension fund of the certification (points 536 to 546): the item that says
// whether the employee pays into it and how (1 or 2), the register columns of its fiscal code
// and register number, the item of what was paid (538 or 539 by that choice) and the items
// of points 543 to 546.
struct FondoPensione {
    int scelta;
    const char* codiceFiscale;
    const char* albo;
    int versato;
    std::array<CampoDP, 4> importi;
};

// One employee-income certification (quadri DB, DC, DF, DN) written from the payroll values
// of the import state: the main sheet and, when needed, the two sheets after it.
class CertificazioneLD {
public:
    CertificazioneLD(db::Connection& working, base::Ui& ui, StatoImportazione& stato,
                     ScrittoreCU& scrittore, AnagraficaCU& anagrafica, GeneratoreNote& note);

    // Writes the certification; adds 1 to `conteggio` when it is complete. Returns the
    // number of run-time errors met.
    int ImportaPercipienteLD(const QList<RigaDati>& famiglia, int& conteggio);

private:
    void importi(int modulo, std::span<const CampoDP> lista);
    void interi(int modulo, std::span<const CampoDP> lista);
    void importo(int modulo, const char* campo, int dp);
    void intero(int modulo, const char* campo, int dp);
    void testo(int modulo, const char* campo, const QString& valore);
    void spunta(int modulo, const char* campo, bool condizione);

    void redditi(int m);
    void altriRedditi(int m);
    void detrazioni(int m);
    void secondoFoglio(int m);
    void fondoPensione(int m, const FondoPensione& fondo);
    void famiglia(int m, const QList<RigaDati>& righe);
    void previdenza(int m);
    void mesi(int m, const char* spuntaTutti, const char* elenco);
    void fineRapporto(int m);
    void annotazioni(int m);

    QString registro(const char* column) const;
    QString nome() const;
    QString fondo(const QString& table, const QString& column, const QString& codice);
    bool ordinario() const;

    db::Connection& m_working;
    base::Ui& m_ui;
    StatoImportazione& m_stato;
    ScrittoreCU& m_scrittore;
    AnagraficaCU& m_anagrafica;
    GeneratoreNote& m_note;
};

} // namespace cu
