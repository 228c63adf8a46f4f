#include "shell/ElencoEroganti.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"

namespace shell {

QList<Erogante> elencoEroganti(db::Connection& lavoro, int idUtente) {
    QSqlQuery q = lavoro.query(
        QStringLiteral("SELECT CodErogante, Rags FROM G_AnaErog WHERE CodErogante NOT IN "
                       "(SELECT CodErogante FROM ") +
            lavoro.table(db::names::Generale, QStringLiteral("A_UtentiEroganti")) +
            QStringLiteral(" WHERE IDUtente = ?) ORDER BY CodErogante"),
        {idUtente});
    QList<Erogante> eroganti;
    while (q.next())
        eroganti << Erogante{q.value(0).toInt(), db::nzText(q.value(1)).trimmed()};
    return eroganti;
}

QString descrizioneErogante(const Erogante& erogante) {
    return QStringLiteral("%1 - %2")
        .arg(erogante.codice, 3, 10, QLatin1Char('0'))
        .arg(erogante.nome);
}

} // namespace shell
