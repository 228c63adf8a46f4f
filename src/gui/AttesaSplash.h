#pragma once

#include <QtGlobal>
#include <functional>

class QElapsedTimer;

namespace gui {

// How long the splash stays at least.
constexpr qint64 kDurataSplashMs = 3000;

// Waits until `durataMs` have passed on `trascorsiMs` (a monotonic clock, never the time of
// day, which jumps at midnight and when the clock is set). Meanwhile `attendi` is given the
// remaining time to let window events run.
void attendiSplash(qint64 durataMs, const std::function<qint64()>& trascorsiMs,
                   const std::function<void(qint64)>& attendi);

// The desktop form: `orologio` was started when the splash appeared; events run in an event
// loop meanwhile.
void attendiSplash(const QElapsedTimer& orologio, qint64 durataMs = kDurataSplashMs);

} // namespace gui
