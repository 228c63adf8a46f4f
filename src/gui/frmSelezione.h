#pragma once

#include "shell/MenuPrincipale.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace base {
class Ui;
}
namespace q770 {
struct OpzioniImportazione770;
}
namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell
namespace telematico {
struct ExportRequest770;
}

namespace gui {

class ElencoSpuntabile;
class SceltaCartella;

// The 770 selection window: the agents and, by the mode it was opened in, the imports of the
// frontispiece, ST, SV and SX (run in that order, each when its box is ticked), or the export
// of the electronic file or the print of the official forms with the ten quadro boxes. The work
// runs off the window thread with the progress window.
class frmSelezione : public QWidget {
    Q_OBJECT
public:
    frmSelezione(shell::Sessione& sessione, base::Ui& ui, shell::ImpostazioniUtente& impostazioni,
                 shell::ModoSelezione modo, QWidget* parent = nullptr);
    ~frmSelezione() override;

    static QString titolo(shell::ModoSelezione modo);

    ElencoSpuntabile* eroganti() const { return m_eroganti; }
    // "BA", "ST", "SV", "SX" in import mode; the ten quadri of the export and the print.
    QCheckBox* quadro(const QString& nome) const;
    QComboBox* tipoFrontespizio() const { return m_tipoBase; }
    SceltaCartella* cartella() const { return m_cartella; }
    QPushButton* pulsanteEsegui() const { return m_esegui; }

    q770::OpzioniImportazione770 opzioniImportazione() const;
    telematico::ExportRequest770 richiestaEsportazione() const;

    void esegui();
    // The collecting PDF of the last print.
    const QString& raccolta() const { return m_raccolta; }

Q_SIGNALS:
    // A print was written: its collecting PDF, for the main window to show.
    void documentoPronto(const QString& percorso);

private:
    QList<int> erogantiScelti() const;

    shell::Sessione& m_sessione;
    base::Ui& m_ui;
    shell::ModoSelezione m_modo;

    ElencoSpuntabile* m_eroganti = nullptr;
    QList<QCheckBox*> m_quadri;
    QComboBox* m_tipoBase = nullptr;
    SceltaCartella* m_cartella = nullptr;
    QPushButton* m_esegui = nullptr;
    QString m_raccolta;
};

} // namespace gui
