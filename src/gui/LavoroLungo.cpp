/*
 * Runs one job at a time in a QThread while the window thread shows the progress window. A 100 ms
 * timer copies the job's latest report into that window. When the thread finishes, concludi runs
 * on the window thread: it stops the timer, frees the thread and the progress window, and emits
 * terminato. esegui and the destructor wait for terminato in a local event loop. Cancelling only
 * sets a flag shared with UiLavoro, which the job reads at its own checks.
 */
#include "gui/LavoroLungo.h"

#include "base/ErrorReport.h"
#include "gui/ContestoLavoro.h"
#include "gui/UiLavoro.h"
#include "gui/ZefFrmAvanzamento.h"

#include <QEventLoop>
#include <QThread>
#include <QWidget>

namespace gui {

namespace {

// How often the progress window shows what the job last reported.
constexpr int kAggiornamentoMs = 100;

} // namespace

LavoroLungo::LavoroLungo(const db::BackendConfig& backend, base::Ui& uiFinestra, QWidget* finestra)
    : m_backend(backend), m_uiFinestra(uiFinestra), m_finestra(finestra) {
    m_aggiorna.setInterval(kAggiornamentoMs);
    connect(&m_aggiorna, &QTimer::timeout, this, &LavoroLungo::mostraAvanzamento);
}

LavoroLungo::~LavoroLungo() {
    if (!m_thread)
        return;
    // The job still uses what was captured: it must end before they go.
    annulla();
    QEventLoop attesa;
    connect(this, &LavoroLungo::terminato, &attesa, &QEventLoop::quit);
    if (m_thread)
        attesa.exec();
}

void LavoroLungo::avvia(const QString& titolo, Lavoro lavoro) {
    // Only one job at a time: avvia must not be called while inCorso() is true.
    Q_ASSERT(!m_thread);
    // Resetting the flag keeps an earlier cancel from stopping the new job.
    m_annullato = false;
    m_ui = std::make_unique<UiLavoro>(m_uiFinestra, this, m_annullato);

    m_avanzamento = new ZefFrmAvanzamento(m_finestra);
    // Closing the progress window does not delete it; concludi hides it and deletes it later.
    m_avanzamento->setAttribute(Qt::WA_DeleteOnClose, false);
    m_avanzamento->setWindowModality(m_finestra ? Qt::WindowModal : Qt::ApplicationModal);
    // The window starts with no steps until the job's first report reaches mostraAvanzamento.
    m_avanzamento->inizia(titolo, 0);
    connect(m_avanzamento, &ZefFrmAvanzamento::annullamento, this, &LavoroLungo::annulla);
    m_avanzamento->show();
    m_aggiorna.start();

    m_thread =
        QThread::create([this, titolo, lavoro = std::move(lavoro)] { lavora(titolo, lavoro); });
    // finished is emitted from the worker thread, so concludi is queued and runs on this object's
    // window thread.
    connect(m_thread, &QThread::finished, this, &LavoroLungo::concludi);
    m_thread->start();
}

void LavoroLungo::esegui(const QString& titolo, Lavoro lavoro) {
    QEventLoop attesa;
    connect(this, &LavoroLungo::terminato, &attesa, &QEventLoop::quit);
    avvia(titolo, std::move(lavoro));
    // The local loop processes window events until concludi emits terminato.
    if (m_thread)
        attesa.exec();
}

void LavoroLungo::lavora(const QString& titolo, const Lavoro& lavoro) {
    // The connections live and die in this thread.
    ContestoLavoro contesto(m_backend, *m_ui);
    try {
        lavoro(contesto);
    } catch (const LavoroInterrotto&) {
    } catch (const base::AppError& error) {
        base::reportError(*m_ui, error, titolo, base::ModuleKind::Form,
                          QStringLiteral("ZefFrmAvanzamento"));
    } catch (const std::exception& error) {
        base::reportError(*m_ui, error, titolo, base::ModuleKind::Form,
                          QStringLiteral("ZefFrmAvanzamento"));
    }
}

ZefFrmAvanzamento* LavoroLungo::avanzamento() const {
    return m_avanzamento;
}

void LavoroLungo::annulla() {
    m_annullato = true;
    if (m_avanzamento)
        m_avanzamento->annulla();
}

void LavoroLungo::mostraAvanzamento() {
    if (!m_avanzamento || !m_ui)
        return;
    const UiLavoro::Avanzamento stato = m_ui->avanzamento();
    // An empty title means the job has not reported progress yet, so the window keeps its starting
    // state.
    if (stato.titolo.isEmpty())
        return;
    // A new title or step count restarts the bar, for instance when the job enters a second phase.
    if (stato.titolo != m_avanzamento->titolo() || stato.passi != m_avanzamento->massimo())
        m_avanzamento->inizia(stato.titolo, stato.passi);
    if (stato.attivo)
        m_avanzamento->passo(stato.passo, stato.riga1, stato.riga2);
    else
        m_avanzamento->fine();
}

void LavoroLungo::concludi() {
    m_aggiorna.stop();
    // finished has already been emitted; wait makes sure the thread has fully stopped before it is
    // deleted.
    m_thread->wait();
    m_thread->deleteLater();
    m_thread = nullptr;
    if (m_avanzamento) {
        m_avanzamento->hide();
        m_avanzamento->deleteLater();
    }
    m_avanzamento = nullptr;
    Q_EMIT terminato();
}

} // namespace gui
