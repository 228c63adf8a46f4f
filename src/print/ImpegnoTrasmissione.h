#pragma once

#include "print/PrnAnteprima.h"
#include "print/StampaCU.h"

namespace db {
class Connection;
}

namespace print {

class StampaPerErogante;

// The intermediary's commitment to transmit an agent's 770 (kind 108), from the
// frontispiece's commitment section: the intermediary's fiscal code and registration number,
// the kind of commitment and its date, with the agent and the firm that signs. One PDF per
// agent, "impegno_<agent>.pdf"; an agent whose frontispiece names no intermediary is told and
// left out.
class ImpegnoTrasmissione {
public:
    ImpegnoTrasmissione(db::Connection& working, db::Connection& general, base::Ui& ui,
                        const AmbienteStampa& ambiente);
    ~ImpegnoTrasmissione();

    EsitoStampa stampa(const QList<int>& eroganti, const QString& cartella);

    // The text of a kind of commitment (BA001112).
    static QString descrizioneImpegno(const QString& codice);

private:
    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<StampaPerErogante> m_stampa;
};

} // namespace print
