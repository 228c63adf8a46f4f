#pragma once

#include <QString>
#include <stdexcept>

namespace base {
class Ui;
}

// What the CU and the 770 exports share: folder and overwrite questions, the file name, the
// final messages.
namespace telematico {

// The outcome of an export: whether the file was written and whether a writer failed.
struct EsitoEsportazione {
    bool written = false;
    bool errors = false;
    QString path;
    int eroganti = 0;
};

// A failure that the field store has already reported to the user.
struct StoreFailure : std::runtime_error {
    StoreFailure() : std::runtime_error("field store") {}
};

namespace esportazione {

inline const QString kTitoloProgresso = QStringLiteral("Esporta Supporto Telematico");

// "Non è stato selezionato nessun quadro ..." question; true to go on.
bool confirmNoQuadro(base::Ui& ui);
// Creates the folder when missing; false (after the message) when that is impossible.
bool ensureFolder(base::Ui& ui, const QString& folder);
// The overwrite question when the file exists; true to go on.
bool confirmOverwrite(base::Ui& ui, const QString& path);
// "MCU001.017": prefix + agent code as three digits + "." + last three digits of the year.
QString fileName(const QString& prefix, int erogante);
// Reports the outcome: the errors message, or the summary of the export.
void reportOutcome(base::Ui& ui, const EsitoEsportazione& esito);
// The error box of a writer: "RECORD x - Erogante: nnn".
void reportWriterError(base::Ui& ui, const std::exception& error, const QString& letter,
                       int erogante, const QString& module);

} // namespace esportazione

} // namespace telematico
