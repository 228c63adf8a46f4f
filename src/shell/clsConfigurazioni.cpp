/*
 * Reads and writes configuration values in the A_TBConf table of the general connection, keyed by
 * name and, for users above 0, also by user. GetValore and SetValore honour the user filter, while
 * ValoreNum reads by key alone. Each method catches its own errors, reports them under the class
 * name and falls back to the default, false or 0.
 */
#include "shell/clsConfigurazioni.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"
#include "db/Transaction.h"

namespace shell {

namespace {

const QString kClasse = QStringLiteral("clsConfigurazioni");

// " AND IDUtente = ?" for a user above 0, with its value appended to `parametri`.
QString filtroUtente(int idUtente, QVariantList& parametri) {
    // A user of 0 or below adds no filter, so a read may match any user's row and a write deletes
    // every row of the key.
    if (idUtente <= 0)
        return {};
    parametri << idUtente;
    return QStringLiteral(" AND IDUtente = ?");
}

} // namespace

QString clsConfigurazioni::GetValore(const QString& chiave, int idUtente,
                                     const QString& predefinito) {
    try {
        QVariantList parametri{chiave};
        const QString filtro = filtroUtente(idUtente, parametri);
        QSqlQuery riga = m_generale.query(
            QStringLiteral("SELECT Valore FROM A_TBConf WHERE Chiave = ?") + filtro, parametri);
        // No row, for example an unknown key, returns the default; with several matching rows only
        // the first one returned is used.
        if (!riga.next())
            return predefinito;
        return db::nzText(riga.value(0));
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("GetValore"),
                          base::ModuleKind::ModuloDiClasse, kClasse);
        return predefinito;
    }
}

bool clsConfigurazioni::SetValore(const QString& chiave, const QString& valore, int idUtente) {
    try {
        db::Transaction transazione(m_generale);
        QVariantList parametri{chiave};
        const QString filtro = filtroUtente(idUtente, parametri);
        m_generale.execute(QStringLiteral("DELETE FROM A_TBConf WHERE Chiave = ?") + filtro,
                           parametri);
        // The insert stores the user id as given, 0 included; the commit comes only after both
        // statements have run.
        m_generale.execute(
            QStringLiteral("INSERT INTO A_TBConf (Chiave, Valore, IDUtente) VALUES (?, ?, ?)"),
            {chiave, valore, idUtente});
        transazione.commit();
        return true;
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("SetValore"),
                          base::ModuleKind::ModuloDiClasse, kClasse);
        return false;
    }
}

int clsConfigurazioni::ValoreNum(const QString& chiave) {
    try {
        QSqlQuery riga = m_generale.query(
            QStringLiteral("SELECT Valore FROM A_TBConf WHERE Chiave = ?"), {chiave});
        // The user is ignored here: the first row of the key is read, and a missing or null value
        // gives 0 without a report.
        if (!riga.next() || riga.value(0).isNull())
            return 0;
        bool numero = false;
        const int valore = riga.value(0).toString().trimmed().toInt(&numero);
        // Text that is not an integer, such as "12a", is raised as error 13 so it is reported like
        // a database failure, and then 0 is returned.
        if (!numero)
            throw base::AppError(13, QStringLiteral("Tipo non corrispondente"));
        return valore;
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("ValoreNum"),
                          base::ModuleKind::ModuloDiClasse, kClasse);
        return 0;
    }
}

} // namespace shell
