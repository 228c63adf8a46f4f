/*
 * Turns a finding's severity and place into report text, and counts every finding of a run while
 * keeping only the first kConservati of them.
 */
#include "controlli/Rilievo.h"

#include <QStringList>

namespace controlli {

QString nomeGravita(Gravita gravita) {
    return gravita == Gravita::Scarto ? QStringLiteral("scarto") : QStringLiteral("segnalazione");
}

// Joins only the known parts, in a fixed order; modulo 2, campo DB001021 and record 0 give "modulo
// 2, campo DB001021", and nothing known gives an empty string.
QString Rilievo::luogo() const {
    QStringList parti;
    if (!erogante.isEmpty())
        parti << QStringLiteral("erogante ") + erogante;
    if (!percipiente.isEmpty())
        parti << QStringLiteral("percipiente ") + percipiente;
    if (modulo > 0)
        parti << QStringLiteral("modulo %1").arg(modulo);
    if (!campo.isEmpty())
        parti << QStringLiteral("campo ") + campo;
    if (record > 0)
        parti << QStringLiteral("record n. %1").arg(record);
    return parti.join(QStringLiteral(", "));
}

void Risultato::aggiungi(Rilievo rilievo) {
    if (rilievo.gravita == Gravita::Scarto)
        ++m_scarti;
    else
        ++m_segnalazioni;
    // The counters above are raised before this test, so totals stay exact once the list is full.
    if (m_rilievi.size() < kConservati)
        m_rilievi << std::move(rilievo);
}

} // namespace controlli
