/*
 * Ticks four independent countdowns and runs the callback of each one that fires, skipping
 * callbacks that are null.
 */
#include "transfer/shell/countdowns.h"

namespace transfer {

Countdown SplashCountdown;
Countdown BannerCountdown;
Countdown CheckCountdown;
Countdown WaitCountdown;

namespace {
void Run(void (*action)()) {
  if (action) action();
}
}  // namespace

// Each action runs before the next countdown is ticked, so a change it makes to a later one takes
// effect within this call.
void TickCountdowns(const CountdownActions& actions) {
  if (SplashCountdown.Tick(kSplashTicks)) Run(actions.SplashEnded);
  if (BannerCountdown.Tick(kBannerTicks)) Run(actions.BannerEnded);
  if (CheckCountdown.Tick(kCheckTicks)) Run(actions.CheckTimedOut);
  if (WaitCountdown.Tick(kWaitTicks)) Run(actions.WaitTimedOut);
}

void InitCountdowns() {
  SplashCountdown = Countdown{};
  BannerCountdown = Countdown{};
  CheckCountdown = Countdown{};
  WaitCountdown = Countdown{};
}

}  // namespace transfer
