#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace shell {
class ImpostazioniUtente;
}

namespace gui {

// The file chooser of the electronic-file windows: "Selezionare un file", starting in the
// folder of the setting "Percorsi/Telematico770" (shared by the CU and the 770 windows), which
// then remembers the folder of the chosen file.
class SceltaFileTelematico {
public:
    enum Tipo { CU, M770, Tutti };
    // The dialog: parent, title, starting folder, filter → the chosen path or empty.
    using Dialogo =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    static inline const QString kChiave = QStringLiteral("Telematico770");
    static inline const QString kTitolo = QStringLiteral("Selezionare un file");

    // "File telematici (MCU*.017)" for the CU, "(M*.017)" otherwise, then the text files.
    static QString filtro(Tipo tipo);

    // Empty when the user cancelled. Without `dialogo`, the platform's file dialog.
    static QString scegli(shell::ImpostazioniUtente& impostazioni, Tipo tipo, QWidget* parent,
                          const Dialogo& dialogo = {});
};

} // namespace gui
