/*
 * Keeps the splash on screen for a minimum time: the generic form hands attendi the milliseconds
 * left until the clock reaches the duration, rereading the clock after each wait, while the
 * desktop form waits each time in a local event loop that a single-shot timer quits.
 */
#include "gui/AttesaSplash.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace gui {

void attendiSplash(qint64 durataMs, const std::function<qint64()>& trascorsiMs,
                   const std::function<void(qint64)>& attendi) {
    for (qint64 trascorsi = trascorsiMs(); trascorsi < durataMs; trascorsi = trascorsiMs())
        attendi(durataMs - trascorsi);
}

void attendiSplash(const QElapsedTimer& orologio, qint64 durataMs) {
    attendiSplash(
        durataMs, [&orologio] { return orologio.elapsed(); },
        [](qint64 restanti) {
            QEventLoop ciclo;
            QTimer::singleShot(std::chrono::milliseconds(restanti), &ciclo, &QEventLoop::quit);
            ciclo.exec();
        });
}

} // namespace gui
