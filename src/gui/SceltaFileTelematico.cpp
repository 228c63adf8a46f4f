/*
 * Builds the open-dialog filter from the year in store::kAnno. It runs the dialog in the folder
 * saved under Percorsi/Telematico770 and then saves the chosen file's folder back. A dialog
 * function can be passed in place of QFileDialog.
 */
#include "gui/SceltaFileTelematico.h"

#include "shell/ImpostazioniUtente.h"
#include "store/FieldRow.h"

#include <QFileDialog>
#include <QFileInfo>

namespace gui {

QString SceltaFileTelematico::filtro(Tipo tipo) {
    // The files are named after the last three digits of the year.
    const QString estensione = QStringLiteral(".") + QString::number(store::kAnno).right(3);
    // A CU file is an "M" file too.
    const QString maschera = tipo == CU ? QStringLiteral("MCU*") : QStringLiteral("M*");
    // For example, a year of 2017 gives ".017", so CU gets "File telematici (MCU*.017);;File di
    // testo (*.txt)"; M770 and Tutti both use "M*".
    return QStringLiteral("File telematici (") + maschera + estensione +
           QStringLiteral(");;File di testo (*.txt)");
}

QString SceltaFileTelematico::scegli(shell::ImpostazioniUtente& impostazioni, Tipo tipo,
                                     QWidget* parent, const Dialogo& dialogo) {
    const QString cartella = impostazioni.leggi(shell::ImpostazioniUtente::kPercorsi, kChiave);
    const QString scelto =
        dialogo ? dialogo(parent, kTitolo, cartella, filtro(tipo))
                : QFileDialog::getOpenFileName(parent, kTitolo, cartella, filtro(tipo));
    // Only an actual choice updates the setting; cancelling keeps the previous folder.
    if (!scelto.isEmpty())
        impostazioni.scrivi(shell::ImpostazioniUtente::kPercorsi, kChiave,
                            QFileInfo(scelto).absolutePath());
    return scelto;
}

} // namespace gui
