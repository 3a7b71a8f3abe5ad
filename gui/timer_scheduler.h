// Inside the layer only: the list of timers on the program's clock.
#pragma once

#include "gui/timer.h"

#include <cstdint>

namespace gui {

class TimerScheduler {
 public:
  static void Add(Timer* t);
  static void Remove(Timer* t);
  // Counts the interval from now.
  static void Start(Timer& t);
  // Real clock: wakes the loop when the next timer is due.
  static void Rearm();
  static int64_t Due(const Timer& t) { return t.due_; }
  static uint64_t Order(const Timer& t) { return t.order_; }
  static void SetDue(Timer& t, int64_t due) { t.due_ = due; }
};

}  // namespace gui
