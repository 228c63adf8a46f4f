#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace gui {

class ElencoSpuntabile;

// The employee selection of the CU import: the agent's employees in the order configured for
// the agent (as the import will take them), a search, all and none, the register's restriction
// and what to do with the chosen employees: import their certifications from the payroll,
// create named empty ones, or delete theirs.
class ZefSelDipendenti : public QDialog {
    Q_OBJECT
public:
    enum class Operazione { Importa, CreaVuote, Cancella };

    ZefSelDipendenti(db::Connection& working, base::Ui& ui, int utente, int erogante,
                     const QString& testoErogante, QWidget* parent = nullptr);

    // 5-digit codes, concatenated, in the list's order.
    QString dipendenti() const;
    int restrizione() const; // 1 when restricted to the register's `flst`
    Operazione operazione() const;

    ElencoSpuntabile* elenco() const { return m_elenco; }
    QCheckBox* soloRistretti() const { return m_ristretti; }
    QRadioButton* scelta(Operazione operazione) const;
    QLabel* ordinamento() const { return m_ordinamento; }

private:
    void carica();

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_utente;
    int m_erogante;
    ElencoSpuntabile* m_elenco;
    QCheckBox* m_ristretti;
    QLabel* m_ordinamento;
    QList<QRadioButton*> m_operazioni;
};

} // namespace gui
