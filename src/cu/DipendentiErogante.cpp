/*
 * Reads the employees of an agent from z_AnaDP and the self-employed payees that have at least one
 * C_Parcelle row for the agent. Their codes are then turned into concatenated fixed-width strings
 * for the import calls.
 */
#include "cu/DipendentiErogante.h"

#include "db/Connection.h"

namespace cu {

namespace {

// Trimmed surname and name joined by one space; a blank name gives the surname alone, while a
// blank surname with a name keeps a leading space.
QString nominativo(const QVariant& cognome, const QVariant& nome) {
    const QString primo = db::nzText(cognome).trimmed();
    const QString secondo = db::nzText(nome).trimmed();
    return secondo.isEmpty() ? primo : primo + QLatin1Char(' ') + secondo;
}

} // namespace

// Sorted by CodDipendente; the fiscal code is trimmed and upper-cased, and flst is read through
// db::nzInt, with any non-zero value setting the flag.
QList<Dipendente> dipendentiErogante(db::Connection& working, int erogante) {
    QSqlQuery q = working.query(QStringLiteral("SELECT CodDipendente, cogd, nomd, Cofi, flst FROM "
                                               "z_AnaDP WHERE CodErogante = ? ORDER BY "
                                               "CodDipendente"),
                                {erogante});
    QList<Dipendente> dipendenti;
    while (q.next())
        dipendenti << Dipendente{q.value(0).toInt(), nominativo(q.value(1), q.value(2)),
                                 db::nzText(q.value(3)).trimmed().toUpper(),
                                 db::nzInt(q.value(4)) != 0};
    return dipendenti;
}

// perNome sorts by surname, then name, then code, so equal names keep a fixed order; otherwise the
// sort is by code. The fiscal code is LA12 when it has text after trimming, else the trimmed LA1.
QList<PercipienteLA> percipientiLavoroAutonomo(db::Connection& working, int erogante,
                                               bool perNome) {
    QSqlQuery q = working.query(
        QStringLiteral("SELECT a.IDPercipiente, a.la2, a.la3, a.LA1, a.LA12 FROM C_Anagrafica a "
                       "WHERE a.IDPercipiente IN (SELECT IDPercipiente FROM C_Parcelle WHERE "
                       "IDErogante = ?) ORDER BY ") +
            (perNome ? QStringLiteral("a.la2, a.la3, a.IDPercipiente")
                     : QStringLiteral("a.IDPercipiente")),
        {erogante});
    QList<PercipienteLA> percipienti;
    while (q.next()) {
        const QString la12 = db::nzText(q.value(4)).trimmed();
        percipienti << PercipienteLA{q.value(0).toInt(), nominativo(q.value(1), q.value(2)),
                                     la12.isEmpty() ? db::nzText(q.value(3)).trimmed() : la12};
    }
    return percipienti;
}

// Zero-pads each code to larghezza digits and appends it: {12, 345} with width 5 gives
// "0001200345". A code with more digits keeps all of them, and an empty list gives an empty
// string.
QString concatenaCodici(const QList<int>& codici, int larghezza) {
    QString testo;
    for (int codice : codici)
        testo += QStringLiteral("%1").arg(codice, larghezza, 10, QLatin1Char('0'));
    return testo;
}

// Width 5 is also the width compilazioneDemo uses for its employee codes.
QString codiciDipendenti(const QList<Dipendente>& dipendenti) {
    QList<int> codici;
    for (const Dipendente& d : dipendenti)
        codici << d.codice;
    return concatenaCodici(codici, 5);
}

QString codiciPercipienti(const QList<PercipienteLA>& percipienti) {
    QList<int> codici;
    for (const PercipienteLA& p : percipienti)
        codici << p.codice;
    return concatenaCodici(codici, 5);
}

} // namespace cu
