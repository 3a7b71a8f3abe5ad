// The four countdowns of the main window's one-second timer: the splash,
// the error banner, the check banner and the wait banner.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/countdown.h"
#include "common/status_clock.h"

namespace transfer {

using common::Countdown;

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

using common::FormatStatusDate;
using common::FormatStatusTime;
using common::LocalTime;

// All four disarmed.
void InitCountdowns();

}  // namespace transfer
