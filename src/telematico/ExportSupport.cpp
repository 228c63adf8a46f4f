#include "telematico/ExportSupport.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "store/FieldRow.h"
#include "telematico/ValueEncoder.h"

#include <QDir>
#include <QFileInfo>

namespace telematico::esportazione {

bool confirmNoQuadro(base::Ui& ui) {
    return ui.confirm(QStringLiteral("Non è stato selezionato nessun quadro da esportare!") +
                          QLatin1Char('\n') + QStringLiteral("Si desidera continuare ugualmente?"),
                      base::programTitle());
}

bool ensureFolder(base::Ui& ui, const QString& folder) {
    if (!folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    ui.warning(QStringLiteral("La cartella di destinazione non esiste o non è possibile crearla!"),
               base::programTitle());
    return false;
}

bool confirmOverwrite(base::Ui& ui, const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return ui.confirm(
        QStringLiteral("Il file ") + QDir::toNativeSeparators(path) + QLatin1Char('\n') +
            QStringLiteral("esiste già nella cartella selezionata.") + QLatin1Char('\n') +
            QStringLiteral("Si vuole sovrascrivere il file esistente?"),
        base::programTitle());
}

QString fileName(const QString& prefix, int erogante) {
    return prefix + agentCode(erogante) + QLatin1Char('.') + QString::number(store::kAnno).right(3);
}

void reportOutcome(base::Ui& ui, const EsitoEsportazione& esito) {
    if (esito.errors || !esito.written) {
        ui.critical(QStringLiteral("Errori nella creazione del file di supporto telematico!"),
                    base::programTitle());
        return;
    }
    ui.information(QStringLiteral("Esportazione eseguita!") + QLatin1Char('\n') +
                       QStringLiteral("Sono stati esportati n. ") +
                       QString::number(esito.eroganti) + QStringLiteral(" eroganti.") +
                       QLatin1Char('\n') + QStringLiteral("E' stato generato il file ") +
                       QDir::toNativeSeparators(esito.path),
                   base::programTitle());
}

void reportWriterError(base::Ui& ui, const std::exception& error, const QString& letter,
                       int erogante, const QString& module) {
    if (dynamic_cast<const StoreFailure*>(&error))
        return; // the store has shown its own report
    base::reportError(ui, error,
                      QStringLiteral("RECORD ") + letter + QStringLiteral(" - Erogante: ") +
                          agentCode(erogante),
                      base::ModuleKind::Modulo, module);
}

} // namespace telematico::esportazione
