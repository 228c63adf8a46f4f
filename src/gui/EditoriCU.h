#pragma once

#include <QObject>
#include <QString>

namespace base {
class Ui;
}
namespace shell {
struct Sessione;
}

namespace gui {

class FinestraEditorCU;
class z_frmMain;

// Opens the CU editors of the main window for the current payer, as documents: the
// frontispiece and the CT sheet of the payer at once, the payee editors (register, employee
// and self-employment income) after the payee picker. An editor already open on the same
// payee is brought forward.
class EditoriCU : public QObject {
    Q_OBJECT
public:
    EditoriCU(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui);

    // `quadro` is the menu entry's argument: "B", "CT", "DA", "LD", "AU".
    void apri(const QString& quadro);
    // The editor of `quadro` on one payee, without the picker; null when it could not open.
    FinestraEditorCU* apriSuPercipiente(const QString& quadro, const QString& codiceFiscale,
                                        const QString& nome);

private:
    FinestraEditorCU* crea(const QString& quadro, const QString& codiceFiscale,
                           const QString& nome);
    void scegliPercipiente(const QString& quadro);
    void nuovoPercipiente();

    z_frmMain& m_finestra;
    shell::Sessione& m_sessione;
    base::Ui& m_ui;
};

} // namespace gui
