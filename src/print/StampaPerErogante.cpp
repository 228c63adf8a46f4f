/*
 * Lays out report rows agent by agent through the user's temporary buffer and gathers the
 * resulting pages until they are written as one PDF. The constructor builds the buffer first, then
 * the layout object bound to it, filling in the installation's owner when the environment has
 * none. Each aggiungi clears the buffer rows of the kind, writes the given rows numbered in order,
 * has the layout turn them into pages, appends those pages and clears the rows again. scrivi
 * writes every gathered page and empties the list, whether or not the write succeeded.
 */
#include "print/StampaPerErogante.h"

#include "base/Ui.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "print/ScritturaPdf.h"
#include "print/clsStampeTemporanee.h"

namespace print {

namespace {

// The environment is taken by value, so filling in the owner leaves the caller's copy untouched;
// an owner that is already set is kept as given.
AmbienteStampa conProprietario(db::Connection& general, AmbienteStampa ambiente) {
    if (ambiente.proprietario.isEmpty())
        ambiente.proprietario = StampaPerErogante::proprietario(general, ambiente.idUtente);
    return ambiente;
}

} // namespace

// m_anteprima takes a reference to *m_buffer, which works because m_buffer is declared before it
// and members are built in declaration order.
StampaPerErogante::StampaPerErogante(db::Connection& general, base::Ui& ui, AmbienteStampa ambiente)
    : m_ui(ui), m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_anteprima(*m_buffer, ui, conProprietario(general, std::move(ambiente))) {}

StampaPerErogante::~StampaPerErogante() = default;

QString StampaPerErogante::proprietario(db::Connection& general, int idUtente) {
    const QString sql = QStringLiteral("SELECT st2 FROM ") +
                        general.table(db::names::Generale, QStringLiteral("A_GlobSetup")) +
                        QStringLiteral(" WHERE ID = ?");
    // The user's own setup row is tried first, then row 0. The first trimmed st2 that is not blank
    // wins: blank for user 7 but filled in row 0 gives row 0's text. With neither filled, the
    // answer is empty.
    for (int id : {idUtente, 0}) {
        QSqlQuery q = general.query(sql, {id});
        if (q.next() && !db::nzText(q.value(0)).trimmed().isEmpty())
            return db::nzText(q.value(0)).trimmed();
    }
    return {};
}

bool StampaPerErogante::aggiungi(int modello, const DatiErogante& erogante,
                                 const QList<RigaStampa>& righe) {
    // Leftover rows of this kind are cleared so that the layout sees only the rows written now; a
    // failed delete has already been reported inside the buffer.
    if (!m_buffer->Delete(modello))
        return false;
    int ordine = 0;
    for (const RigaStampa& r : righe) {
        RigaStampa& riga =
            m_buffer->Addnew(erogante.codice, r.codDipendente, modello, r.quadro, r.pagina);
        riga.valori = r.valori;
        // Lists print in the order their lines were written.
        riga.n01 = QString::number(++ordine);
        riga.n02 = r.n02;
        riga.n03 = r.n03;
        riga.n04 = r.n04;
        riga.n10 = r.n10;
        if (!m_buffer->Update())
            return false;
    }
    RichiestaReport r;
    r.modello = modello;
    r.erogante = erogante.codice;
    r.descrizioneErogante = erogante.codiceFiscale + QStringLiteral(" - ") + erogante.nome;
    const bool impaginato = m_anteprima.impagina(r);
    if (impaginato)
        m_pagine << m_anteprima.pagine();
    // Delete runs before the && test, so the rows are cleared even when the layout failed.
    return m_buffer->Delete(modello) && impaginato;
}

bool StampaPerErogante::scrivi(const QString& file, const QString& titolo) {
    QString errore;
    const bool scritto = scriviPdf(file, m_pagine, titolo, &errore);
    // The list is emptied even after a failed write, so the next file starts with no pages.
    m_pagine.clear();
    if (!scritto)
        m_ui.critical(errore, base::programTitle());
    return scritto;
}

} // namespace print
