/*
 * Turns each value into a store::FieldValue for the current agent and payee and hands it to
 * clsDatiCU::Addnew. Every failed write is counted until azzeraErrori(). percipiente() must be
 * called before a payee's rows are written, since every row takes its fiscal code and employee
 * from it.
 */
#include "cu/ScrittoreCU.h"

#include "store/clsDatiCU.h"

namespace cu {

ScrittoreCU::ScrittoreCU(store::clsDatiCU& store, int erogante)
    : m_store(store), m_erogante(erogante) {}

void ScrittoreCU::percipiente(const QString& codFisc, int codDipendente) {
    m_codFisc = codFisc;
    m_codDipendente = codDipendente;
}

void ScrittoreCU::scrivi(int modulo, const QString& campo, const QString& valore,
                         const QString& note) {
    if (valore.trimmed().isEmpty())
        return;
    aggiungi(modulo, campo, valore, note, false);
}

void ScrittoreCU::scriviNota(int modulo, const QString& note) {
    if (note.trimmed().isEmpty())
        return;
    // This bypasses scrivi, whose empty-value check would drop a row without a value, and asks the
    // store to force its creation.
    aggiungi(modulo, QStringLiteral("DN001100"), QString(), note, true);
}

void ScrittoreCU::aggiungi(int modulo, const QString& campo, const QString& valore,
                           const QString& note, bool forza) {
    store::FieldValue v;
    v.forzaCreazione = forza;
    v.bis = 0;
    v.tipo = store::kTipoCU;
    v.campo = campo;
    v.valore = valore;
    v.codDipendente = m_codDipendente;
    v.importa = true;
    v.payee = m_codFisc;
    v.note = note;
    // The store's error is cleared before and after the call, so failed() reflects only this write
    // and no stale failure reaches the next caller.
    m_store.clearError();
    if (!m_store.Addnew(m_erogante, modulo, v) || m_store.failed())
        ++m_errori;
    m_store.clearError();
}

} // namespace cu
