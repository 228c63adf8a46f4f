/*
 * Passes a worker thread's dialog calls to the window's Ui on the receiver's thread, and keeps
 * progress under a mutex for the window thread to poll through avanzamento(). The worker waits in
 * each dialog call until it is answered. Progress calls only write the shared Avanzamento and
 * never touch widgets.
 */
#include "gui/UiLavoro.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace gui {

UiLavoro::UiLavoro(base::Ui& finestra, QObject* ricevente, const std::atomic_bool& annullato)
    : m_finestra(finestra), m_ricevente(ricevente), m_annullato(annullato) {}

template <typename F> auto UiLavoro::nelThreadFinestra(F chiamata) {
    // The call runs directly on the receiver's own thread, where a blocking queued call would
    // deadlock. It also runs directly once the receiver is destroyed, since the QPointer then
    // reads null.
    if (!m_ricevente || QThread::currentThread() == m_ricevente->thread())
        return chiamata();
    decltype(chiamata()) risposta{};
    // BlockingQueuedConnection waits until the lambda has run on the receiver's thread, so
    // capturing risposta and the caller's arguments by reference stays valid.
    QMetaObject::invokeMethod(
        m_ricevente, [&] { risposta = chiamata(); }, Qt::BlockingQueuedConnection);
    return risposta;
}

base::Ui::Answer UiLavoro::message(const QString& text, Icon icon, Buttons buttons,
                                   const QString& title) {
    return nelThreadFinestra([&] { return m_finestra.message(text, icon, buttons, title); });
}

QString UiLavoro::chooseFile(const QString& title, const QString& filter) {
    return nelThreadFinestra([&] { return m_finestra.chooseFile(title, filter); });
}

QString UiLavoro::chooseFolder(const QString& title) {
    return nelThreadFinestra([&] { return m_finestra.chooseFolder(title); });
}

void UiLavoro::progressBegin(const QString& title, int steps) {
    QMutexLocker lock(&m_mutex);
    // A new run resets the step and both lines, and marks the progress active.
    m_avanzamento = {title, steps, 0, {}, {}, true};
}

void UiLavoro::progressStep(int step, const QString& line1, const QString& line2) {
    QMutexLocker lock(&m_mutex);
    m_avanzamento.passo = step;
    m_avanzamento.riga1 = line1;
    m_avanzamento.riga2 = line2;
}

void UiLavoro::progressEnd() {
    QMutexLocker lock(&m_mutex);
    m_avanzamento.attivo = false;
}

UiLavoro::Avanzamento UiLavoro::avanzamento() const {
    QMutexLocker lock(&m_mutex);
    return m_avanzamento;
}

} // namespace gui
