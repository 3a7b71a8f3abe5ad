// The state of one library call that its group screen and its
// multi-section screen share, and how they hand over to each other.
#pragma once

#include <cstdint>

namespace firmware::cable_screen {

struct Browser {
  std::int8_t group;       // 0-7, or 100 the multi-section cable
  int index;               // the barred row
  std::int8_t insulation;  // the standard group the standard view shows
  bool localAvailable;     // group 5 holds a cable
  std::uint8_t mode;       // 0 browse, 1 resistance, 2 velocity
  std::uint8_t noMulti;
  std::uint8_t store;
  float measuredVelocity;
  float measuredR;

  bool MultiAllowed() const { return mode == 0 || (mode == 1 && noMulti == 0); }
  void Next();
  void Previous();
};

// How a screen of the library ended: the user left it (Enter, Esc or the
// power key), or the browser shows another group.
enum class ScreenEnd { kLeave, kSwitch };

ScreenEnd RunGroupScreen(Browser& browser);
ScreenEnd RunMultiSectionScreen(Browser& browser);

}  // namespace firmware::cable_screen
