#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gui {

// The progress window of long work: the title of the step, the agent and payee in hand (the
// two lines the work reports), a bar, the elapsed time and Cancel. Its own dialog rather than
// a QProgressDialog, which shows one line only, appears after a delay and may pop up again
// after the work ended.
//
// Cancel (the button, Esc or the title bar's close) does not close the window: it asks the
// work to stop, which then ends at its next check between agents; the window says so and goes
// when the work ends.
class ZefFrmAvanzamento : public QDialog {
    Q_OBJECT
public:
    explicit ZefFrmAvanzamento(QWidget* parent = nullptr);

    // The steps of the base::Ui progress port, shown as they come.
    void inizia(const QString& titolo, int passi);
    void passo(int passo, const QString& riga1, const QString& riga2);
    // The bar goes back to empty; the window stays until the work ends.
    void fine();

    bool annullamentoRichiesto() const { return m_annullato; }

    QString titolo() const;
    QString riga1() const;
    QString riga2() const;
    int valore() const;
    int massimo() const;
    QString tempo() const;
    QPushButton* pulsanteAnnulla() const { return m_annulla; }

public Q_SLOTS:
    // What Cancel does: the request goes to the work, the button says it is on its way.
    void annulla();

Q_SIGNALS:
    void annullamento();

protected:
    void reject() override; // Esc and the close button: Cancel
    void closeEvent(QCloseEvent* event) override;

private:
    void aggiornaTempo();

    QLabel* m_titolo;
    QLabel* m_riga1;
    QLabel* m_riga2;
    QProgressBar* m_barra;
    QLabel* m_tempo;
    QPushButton* m_annulla;
    QElapsedTimer m_orologio;
    QTimer m_secondi;
    bool m_annullato = false;
};

} // namespace gui
