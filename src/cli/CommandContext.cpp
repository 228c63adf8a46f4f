#include "cli/CommandContext.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/DatabaseNames.h"

namespace cli {

std::unique_ptr<db::Connection> CommandContext::open(const QString& database) {
    try {
        return db::Connection::open(backend, database);
    } catch (const base::AppError& error) {
        ui.critical(QStringLiteral("Impossibile connettersi al Database!!!\rVerificare le "
                                   "impostazioni di inizializzazione.\r") +
                        error.description(),
                    base::programTitle());
        return nullptr;
    }
}

QString CommandContext::workingDatabase() {
    if (user == 0)
        return db::names::Cud;
    auto general = open(db::names::Generale);
    if (!general)
        return db::names::Cud;
    QString name = db::nzText(general->scalar(
        QStringLiteral("SELECT DBLavoro FROM A_Utenti WHERE IDUtente = ?"), {user}));
    QString canonical;
    if (!name.isEmpty() && db::isKnownDatabase(name, &canonical) &&
        db::workingDatabases().contains(canonical))
        return canonical;
    return db::names::Cud;
}

int CommandContext::usage(const QString& problem, const QString& synopsis) {
    QTextStream err(stderr);
    err << "sostituto: " << problem << "\nuso: " << synopsis << '\n';
    return kUsage;
}

} // namespace cli
