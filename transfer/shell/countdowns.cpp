#include "transfer/shell/countdowns.h"

#include "common/bounded_text.h"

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

void TickCountdowns(const CountdownActions& actions) {
  if (SplashCountdown.Tick(kSplashTicks)) Run(actions.SplashEnded);
  if (BannerCountdown.Tick(kBannerTicks)) Run(actions.BannerEnded);
  if (CheckCountdown.Tick(kCheckTicks)) Run(actions.CheckTimedOut);
  if (WaitCountdown.Tick(kWaitTicks)) Run(actions.WaitTimedOut);
}

void FormatStatusDate(const LocalTime& t, char* text, size_t size) {
  common::FormatText(text, size, "%2.2u.%2.2u.%4.4u", t.Day, t.Month, t.Year);
}

void FormatStatusTime(const LocalTime& t, char* text, size_t size) {
  common::FormatText(text, size, "%2.2u:%2.2u:%2.2u", t.Hour, t.Minute, t.Second);
}

void InitCountdowns() {
  SplashCountdown = Countdown{};
  BannerCountdown = Countdown{};
  CheckCountdown = Countdown{};
  WaitCountdown = Countdown{};
}

}  // namespace transfer
