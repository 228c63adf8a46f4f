#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace gui {

// The payee picker of the CU editors: the agent's payees by name with their fiscal code, a
// search box that narrows the list as one types, Enter or a double click to choose. The
// register editor adds "Nuovo percipiente..." for a payee not yet in the list.
class SceltaPercipiente : public QDialog {
    Q_OBJECT
public:
    struct Percipiente {
        QString codiceFiscale;
        QString nome;
    };

    SceltaPercipiente(const QList<Percipiente>& percipienti, const QString& titolo, bool conNuovo,
                      QWidget* parent = nullptr);

    // The payee chosen (empty when the dialog was cancelled or "Nuovo" was pressed).
    Percipiente scelto() const;
    // True when the clerk asked for a new payee.
    bool nuovoRichiesto() const { return m_nuovo; }

    QLineEdit* ricerca() const { return m_ricerca; }
    QListWidget* elenco() const { return m_elenco; }
    QPushButton* pulsanteNuovo() const { return m_pulsanteNuovo; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void filtra(const QString& testo);

    QList<Percipiente> m_percipienti;
    QLineEdit* m_ricerca;
    QListWidget* m_elenco;
    QPushButton* m_pulsanteNuovo = nullptr;
    bool m_nuovo = false;
};

} // namespace gui
