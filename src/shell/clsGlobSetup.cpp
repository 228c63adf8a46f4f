/*
 * Loads one row of `A_GlobSetup` into `m_record`, choosing among the user's own row, the shared
 * row 0 and the row with the lowest ID. `Init` tries these in that order and stops at the first
 * query that returns a row. `InitU` tries only the user's row. Both clear the record first, so a
 * read that finds nothing or throws leaves `trovato()` false and `TipoCedolino()` empty. Database
 * exceptions are shown through the Ui and not rethrown.
 */
#include "shell/clsGlobSetup.h"

#include "base/ErrorReport.h"
#include "db/Connection.h"

#include <QSqlField>

namespace shell {

namespace {

// Builds the extra WHERE text that requires at least one of the section's columns to be filled. A
// null column counts as empty because the dialect's null replacement turns it into '' (or 0 for
// `n6`). `Nessuna`, or any value not listed, adds nothing.
QString filtroSezione(const db::Dialect& dialect, int sezione) {
    auto vuoto = [&](const char* colonna) -> QString {
        return dialect.isNull(QString::fromLatin1(colonna), QStringLiteral("''")) +
               QStringLiteral(" <> ''");
    };
    switch (sezione) {
    case clsGlobSetup::Sezione1:
        return QStringLiteral(" AND ((") + vuoto("T9") + QStringLiteral(") OR (") + vuoto("T10") +
               QStringLiteral(")) ");
    case clsGlobSetup::Sezione2:
        return QStringLiteral(" AND ((") + vuoto("T5") + QStringLiteral(") OR (") +
               dialect.isNull(QStringLiteral("n6"), QStringLiteral("0")) +
               QStringLiteral(" <> 0)) ");
    case clsGlobSetup::Sezione3:
        return QStringLiteral(" AND ((") + vuoto("ST1") + QStringLiteral(") OR (") + vuoto("ST2") +
               QStringLiteral(") OR (") + vuoto("ST3") + QStringLiteral(")) ");
    default:
        return {};
    }
}

} // namespace

// Only the first returned row is kept. When the query returns none, `m_record` is left as it was,
// which the callers have already cleared.
bool clsGlobSetup::leggi(const QString& sql, const QVariantList& parametri) {
    QSqlQuery righe = m_generale.query(sql, parametri);
    if (!righe.next())
        return false;
    m_record = righe.record();
    return true;
}

void clsGlobSetup::Init(int idUtente, int sezione) {
    m_record = QSqlRecord();
    try {
        // The section filter applies only to the user's own row. Id 0 or less skips straight to
        // the shared row.
        if (idUtente > 0 && leggi(QStringLiteral("SELECT * FROM A_GlobSetup WHERE ID = ?") +
                                      filtroSezione(m_generale.dialect(), sezione),
                                  {idUtente}))
            return;
        if (leggi(QStringLiteral("SELECT * FROM A_GlobSetup WHERE ID = 0")))
            return;
        // Reached when neither the user's row nor row 0 exists. It falls back to the lowest ID
        // present, and an empty table leaves nothing found.
        leggi(QStringLiteral("SELECT * FROM A_GlobSetup ORDER BY ID") +
              m_generale.dialect().limit(1));
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("Init"), base::ModuleKind::ModuloDiClasse,
                          QStringLiteral("clsGlobSetup"));
    }
}

void clsGlobSetup::InitU(int idUtente) {
    m_record = QSqlRecord();
    try {
        leggi(QStringLiteral("SELECT * FROM A_GlobSetup WHERE ID = ?"), {idUtente});
    } catch (const std::exception& error) {
        base::reportError(m_ui, error, QStringLiteral("InitU"), base::ModuleKind::ModuloDiClasse,
                          QStringLiteral("clsGlobSetup"));
    }
}

QString clsGlobSetup::TipoCedolino() const {
    if (!trovato())
        return {};
    return db::nzText(m_record.value(QStringLiteral("t15")));
}

} // namespace shell
