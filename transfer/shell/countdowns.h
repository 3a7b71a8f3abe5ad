// The four countdowns of the main window's one-second timer: the splash,
// the error banner, the check banner and the wait banner. An armed
// countdown counts one tick per second and fires on the tick that brings
// its count to its limit, disarming itself first; so a banner stays up
// between limit-1 and limit seconds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace transfer {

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

inline constexpr uint32_t kSplashTicks = 3;
inline constexpr uint32_t kBannerTicks = 3;
inline constexpr uint32_t kCheckTicks = 5;
inline constexpr uint32_t kWaitTicks = 10;

extern Countdown SplashCountdown;
extern Countdown BannerCountdown;
extern Countdown CheckCountdown;
extern Countdown WaitCountdown;

// What a one-second tick fires, in the order the tick handles them.
struct CountdownActions {
  void (*SplashEnded)();
  void (*BannerEnded)();
  void (*CheckTimedOut)();
  void (*WaitTimedOut)();
};

// Counts the four countdowns and runs the action of each that fires.
void TickCountdowns(const CountdownActions& actions);

struct LocalTime {
  unsigned Year, Month, Day, Hour, Minute, Second;
};

// The status bar's date "dd.mm.yyyy" and time "hh:mm:ss".
void FormatStatusDate(const LocalTime& t, char* text, size_t size);
void FormatStatusTime(const LocalTime& t, char* text, size_t size);

// All four disarmed.
void InitCountdowns();

}  // namespace transfer
