/*
 * Builds the payee register of one agent's certifications for the year from the field rows of
 * MOD_CU. A first query creates one entry per fiscal code, and a second query fills the fields
 * listed in kCampi. The map keyed by fiscal code gives the order by code, before an optional
 * stable sort by name.
 */
#include "print/AnagrafichePercipienti.h"

#include "db/Connection.h"
#include "store/FieldRow.h"

#include <algorithm>
#include <map>

namespace print {

namespace {

// The fields of sheet DA read, and where each goes.
struct CampoDA {
    const char* codice;
    // The member that receives the field's value, assigned through .* in leggiAnagrafiche.
    QString AnagraficaPercipiente::*membro;
};
const CampoDA kCampi[]{
    {"DA002002", &AnagraficaPercipiente::cognome},
    {"DA002003", &AnagraficaPercipiente::nome},
    {"DA002005", &AnagraficaPercipiente::dataNascita},
    {"DA002006", &AnagraficaPercipiente::comuneNascita},
    {"DA002007", &AnagraficaPercipiente::provinciaNascita},
    {"DA002020", &AnagraficaPercipiente::comuneDomicilio},
    {"DA002021", &AnagraficaPercipiente::provinciaDomicilio},
    {"DA002022", &AnagraficaPercipiente::codiceComune},
    {"DA002041", &AnagraficaPercipiente::localitaEstera},
    {"DA002042", &AnagraficaPercipiente::indirizzoEstero},
    {"DA002044", &AnagraficaPercipiente::statoEstero},
};

} // namespace

QString AnagraficaPercipiente::nominativo() const {
    // Trimming removes the blank when one part is empty, e.g. surname "ROSSI" with no name gives
    // "ROSSI".
    return QString(cognome + QLatin1Char(' ') + nome).trimmed();
}

QString AnagraficaPercipiente::localita() const {
    // With no Italian municipality the foreign locality is returned, and it may be empty too.
    if (comuneDomicilio.isEmpty())
        return localitaEstera;
    return provinciaDomicilio.isEmpty()
               ? comuneDomicilio
               : comuneDomicilio + QStringLiteral(" (") + provinciaDomicilio + QLatin1Char(')');
}

QList<AnagraficaPercipiente> leggiAnagrafiche(db::Connection& working, int erogante,
                                              bool perCodice) {
    QStringList segni;
    // The bound values are the year and the agent, then one field code per added placeholder, in
    // kCampi order.
    QVariantList valori{store::kAnno, erogante};
    for (const CampoDA& c : kCampi) {
        segni << QStringLiteral("?");
        valori << QString::fromLatin1(c.codice);
    }
    std::map<QString, AnagraficaPercipiente> perPercipiente;
    // Every payee with a certification, then its register fields (the first sheet's value
    // when a later sheet repeats one).
    QSqlQuery codici = working.query(
        QStringLiteral("SELECT DISTINCT CodFisc FROM MOD_CU WHERE Anno = ? AND CodErogante = ? "
                       "AND Tipo = 'C' AND CodFisc <> ''"),
        {store::kAnno, erogante});
    while (codici.next()) {
        const QString codice = db::nzText(codici.value(0)).trimmed();
        // operator[] creates the entry on first sight, so a fiscal code repeated on many rows is
        // still one payee.
        perPercipiente[codice].codiceFiscale = codice;
    }
    // Rows come by descending sheet, so a field's lowest sheet is assigned last and overwrites any
    // later sheet's value.
    QSqlQuery q = working.query(
        QStringLiteral("SELECT CodFisc, Campo, Valore FROM MOD_CU WHERE Anno = ? AND "
                       "CodErogante = ? AND Tipo = 'C' AND CodFisc <> '' AND Campo IN (") +
            segni.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY Modulo DESC"),
        valori);
    while (q.next()) {
        const auto trovato = perPercipiente.find(db::nzText(q.value(0)).trimmed());
        if (trovato == perPercipiente.end())
            continue;
        const QString campo = db::nzText(q.value(1));
        for (const CampoDA& c : kCampi)
            if (campo == QLatin1String(c.codice))
                trovato->second.*c.membro = db::nzText(q.value(2)).trimmed();
    }
    QList<AnagraficaPercipiente> elenco;
    for (auto& [codice, anagrafica] : perPercipiente)
        elenco << anagrafica; // by fiscal code
    // Names are compared ignoring case, and the stable sort keeps fiscal-code order among equal
    // names.
    if (!perCodice)
        std::stable_sort(elenco.begin(), elenco.end(),
                         [](const AnagraficaPercipiente& a, const AnagraficaPercipiente& b) {
                             return QString::compare(a.nominativo(), b.nominativo(),
                                                     Qt::CaseInsensitive) < 0;
                         });
    return elenco;
}

} // namespace print
