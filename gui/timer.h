// A window timer: fires OnTimer on the GUI thread every Interval ms while
// Enabled, also inside modal runs. Setting Interval or Enabled restarts the
// count, as the class library does.
#pragma once

#include "gui/types.h"

#include <cstdint>

namespace gui {

class Timer : public Component {
 public:
  explicit Timer(unsigned intervalMs = 1000, bool enabled = true);
  ~Timer() override;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  NotifyEvent OnTimer;

 private:
  friend class TimerScheduler;
  void Restart();
  unsigned interval_;
  bool enabled_;
  int64_t due_ = 0;
  uint64_t order_ = 0;  // keeps timers due at the same moment in start order
};

}  // namespace gui
