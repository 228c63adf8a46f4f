/*
 * Reads an agent's fiscal code and name from G_AnaErog; an agent missing there keeps its code with
 * empty texts.
 */
#include "print/DatiErogante.h"

#include "db/Connection.h"

namespace print {

DatiErogante DatiErogante::leggi(db::Connection& working, int codice) {
    DatiErogante e{codice, {}, {}};
    QSqlQuery q = working.query(
        QStringLiteral("SELECT Picf, Rags, Ragn, Reno FROM G_AnaErog WHERE CodErogante = ?"),
        {codice});
    if (q.next()) {
        e.codiceFiscale = db::nzText(q.value(0)).trimmed();
        e.nome = db::nzText(q.value(1)).trimmed();
        if (e.nome.isEmpty()) // a person: surname and name
            e.nome = QString(db::nzText(q.value(2)).trimmed() + QLatin1Char(' ') +
                             db::nzText(q.value(3)).trimmed())
                         .trimmed();
    }
    return e;
}

QString DatiErogante::codiceTesto() const {
    // Pads to three digits, e.g. 7 gives "007"; codes above 999 keep all their digits.
    return QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0'));
}

} // namespace print
