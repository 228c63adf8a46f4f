#pragma once

#include "shell/MenuPrincipale.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace base {
class Ui;
}
namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell

namespace gui {

class ElencoSpuntabile;
class SceltaCartella;

// The CU selection window: the agents, the payees of each kind of certification of the chosen
// agents, and, by the mode it was opened in, the export of the electronic file (quadri, amount
// options, destination folder) or the print of the payees' copies. The work runs off the
// window thread with the progress window.
class CUSelezione : public QWidget {
    Q_OBJECT
public:
    CUSelezione(shell::Sessione& sessione, base::Ui& ui, shell::ImpostazioniUtente& impostazioni,
                shell::ModoSelezione modo, bool sintetico, QWidget* parent = nullptr);
    ~CUSelezione() override;

    static QString titolo(shell::ModoSelezione modo, bool sintetico);

    ElencoSpuntabile* eroganti() const { return m_eroganti; }
    ElencoSpuntabile* percipientiLD() const { return m_percipientiLD; }
    ElencoSpuntabile* percipientiAU() const { return m_percipientiAU; }
    QCheckBox* quadro(const QString& nome) const; // "B", "CT", "LD", "AU"
    QRadioButton* importiTroncati() const { return m_troncati; }
    QRadioButton* separatore(telematico::AmountOptions::Separatore s) const;
    SceltaCartella* cartella() const { return m_cartella; }
    QPushButton* pulsanteEsegui() const { return m_esegui; }

    // The export the window would run with its present choices.
    telematico::ExportRequestCU richiesta() const;

    // Runs the window's work (the button).
    void esegui();
    // The outcome of the last export.
    const telematico::ExportOutcome& esito() const { return m_esito; }

Q_SIGNALS:
    // A print was written: its collecting PDF, for the main window to show.
    void documentoPronto(const QString& percorso);

private:
    void aggiornaPercipienti();
    void esporta();
    void stampa();
    void importa();
    QStringList sceltiDi(const ElencoSpuntabile& elenco) const;

    shell::Sessione& m_sessione;
    base::Ui& m_ui;
    shell::ImpostazioniUtente& m_impostazioni;
    shell::ModoSelezione m_modo;
    bool m_sintetico;

    ElencoSpuntabile* m_eroganti = nullptr;
    ElencoSpuntabile* m_percipientiLD = nullptr;
    ElencoSpuntabile* m_percipientiAU = nullptr;
    QList<QCheckBox*> m_quadri;
    QRadioButton* m_troncati = nullptr;
    QRadioButton* m_nonTroncati = nullptr;
    QList<QRadioButton*> m_separatori;
    SceltaCartella* m_cartella = nullptr;
    QPushButton* m_esegui = nullptr;
    telematico::ExportOutcome m_esito;
};

} // namespace gui
