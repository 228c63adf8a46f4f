#pragma once

#include "db/BackendConfig.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QWidget;

namespace base {
class Ui;
}

namespace gui {

class ContestoLavoro;
class UiLavoro;
class ZefFrmAvanzamento;

// Long work off the window thread: imports, exports, checks and prints of many agents.
//
//   LavoroLungo lavoro(sessione.backend, ui, this);        // ui: the window's Ui (QtUi)
//   lavoro.esegui(QStringLiteral("Importazione"), [=](ContestoLavoro& c) {
//       db::Connection& working = c.connessione(databaseLavoro);
//       db::Connection& general = c.connessione(db::names::Generale);
//       q770::Importazione770(working, general, c.ui(), idUtente).importa(eroganti, opzioni);
//   });
//
// The job runs in a worker thread and reaches the user only through c.ui(): its messages and
// questions ("Si desidera ...") are asked on the window thread by the window's Ui and the
// worker waits for the answer; its progress (progressBegin/Step/End) is shown in the progress
// window ZefFrmAvanzamento, which opens at once and closes when the job ends. Cancel sets
// c.ui().cancelled() (also c.annullato()): the drivers over many agents stop at their next
// check between agents, the agent in hand taken back by its own transaction, and say what was
// done. The job opens its own connections through c.connessione(): they are opened, used and
// closed in the worker thread. An exception that leaves the job is shown as the standard error
// report naming the job's title.
//
// esegui() returns when the job has ended, running the window's events meanwhile (the windows
// repaint; the progress window is modal to `finestra`). avvia() returns at once and emits
// terminato() at the end. Captured values must outlive the job: the LavoroLungo's destructor
// cancels a running job and waits for it.
class LavoroLungo : public QObject {
    Q_OBJECT
public:
    using Lavoro = std::function<void(ContestoLavoro&)>;

    LavoroLungo(const db::BackendConfig& backend, base::Ui& uiFinestra,
                QWidget* finestra = nullptr);
    ~LavoroLungo() override;

    void avvia(const QString& titolo, Lavoro lavoro);
    void esegui(const QString& titolo, Lavoro lavoro);

    bool inCorso() const { return m_thread != nullptr; }
    // Cancel, as the progress window's button does.
    void annulla();
    bool annullato() const { return m_annullato.load(); }

    // The progress window of the running job (null when none runs), and what refreshes it
    // with the job's last report (a timer does it while the job runs).
    ZefFrmAvanzamento* avanzamento() const;
    void mostraAvanzamento();

Q_SIGNALS:
    void terminato();

private:
    void lavora(const QString& titolo, const Lavoro& lavoro);
    void concludi();

    db::BackendConfig m_backend;
    base::Ui& m_uiFinestra;
    QPointer<QWidget> m_finestra;
    std::atomic_bool m_annullato{false};
    std::unique_ptr<UiLavoro> m_ui;
    QThread* m_thread = nullptr;
    QPointer<ZefFrmAvanzamento> m_avanzamento;
    QTimer m_aggiorna;
};

} // namespace gui
