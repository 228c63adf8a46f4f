#pragma once

#include "print/Impaginatore.h"
#include "print/PaginaStampata.h"

#include <QHash>
#include <QString>

namespace base {
class Ui;
}

namespace print {

class clsStampeTemporanee;
class RaccoltaPdf;

// Where a report is shown or printed when it is not exported: the desktop's preview window
// and printers. The command line has none and always exports.
class SchermoStampa {
public:
    virtual ~SchermoStampa() = default;
    virtual void anteprima(const QList<PaginaStampata>& pagine, const QString& titolo) = 0;
    virtual bool stampa(const QList<PaginaStampata>& pagine, const QString& titolo, int copie,
                        bool fronteRetro, QString* errore) = 0;
};

// What every report of a session shares.
struct AmbienteStampa {
    int modalita = 2; // 1 CU, 2 770
    int idUtente = 0;
    QString cartellaReport;    // holds CU/2017 and 770/2017
    QString cartellaProgramma; // where "1.tmp" goes
    QString programmaUnione;   // the merge program
    QString proprietario;      // the firm that runs the installation
    bool provvisorio = false;  // the working database is not ZFWCUD
    SchermoStampa* schermo = nullptr;

    // The installed folders and merge program, for a session of `modalita` and user.
    static AmbienteStampa predefinito(int modalita, int idUtente);
};

// The arguments of one run of the report window, in the order of its Init.
struct RichiestaReport {
    int modello = 0;
    int erogante = 0;
    QString descrizioneErogante;
    int copie = 1;
    bool stampaDiretta = false;
    QString dataStampa;
    bool ufficiale = true;
    QString autorizzazione;
    QString autorizzazioneCalce;
    int sottoModello = 0;
    QString periodo;
    QString livelli;
    QString titolo;
    bool bianco = false;
    QString piePagina;
    QString applicazione;
    QString filePdf;    // without ".pdf"
    QString collettore; // without ".pdf"
    bool pdf = false;
    bool sintetico = false;
    bool fronteRetro = false;
    // The buffer rows of this payee only (a CU print runs once per payee).
    int percipiente = 0;
    // A collecting file kept open by a bulk print: the pages go there directly instead of
    // through the merge program.
    RaccoltaPdf* raccolta = nullptr;
};

// The report window: finds the definition of a report kind, fills its parameters, lays out
// the user's buffer rows and previews, prints or exports them, appending an export to the
// collecting PDF. Failures are shown through the Ui and answer false.
class PrnAnteprima {
public:
    PrnAnteprima(clsStampeTemporanee& buffer, base::Ui& ui, AmbienteStampa ambiente);

    // The definition file name of a kind (and sub-kind), without folder or extension; empty
    // for a kind that has no report.
    static QString nomeReport(int modello, int sottoModello, bool sintetico);
    // The definition file of a kind in the mode's folder of the year.
    QString fileReport(int modello, int sottoModello, bool sintetico) const;

    bool Init(const RichiestaReport& richiesta);

    // Lays out the buffer rows of a request without showing or writing them (pagine()); for
    // callers that join several reports into one file.
    bool impagina(const RichiestaReport& richiesta);

    // The definition of a kind, read once per window; nullptr (reported) when missing.
    const DefinizioneReport* definizione(int modello, int sottoModello, bool sintetico);

    // The pages of the last run, and the file it wrote (empty when it wrote none).
    const QList<PaginaStampata>& pagine() const { return m_pagine; }
    const QString& fileScritto() const { return m_fileScritto; }

private:
    ParametriReport parametri(const RichiestaReport& richiesta) const;
    bool esporta(const RichiestaReport& richiesta, const QString& destinazione,
                 const QString& titolo);

    clsStampeTemporanee& m_buffer;
    base::Ui& m_ui;
    AmbienteStampa m_ambiente;
    QList<PaginaStampata> m_pagine;
    QString m_fileScritto;
    QString m_titolo;
    QHash<QString, DefinizioneReport> m_definizioni;
};

} // namespace print
