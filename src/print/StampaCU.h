#pragma once

#include "print/DatiErogante.h"
#include "print/PrnAnteprima.h"
#include "print/StampaRaccolta.h"

#include <QHash>
#include <QStringList>

namespace db {
class Connection;
}

namespace print {

class RaccoltaPdf;

// The payees' copies of the CU: for each agent the frontispiece and CT (collecting file
// only), then for each payee one PDF of the employee-income certification (its register
// data, points and annotations), the self-employment certification and the choice sheet. The
// buffer holds one payee at a time, so a run of thousands of payees uses the memory of one.
class StampaCU {
public:
    StampaCU(db::Connection& working, db::Connection& general, base::Ui& ui,
             const AmbienteStampa& ambiente);
    ~StampaCU();

    // `codiciFiscali` empty: every payee of each agent. Files go to `cartella`, named
    // "<agent>_<fiscal code>.pdf", and the collecting file "CU_raccolta.pdf".
    EsitoStampa stampa(const QList<int>& eroganti, const QStringList& codiciFiscali, bool sintetico,
                       const QString& cartella);

private:
    using Erogante = DatiErogante;
    EsitoStampa stampaEroganti(const QList<int>& eroganti, const QStringList& codiciFiscali,
                               bool sintetico, const QString& cartella);
    bool stampaErogante(const Erogante& erogante, const QStringList& codiciFiscali, bool sintetico,
                        const QString& cartella, RaccoltaPdf& raccolta, EsitoStampa& esito);
    QStringList percipienti(int erogante);
    // Writes the buffer rows of one form kind from a sheet's values; answers how many.
    int scriviPagine(int sottoModello, bool sintetico, const Erogante& erogante, int percipiente,
                     const QHash<QString, QString>& valori, const QStringList& intestazione,
                     int foglio, const QString& note);
    QList<PaginaStampata> impagina(int erogante, int percipiente, int sottoModello, bool sintetico);

    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    PrnAnteprima m_anteprima;
};

} // namespace print
