/*
 * Lists the payers of the working database that are not excluded for a user, and formats a payer
 * for display.
 */
#include "shell/ElencoEroganti.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"

namespace shell {

QList<Erogante> elencoEroganti(db::Connection& lavoro, int idUtente) {
    // The exclusion table is in the general database, so `lavoro.table` qualifies its name; the
    // user id is the only bound value.
    QSqlQuery q = lavoro.query(
        QStringLiteral(
            "SELECT CodErogante, Rags, Ragn, Reno FROM G_AnaErog WHERE CodErogante NOT IN "
            "(SELECT CodErogante FROM ") +
            lavoro.table(db::names::Generale, QStringLiteral("A_UtentiEroganti")) +
            QStringLiteral(" WHERE IDUtente = ?) ORDER BY CodErogante"),
        {idUtente});
    QList<Erogante> eroganti;
    while (q.next()) {
        // A company by its name; a person by surname and name.
        QString nome = db::nzText(q.value(1)).trimmed();
        // A blank `Rags` falls back to `Ragn` and `Reno` joined by a space; the outer trim drops
        // that space when either part is empty.
        if (nome.isEmpty())
            nome = QString(db::nzText(q.value(2)).trimmed() + QLatin1Char(' ') +
                           db::nzText(q.value(3)).trimmed())
                       .trimmed();
        eroganti << Erogante{q.value(0).toInt(), nome};
    }
    return eroganti;
}

QString descrizioneErogante(const Erogante& erogante) {
    // The code is zero-padded to three digits, so 7 gives "007 - " and the name; a code above 999
    // keeps all its digits.
    return QStringLiteral("%1 - %2")
        .arg(erogante.codice, 3, 10, QLatin1Char('0'))
        .arg(erogante.nome);
}

} // namespace shell
