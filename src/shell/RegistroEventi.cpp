/*
 * Composes and writes entries of the suite's event register. descrizioneEvento picks a description
 * format from the event code, and marcaDatabase turns the working database name into a marker.
 * RegistraEvento binds both, with the user, detail and number, into the IN_RegistroEventi
 * procedure call. The session overload only supplies the general connection, user and working
 * database, and writes nothing when no general connection is open. Failures are reported to the
 * user, never thrown to the caller.
 */
#include "shell/RegistroEventi.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "shell/Sessione.h"

#include <initializer_list>

namespace shell {

namespace {

constexpr int kProgramma = 100;
constexpr int kLunghezzaTestoLibero = 200;

bool tra(int evento, int da, int a) {
    return evento >= da && evento <= a;
}

bool unoDi(int evento, std::initializer_list<int> codici) {
    for (int codice : codici) {
        if (evento == codice)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> descrizioneEvento(int evento, int erogante, int dipendente,
                                         const QString& testo, QString& dettaglio) {
    // Payer padded to three digits and employee to five: payer 7 gives "007", employee 42 gives
    // "00042".
    const QString payer = QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
    const QString employee = QStringLiteral("%1").arg(dipendente, 5, 10, QLatin1Char('0'));
    const QString erog = QStringLiteral("Erogante: ") + payer;
    QString descrizione;
    if (evento == 0) {
        // Free-text event: the description holds at most the first 200 characters plus a trailing
        // space, while the full text goes to the detail.
        descrizione = testo.left(kLunghezzaTestoLibero) + QLatin1Char(' ');
        dettaglio = testo;
    } else if (tra(evento, 1, 3) || evento == 34) {
        // Codes 1 to 3 and 34 record an empty description, which is bound as a value, not as null.
        descrizione = QString(QLatin1String(""));
    } else if (tra(evento, 4, 6) || unoDi(evento, {11, 18, 20, 225, 226}) ||
               tra(evento, 228, 236)) {
        descrizione = erog;
    } else if (unoDi(evento, {7, 9})) {
        descrizione = erog + QStringLiteral(" - Percipiente: ") + employee;
    } else if (unoDi(evento, {8, 19, 21, 30, 300, 302})) {
        descrizione =
            erog + QStringLiteral(" - Percipiente: ") + employee + QLatin1Char(' ') + testo;
    } else if (evento == 14) {
        descrizione = testo + QStringLiteral(" - ") + erog;
    } else if (tra(evento, 15, 17) || tra(evento, 31, 33) ||
               unoDi(evento, {29, 36, 37, 227, 237})) {
        descrizione = testo;
    } else if (tra(evento, 22, 28) || unoDi(evento, {35, 301, 303}) || tra(evento, 400, 404)) {
        descrizione = erog + QLatin1Char(' ') + testo;
    } else {
        // Any code not listed, for example 10 or 12, has no description; RegistraEvento then binds
        // a null value in its place.
        return std::nullopt;
    }
    return descrizione;
}

std::optional<int> marcaDatabase(const QString& databaseLavoro) {
    // Compared without surrounding spaces and in upper case, so " zfwtmp " gives 1.
    const QString nome = databaseLavoro.trimmed().toUpper();
    if (nome == db::names::Corrente)
        return 0;
    if (nome == db::names::Tmp)
        return 1;
    if (nome == db::names::Cud)
        return 2;
    return std::nullopt;
}

void RegistraEvento(db::Connection& connessione, base::Ui& ui, int idUtente,
                    const QString& databaseLavoro, int evento, int erogante, int dipendente,
                    const QString& testo, QString& dettaglio, int numero) {
    try {
        const std::optional<QString> descrizione =
            descrizioneEvento(evento, erogante, dipendente, testo, dettaglio);
        // The arguments follow the procedure's order: user, event, description, program, detail,
        // number; dettaglio is read after descrizioneEvento, so event 0 passes the full text.
        QVariantList argomenti{
            idUtente,   evento,    descrizione ? QVariant(*descrizione) : QVariant(),
            kProgramma, dettaglio, numero};
        // The database marker becomes a seventh argument only for the three known working
        // databases; for any other the call has six.
        if (const std::optional<int> marca = marcaDatabase(databaseLavoro))
            argomenti << *marca;
        connessione.callProcedure(QStringLiteral("IN_RegistroEventi"), argomenti);
    } catch (const std::exception& error) {
        base::reportError(ui, error, QStringLiteral("RegistraEvento"), base::ModuleKind::Modulo,
                          QStringLiteral("mdlGestioneEventi"));
    }
}

void RegistraEvento(Sessione& sessione, base::Ui& ui, int evento, int erogante, int dipendente,
                    const QString& testo, QString& dettaglio, int numero) {
    // Without an open general connection nothing is written, and the report uses code 91.
    if (!sessione.generale) {
        base::reportError(ui, 91, QStringLiteral("Connessione generale non aperta"),
                          QStringLiteral("RegistraEvento"), base::ModuleKind::Modulo,
                          QStringLiteral("mdlGestioneEventi"));
        return;
    }
    RegistraEvento(*sessione.generale, ui, sessione.idUtente, sessione.databaseLavoro, evento,
                   erogante, dipendente, testo, dettaglio, numero);
}

} // namespace shell
