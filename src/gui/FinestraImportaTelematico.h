#pragma once

#include "gui/SceltaFileTelematico.h"
#include "telematico/FileImporter.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace base {
class Ui;
}
namespace shell {
class ImpostazioniUtente;
struct Sessione;
} // namespace shell

namespace gui {

// "Importazione da supporto telematico": the dialog of CUTelematico and ZefTelematico770. The
// source file (chosen with SceltaFileTelematico), one box per quadro of the file's kind, a
// button that ticks or clears them all, and the start, which runs the same import as
// `sostituto file import` (telematico::FileImporter) in a worker thread with the progress
// window, into the user's working database. The dialog stays open after an import.
class FinestraImportaTelematico : public QDialog {
    Q_OBJECT
public:
    FinestraImportaTelematico(telematico::FileKind kind, shell::Sessione& sessione, base::Ui& ui,
                              shell::ImpostazioniUtente& impostazioni, QWidget* parent = nullptr);

    // The dialog of the file chooser (the platform's when not set; replaced by the tests).
    void setDialogo(SceltaFileTelematico::Dialogo dialogo) { m_dialogo = std::move(dialogo); }

    // The quadro boxes as a mask, one bit per box in the order of FileImporter::quadroNames.
    unsigned quadri() const;
    const telematico::ImportOutcome& esito() const { return m_esito; }

    QLineEdit* file() const { return m_file; }
    QList<QCheckBox*> caselle() const { return m_caselle; }
    QPushButton* pulsanteTutti() const { return m_tutti; }
    QPushButton* pulsanteImporta() const { return m_importa; }
    QPushButton* pulsanteChiudi() const { return m_chiudi; }

public Q_SLOTS:
    void cmdPercorso_Click();
    void cmdTutti_Click();
    void cmdImporta_Click();

private:
    void aggiornaTutti();

    telematico::FileKind m_kind;
    shell::Sessione& m_sessione;
    base::Ui& m_ui;
    shell::ImpostazioniUtente& m_impostazioni;
    SceltaFileTelematico::Dialogo m_dialogo;
    QLineEdit* m_file;
    QList<QCheckBox*> m_caselle;
    QPushButton* m_tutti;
    QPushButton* m_importa;
    QPushButton* m_chiudi;
    telematico::ImportOutcome m_esito;
};

// The CU file: frontispiece, CT, employee-income and self-employment certifications.
class CUTelematico : public FinestraImportaTelematico {
    Q_OBJECT
public:
    CUTelematico(shell::Sessione& sessione, base::Ui& ui, shell::ImpostazioniUtente& impostazioni,
                 QWidget* parent = nullptr)
        : FinestraImportaTelematico(telematico::FileKind::CU, sessione, ui, impostazioni, parent) {}
};

// The 770 file: its frontispiece and quadri.
class ZefTelematico770 : public FinestraImportaTelematico {
    Q_OBJECT
public:
    ZefTelematico770(shell::Sessione& sessione, base::Ui& ui,
                     shell::ImpostazioniUtente& impostazioni, QWidget* parent = nullptr)
        : FinestraImportaTelematico(telematico::FileKind::M770, sessione, ui, impostazioni,
                                    parent) {}
};

} // namespace gui
