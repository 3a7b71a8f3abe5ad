/*
 * Runs timers and the local time on one millisecond clock that is either real or virtual. Timers
 * sit in a shared list with a due time and a start order, and EarliestDue picks the next one for
 * both modes. In real mode a single QTimer wakes the program for the nearest due time, FireRealDue
 * runs what is due, and Rearm sets the next wake-up. In virtual mode that QTimer is stopped and
 * Advance does the firing.
 */
#include "gui/clock.h"

#include "gui/application.h"
#include "gui/qt_bridge.h"
#include "gui/timer.h"
#include "gui/timer_scheduler.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace gui {

namespace {

bool virtualMode = false;
int64_t virtualNow = 0;
time_t virtualStart = 0;
const auto realStart = std::chrono::steady_clock::now();

std::vector<Timer*>& Timers() {
  static std::vector<Timer*> timers;
  return timers;
}
uint64_t nextOrder = 0;
QPointer<QTimer> wake;

// The enabled timer due first (ties: the one started first), or null.
Timer* EarliestDue(int64_t limit) {
  Timer* best = nullptr;
  for (Timer* t : Timers()) {
    // An interval of 0 would be due again at the same moment and keep the firing loops from
    // ending.
    if (!t->Enabled() || t->Interval() == 0) continue;
    if (TimerScheduler::Due(*t) > limit) continue;
    if (!best || TimerScheduler::Due(*t) < TimerScheduler::Due(*best) ||
        (TimerScheduler::Due(*t) == TimerScheduler::Due(*best) && TimerScheduler::Order(*t) < TimerScheduler::Order(*best))) {
      best = t;
    }
  }
  return best;
}

void Fire(Timer* t) { detail::Fire(t->OnTimer, t); }

void FireRealDue() {
  for (;;) {
    const int64_t now = Clock::NowMs();
    Timer* t = EarliestDue(now);
    if (!t) break;
    // A loop that was held up does not catch up on missed ticks.
    TimerScheduler::SetDue(*t, now + t->Interval());
    // The loop does not use t after this call and searches the list afresh, so a handler may start
    // or stop timers.
    Fire(t);
  }
  TimerScheduler::Rearm();
}

}  // namespace

void TimerScheduler::Add(Timer* t) { Timers().push_back(t); }

void TimerScheduler::Remove(Timer* t) {
  auto& v = Timers();
  v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

void TimerScheduler::Start(Timer& t) {
  t.due_ = Clock::NowMs() + t.interval_;
  // A restarted timer goes behind others due at the same moment.
  t.order_ = nextOrder++;
  Rearm();
}

void TimerScheduler::Rearm() {
  if (virtualMode || !QCoreApplication::instance()) {
    if (wake) wake->stop();
    return;
  }
  if (!wake) {
    wake = new QTimer(QCoreApplication::instance());
    wake->setSingleShot(true);
    wake->setTimerType(Qt::PreciseTimer);
    QObject::connect(wake, &QTimer::timeout, [] { FireRealDue(); });
  }
  Timer* next = EarliestDue(INT64_MAX);
  if (!next) {
    wake->stop();
    return;
  }
  // An overdue timer gives a wait of 0. A wait beyond INT32_MAX is cut short; the early wake-up
  // then finds nothing due and arms again.
  wake->start(static_cast<int>(std::clamp<int64_t>(next->due_ - Clock::NowMs(), 0, INT32_MAX)));
}

void Clock::UseVirtual(const DateTime& start) {
  virtualMode = true;
  virtualNow = 0;
  std::tm tm{};
  tm.tm_year = start.Year - 1900;
  tm.tm_mon = start.Month - 1;
  tm.tm_mday = start.Day;
  tm.tm_hour = start.Hour;
  tm.tm_min = start.Minute;
  tm.tm_sec = start.Second;
  // A negative value lets mktime work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  virtualStart = std::mktime(&tm);
  // The mode and the time are switched first, because Start counts the due time from NowMs().
  for (Timer* t : Timers()) TimerScheduler::Start(*t);
  TimerScheduler::Rearm();
}

void Clock::UseReal() {
  virtualMode = false;
  for (Timer* t : Timers()) TimerScheduler::Start(*t);
  TimerScheduler::Rearm();
}

bool Clock::IsVirtual() { return virtualMode; }

int64_t Clock::NowMs() {
  if (virtualMode) return virtualNow;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - realStart).count();
}

void Clock::Advance(int64_t ms) {
  if (!virtualMode || ms < 0) return;
  const int64_t target = virtualNow + ms;
  while (Timer* t = EarliestDue(target)) {
    virtualNow = std::max(virtualNow, TimerScheduler::Due(*t));
    // Counting from the old due time keeps the rhythm: a timer of 10 ms started at 0 fires at 10
    // and 20 during Advance(25), and is next due at 30.
    TimerScheduler::SetDue(*t, TimerScheduler::Due(*t) + t->Interval());
    Fire(t);
    if (Application* app = Application::Instance()) app->ProcessMessages();
  }
  // A handler may itself have called Advance and gone past target, and time must not run back.
  virtualNow = std::max(virtualNow, target);
}

DateTime Clock::LocalNow() {
  time_t seconds;
  int millis;
  if (virtualMode) {
    seconds = virtualStart + static_cast<time_t>(virtualNow / 1000);
    millis = static_cast<int>(virtualNow % 1000);
  } else {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    seconds = static_cast<time_t>(ms / 1000);
    millis = static_cast<int>(ms % 1000);
  }
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis};
}

}  // namespace gui
