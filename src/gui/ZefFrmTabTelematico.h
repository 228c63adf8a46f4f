#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;

namespace base {
class Ui;
}
namespace shell {
class ImpostazioniUtente;
}

namespace gui {

class ModelloTabTelematico;
class TabellaTelematico;

// "Visualizzatore File Telematico ": the rows of a CU or 770 electronic file in a grid of five
// columns, read from the file as the grid scrolls (a file of hundreds of megabytes opens in
// the time of one reading pass and takes a few megabytes). On top, the outcome of the file's
// check; a search by field code; the official layout document of a record type, from the
// vendor's site of the setting "Settings/SitoDocumenti".
//
// The main window opens it with apriVisualizzatore (file chosen by the user) or builds it and
// calls Init(path) itself, then shows it (an MDI child or a window of its own).
class ZefFrmTabTelematico : public QWidget {
    Q_OBJECT
public:
    ZefFrmTabTelematico(base::Ui& ui, const shell::ImpostazioniUtente& impostazioni,
                        QWidget* parent = nullptr);
    ~ZefFrmTabTelematico() override;

    // Checks and reads the file in a worker thread with the progress window; false when the
    // check refuses it (the user was told why) or the reading was cancelled.
    bool Init(const QString& pathName);

    // Lets the user choose a file ("Selezionare un file", starting in "Percorsi/Telematico770")
    // and shows it in a new viewer; null when none was chosen or the file was refused.
    static ZefFrmTabTelematico* apriVisualizzatore(base::Ui& ui,
                                                   shell::ImpostazioniUtente& impostazioni,
                                                   QWidget* parent = nullptr);

    // Opens an address with the platform's handler (replaced by the tests).
    void setApriIndirizzo(std::function<bool(const QUrl&)> apri) {
        m_apriIndirizzo = std::move(apri);
    }

    ModelloTabTelematico* modello() const { return m_modello; }
    TabellaTelematico* tabella() const { return m_tabella; }
    QLabel* esito() const { return m_esito; }
    QLineEdit* campoRicerca() const { return m_ricerca; }
    QPushButton* pulsanteCerca() const { return m_cerca; }
    QComboBox* tipiRecord() const { return m_tipi; }
    QPushButton* pulsanteSpecifiche() const { return m_specifiche; }

public Q_SLOTS:
    void cmdCerca_Click();
    void cmdSpec_Click();

private:
    void seguiRecord();

    base::Ui& m_ui;
    const shell::ImpostazioniUtente& m_impostazioni;
    ModelloTabTelematico* m_modello;
    QLabel* m_esito;
    QLineEdit* m_ricerca;
    QPushButton* m_cerca;
    TabellaTelematico* m_tabella;
    QComboBox* m_tipi;
    QPushButton* m_specifiche;
    QPushButton* m_chiudi;
    QString m_tipo770;
    std::function<bool(const QUrl&)> m_apriIndirizzo;
};

} // namespace gui
