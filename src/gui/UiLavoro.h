#pragma once

#include "base/Ui.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <atomic>

namespace gui {

// The Ui port as seen from a worker thread. Messages, questions and file choices go to the
// window thread and wait there for the answer of the window's own Ui (a message box on the
// desktop, a script in the tests); progress is kept here and shown by the window thread when
// it repaints, so that a driver reporting every payee never floods the window; Cancel of the
// progress window reaches the driver through cancelled().
class UiLavoro : public base::Ui {
public:
    // What the progress port last said.
    struct Avanzamento {
        QString titolo;
        int passi = 0;
        int passo = 0;
        QString riga1;
        QString riga2;
        bool attivo = false;
    };

    // `finestra` is asked on the thread of `ricevente`, an object that outlives the work.
    UiLavoro(base::Ui& finestra, QObject* ricevente, const std::atomic_bool& annullato);

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title) override;
    QString chooseFile(const QString& title, const QString& filter) override;
    QString chooseFolder(const QString& title) override;
    void progressBegin(const QString& title, int steps) override;
    void progressStep(int step, const QString& line1, const QString& line2 = {}) override;
    void progressEnd() override;
    bool cancelled() const override { return m_annullato.load(); }

    Avanzamento avanzamento() const;

private:
    template <typename F> auto nelThreadFinestra(F chiamata);

    base::Ui& m_finestra;
    QPointer<QObject> m_ricevente;
    const std::atomic_bool& m_annullato;
    mutable QMutex m_mutex;
    Avanzamento m_avanzamento;
};

} // namespace gui
