/*
 * Drives the countdowns by calling TickCountdowns directly, so no real time passes. Each action
 * adds its name to a shared list, from which the tests read what fired and on which tick.
 */
#include "transfer/shell/countdowns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace transfer {
namespace {

// At namespace scope, because the actions are lambdas without captures.
std::vector<std::string> fired;

const CountdownActions kActions{
    [] { fired.push_back("splash"); },
    [] { fired.push_back("banner"); },
    [] { fired.push_back("check"); },
    [] { fired.push_back("wait"); },
};

TEST(Countdowns, EachFiresOnceOnItsLimitInTickOrder) {
  InitCountdowns();
  fired.clear();
  // Armed in reverse order, so that splash before banner in the third tick proves the order comes
  // from TickCountdowns and not from arming.
  WaitCountdown.Arm();
  CheckCountdown.Arm();
  BannerCountdown.Arm();
  SplashCountdown.Arm();
  std::vector<std::vector<std::string>> perTick;
  for (int tick = 1; tick <= 11; ++tick) {
    fired.clear();
    TickCountdowns(kActions);
    perTick.push_back(fired);
  }
  // Index 2 is the third tick, so the limits are 3 for splash and banner, 5 for check and 10 for
  // wait.
  EXPECT_EQ(perTick[2], (std::vector<std::string>{"splash", "banner"}));
  EXPECT_EQ(perTick[4], std::vector<std::string>{"check"});
  EXPECT_EQ(perTick[9], std::vector<std::string>{"wait"});
  for (int i : {0, 1, 3, 5, 6, 7, 8, 10}) EXPECT_TRUE(perTick[i].empty()) << i;
}

TEST(Countdowns, RearmingRestartsAndDisarmingStops) {
  InitCountdowns();
  fired.clear();
  BannerCountdown.Arm();
  TickCountdowns(kActions);
  TickCountdowns(kActions);
  BannerCountdown.Arm();  // a second banner message restarts the count
  TickCountdowns(kActions);
  TickCountdowns(kActions);
  // Four ticks have passed, but only two since the second Arm; without the restart the banner
  // would have fired on the third.
  EXPECT_TRUE(fired.empty());
  TickCountdowns(kActions);
  EXPECT_EQ(fired, std::vector<std::string>{"banner"});
  fired.clear();
  WaitCountdown.Arm();
  WaitCountdown.Disarm();
  // Twenty ticks go well past the wait limit of 10.
  for (int i = 0; i < 20; ++i) TickCountdowns(kActions);
  EXPECT_TRUE(fired.empty());
}

TEST(Countdowns, StatusDateAndTime) {
  char text[16];
  FormatStatusDate({2024, 3, 7, 9, 5, 2}, text, sizeof text);
  EXPECT_STREQ(text, "07.03.2024");
  FormatStatusTime({2024, 3, 7, 9, 5, 2}, text, sizeof text);
  EXPECT_STREQ(text, "09:05:02");
}

}  // namespace
}  // namespace transfer
