/*
 * Fills the session's user name, database names, level and id, either with fixed values for user 0
 * or from that user's `A_Utenti` row on the general connection. A missing row, a blocked user or
 * any exception shows a message, answers false and leaves those fields as they were. In every case
 * it then recomputes `databaseLavoroNonStandard` from whatever working database name the session
 * now holds.
 */
#include "shell/CaricaDatiUtente.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "shell/Sessione.h"

namespace shell {

bool CaricaDatiUtente(Sessione& sessione, base::Ui& ui, int idUtente) {
    bool caricato = false;
    // User 0 needs no general connection, since no query runs, so it can be loaded before the
    // general connection is open.
    if (idUtente == 0) {
        sessione.userName = QStringLiteral("administrator");
        sessione.databaseGenerale = db::names::Generale;
        sessione.databaseLavoro = db::names::Cud;
        sessione.livello = 903;
        sessione.idUtente = 0;
        caricato = true;
    } else {
        try {
            if (!sessione.generale)
                throw base::AppError(91, QStringLiteral("Connessione generale non aperta"));
            QSqlQuery utente = sessione.generale->query(
                QStringLiteral("SELECT UserName, DBLavoro, Livello, Inibito FROM A_Utenti "
                               "WHERE IDUtente = ?"),
                {idUtente});
            if (!utente.next()) {
                ui.critical(QStringLiteral("Utente non valido!"), base::programTitle());
            } else if (db::nzInt(utente.value(3)) != 0) {
                ui.critical(
                    QStringLiteral("Utente temporaneamente inibito. Contattare l'amministratore!"),
                    base::programTitle());
            } else {
                sessione.userName = db::nzText(utente.value(0));
                sessione.databaseGenerale = db::names::Generale;
                const QString lavoro = db::nzText(utente.value(1));
                // Only a null `DBLavoro` falls back to the CUD name; an empty but non-null value
                // is kept as empty, and below that counts as non-standard.
                sessione.databaseLavoro = utente.value(1).isNull() ? db::names::Cud : lavoro;
                // A null `Livello` is stored as -1.
                sessione.livello = utente.value(2).isNull() ? -1 : utente.value(2).toInt();
                sessione.idUtente = idUtente;
                caricato = true;
            }
        } catch (const std::exception& error) {
            // The missing-connection error thrown above also ends here, so it is reported like a
            // query failure and the result stays false.
            base::reportError(ui, error, QStringLiteral("CaricaDatiUtente"),
                              base::ModuleKind::Modulo, QStringLiteral("ModuloMain"));
        }
    }
    sessione.databaseLavoroNonStandard = sessione.databaseLavoro != db::names::Cud;
    return caricato;
}

} // namespace shell
