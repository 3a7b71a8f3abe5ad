// A countdown of one-second ticks, as the programs' splash windows, error
// banners and transfer banners use it: an armed countdown counts one tick
// per call and fires on the tick that brings its count to its limit,
// disarming itself first; so what it times stays up between limit-1 and
// limit seconds.
#pragma once

#include <cstdint>

namespace common {

struct Countdown {
  uint32_t Armed;
  uint32_t Ticks;

  void Arm() {
    Ticks = 0;
    Armed = 1;
  }
  void Disarm() { Armed = 0; }
  // One tick; true when the countdown fires now.
  bool Tick(uint32_t limit) {
    if (Armed != 1) return false;
    if (++Ticks < limit) return false;
    Armed = 0;
    return true;
  }
};

}  // namespace common
