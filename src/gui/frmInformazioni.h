#pragma once

#include <QDialog>

namespace shell {
struct Sessione;
}

namespace gui {

// The about box: the program's version, where its data is (folder or server), the version of
// each database, and the licences of the libraries the program ships with.
class frmInformazioni : public QDialog {
    Q_OBJECT
public:
    explicit frmInformazioni(shell::Sessione& sessione, QWidget* parent = nullptr);

    // The text shown, for the tests and the screenshots.
    QString testo() const { return m_testo; }

private:
    QString m_testo;
};

} // namespace gui
