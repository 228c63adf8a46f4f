#pragma once

#include "cu/cls_CUD_2.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace gui {

class ElencoSpuntabile;

// The self-employed payee selection of the CU import: the agent's payees with fees, by code
// or by name, a search, all and none, the code of the sums not subject to withholding and the
// names-only run.
class ZefSelPercLA1 : public QDialog {
    Q_OBJECT
public:
    ZefSelPercLA1(db::Connection& working, base::Ui& ui, int erogante, const QString& testoErogante,
                  QWidget* parent = nullptr);

    // What the self-employment import runs for the agent.
    cu::cls_CUD_2::OpzioniLA opzioni() const;

    ElencoSpuntabile* elenco() const { return m_elenco; }
    QRadioButton* perNome() const { return m_perNome; }
    QLineEdit* codiceNonSoggette() const { return m_nonSoggette; }
    QCheckBox* soloNomi() const { return m_soloNomi; }

private:
    void carica();

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_erogante;
    ElencoSpuntabile* m_elenco;
    QRadioButton* m_perCodice;
    QRadioButton* m_perNome;
    QLineEdit* m_nonSoggette;
    QCheckBox* m_soloNomi;
};

} // namespace gui
