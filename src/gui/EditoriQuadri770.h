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

class FinestraEditor770;
class z_frmMain;

// Opens the 770 quadro editors of the main window for the current payer, as documents: the
// menu entry's quadro ("BA", "SF", ... "SY") drawn from its layout. An editor already open on
// the same quadro and payer is brought forward.
class EditoriQuadri770 : public QObject {
    Q_OBJECT
public:
    EditoriQuadri770(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui);

    // The editor of `quadro` for the current payer; null when it could not open.
    FinestraEditor770* apri(const QString& quadro);

private:
    z_frmMain& m_finestra;
    shell::Sessione& m_sessione;
    base::Ui& m_ui;
};

} // namespace gui
