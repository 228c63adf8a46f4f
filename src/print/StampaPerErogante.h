#pragma once

#include "print/DatiErogante.h"
#include "print/PrnAnteprima.h"

#include <memory>

namespace db {
class Connection;
}

namespace print {

// The prints that are not official forms (commitments, drafts, counts), written agent by
// agent: each agent's rows go through the user's buffer under the report's kind, are laid out
// by the kind's definition and gathered until they are written as one PDF file.
class StampaPerErogante {
public:
    StampaPerErogante(db::Connection& general, base::Ui& ui, AmbienteStampa ambiente);
    ~StampaPerErogante();

    // Lays out `righe` (values and sort keys; the codes and kind are set here) as the agent's
    // pages of kind `modello`; false when it could not (reported).
    bool aggiungi(int modello, const DatiErogante& erogante, const QList<RigaStampa>& righe);

    // Writes the pages gathered so far as `file` (with ".pdf") and starts again; false when
    // it could not (reported, no half file).
    bool scrivi(const QString& file, const QString& titolo);

    int pagine() const { return int(m_pagine.size()); }

    // The firm that runs the installation: the name in the user's setup, or in the setup
    // every user shares.
    static QString proprietario(db::Connection& general, int idUtente);

private:
    base::Ui& m_ui;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    PrnAnteprima m_anteprima;
    QList<PaginaStampata> m_pagine;
};

} // namespace print
