/*
 * Sends one CU event to the stored procedure IN_RegistroEventi. Application errors are caught and
 * reported, so a failing register does not reach the caller.
 */
#include "cu/RegistroEventiCU.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"

namespace cu {

void registraEventoCU(db::Connection& working, base::Ui& ui, int utente, int evento, int erogante,
                      const QString& testo) {
    try {
        // The agent is padded to three digits: agent 7 with text "X" gives "Erogante: 007 X".
        const QString descrizione =
            QStringLiteral("Erogante: %1 ").arg(erogante, 3, 10, QLatin1Char('0')) + testo;
        QVariantList params{utente, evento, descrizione, 100, testo, 0};
        // The last parameter tells the procedure which database the event came from; a name
        // matching none of the three adds no parameter.
        const QString database = working.databaseName().toUpper();
        if (database == db::names::Corrente)
            params << 0;
        else if (database == db::names::Tmp)
            params << 1;
        else if (database == db::names::Cud)
            params << 2;
        working.callProcedure(QStringLiteral("IN_RegistroEventi"), params);
    } catch (const base::AppError& error) {
        base::reportError(ui, error, QStringLiteral("RegistraEvento"), base::ModuleKind::Modulo,
                          QStringLiteral("mdlGestioneEventi"));
    }
}

} // namespace cu
