/*
 * Keeps a timer listed with the scheduler from construction to destruction, restarting its count
 * there after either setter.
 */
#include "gui/timer.h"

#include "gui/timer_scheduler.h"

namespace gui {

Timer::Timer(unsigned intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {
  TimerScheduler::Add(this);
  Restart();
}

Timer::~Timer() {
  TimerScheduler::Remove(this);
  // Comes after the removal, so the next wake-up is chosen without this timer.
  TimerScheduler::Rearm();
}

void Timer::SetInterval(unsigned ms) {
  interval_ = ms;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void Timer::Restart() { TimerScheduler::Start(*this); }

}  // namespace gui
