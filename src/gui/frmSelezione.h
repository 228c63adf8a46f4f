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
struct Richiesta770;
}

namespace gui {

class ElencoSpuntabile;
class SceltaCartella;

// The 770 selection window: the agents and, by the mode it was opened in, the imports of the
// frontispiece, ST, SV and SX (run in that order, each when its box is ticked), the export of
// the electronic file with its ten quadro boxes, or the prints. The work runs off the window
// thread with the progress window.
class frmSelezione : public QWidget {
    Q_OBJECT
public:
    frmSelezione(shell::Sessione& sessione, base::Ui& ui, shell::ImpostazioniUtente& impostazioni,
                 shell::ModoSelezione modo, QWidget* parent = nullptr);
    ~frmSelezione() override;

    static QString titolo(shell::ModoSelezione modo);

    ElencoSpuntabile* eroganti() const { return m_eroganti; }
    // "BA", "ST", "SV", "SX" in import mode; the ten quadri of the export.
    QCheckBox* quadro(const QString& nome) const;
    QComboBox* tipoFrontespizio() const { return m_tipoBase; }
    SceltaCartella* cartella() const { return m_cartella; }
    QPushButton* pulsanteEsegui() const { return m_esegui; }

    q770::OpzioniImportazione770 opzioniImportazione() const;
    telematico::Richiesta770 richiestaEsportazione() const;

    void esegui();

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
};

} // namespace gui
