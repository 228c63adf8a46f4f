/*
 * Collects the payees certified for a set of agents. Each agent gets one query for its name rows
 * of the chosen kind. A map keyed by fiscal code keeps each payee once, and the list is then
 * sorted by name.
 */
#include "cu/PercipientiCertificati.h"

#include "db/Connection.h"

#include <QMap>

namespace cu {

QList<PercipienteCertificato>
percipientiCertificati(db::Connection& working, const QList<int>& eroganti, bool lavoroAutonomo) {
    // The kind's name row marks a certified payee: AU000000 for self-employment, DB000000 for
    // employee income.
    const QString campo = lavoroAutonomo ? QStringLiteral("AU000000") : QStringLiteral("DB000000");
    QMap<QString, QString> perCodice;
    for (int erogante : eroganti) {
        QSqlQuery q = working.query(
            QStringLiteral("SELECT CodFisc, Valore FROM MOD_CU WHERE Campo = ? AND CodErogante = ? "
                           "AND Tipo = 'C' AND Anno = 2017 AND ") +
                working.dialect().isNull(QStringLiteral("CodFisc"), QStringLiteral("''")) +
                QStringLiteral(" <> ''"),
            {campo, erogante});
        while (q.next()) {
            const QString codice = q.value(0).toString();
            // A payee found under several agents keeps the first non-empty name. A later name
            // replaces an earlier one only when that one was empty.
            if (!perCodice.contains(codice) || perCodice.value(codice).isEmpty())
                perCodice.insert(codice, db::nzText(q.value(1)).trimmed());
        }
    }
    QList<PercipienteCertificato> percipienti;
    for (auto it = perCodice.cbegin(); it != perCodice.cend(); ++it)
        percipienti << PercipienteCertificato{it.key(), it.value()};
    // The sort is stable, so payees with equal names stay in the fiscal-code order the map gave
    // them.
    std::stable_sort(percipienti.begin(), percipienti.end(),
                     [](const PercipienteCertificato& a, const PercipienteCertificato& b) {
                         return a.nome.localeAwareCompare(b.nome) < 0;
                     });
    return percipienti;
}

} // namespace cu
