/*
 * Prints the summary of the automatic calculations. Each summary entry becomes a value column and
 * a description column of one buffer row of kind 109, and the layout object then writes that row
 * straight to a PDF. The buffer rows of that kind are cleared before and after, so each print sees
 * only its own row.
 */
#include "print/StampaRiepilogoSX.h"

#include "base/ItalianFormat.h"
#include "print/DatiErogante.h"
#include "print/clsStampeTemporanee.h"

#include <QDateTime>

namespace print {

namespace {

constexpr int kModelloRiepilogo = 109;
// Entry i puts its value in column i+1 and its description in column 26+i. Entry 0 uses columns 1
// and 26, and entry 24 uses columns 25 and 50.
constexpr int kPrimaDescrizione = 26;

} // namespace

StampaRiepilogoSX::StampaRiepilogoSX(db::Connection& working, db::Connection& general, base::Ui& ui,
                                     const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_buffer(std::make_unique<clsStampeTemporanee>(general, ui, ambiente.idUtente)),
      m_anteprima(*m_buffer, ui, ambiente) {}

StampaRiepilogoSX::~StampaRiepilogoSX() = default;

bool StampaRiepilogoSX::PrintDR_SX(int erogante, const q770::RiepilogoSX& riepilogo,
                                   const QString& filePdf) {
    if (!m_buffer->Delete(kModelloRiepilogo))
        return false;
    // Payee 0 is stored as NULL by Update; the row stays the current one, filled by reference
    // below.
    RigaStampa& riga = m_buffer->Addnew(erogante, 0, kModelloRiepilogo);
    const QList<q770::VoceStampa> voci = q770::vociRiepilogo(riepilogo);
    for (qsizetype i = 0; i < voci.size(); ++i) {
        riga.valori.insert(int(i) + 1, base::toItalianAmount(voci[i].valore));
        riga.valori.insert(kPrimaDescrizione + int(i), voci[i].descrizione);
    }
    if (!m_buffer->Update())
        return false;
    const DatiErogante dati = DatiErogante::leggi(m_working, erogante);
    RichiestaReport r;
    r.modello = kModelloRiepilogo;
    r.erogante = erogante;
    r.descrizioneErogante = dati.codiceFiscale + QStringLiteral(" - ") + dati.nome;
    r.titolo = dati.nome + QStringLiteral(" - ") +
               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh.mm.ss"));
    r.filePdf = filePdf;
    r.pdf = true;
    const bool stampato = m_anteprima.Init(r);
    // Delete is evaluated first, so the row is cleared even when the print failed.
    return m_buffer->Delete(kModelloRiepilogo) && stampato;
}

} // namespace print
