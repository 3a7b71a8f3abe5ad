/*
 * Checks how long attention texts stand, which rows they erase and when the measuring banner is
 * held back, by comparing the host's clock, the logged texts and the lit pixels around each
 * blocking call.
 */
#include "firmware/bridge/attention_messages.h"

#include "firmware/bridge/measuring_banner.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/key_pending.h"

namespace firmware::testing {
namespace {

using AttentionTest = BridgeTest;

TEST_F(AttentionTest, AWarningEndsOnAKeyThatStaysQueued) {
  const std::uint64_t start = host.NowMs();
  // The key must be scheduled before the call, because ShowAttention returns only after its wait.
  Keys(start + 500, {kKeyF2});
  ShowAttention();
  EXPECT_LT(host.NowMs(), start + 1000) << "the wait ends in its first slices";
  EXPECT_TRUE(Drew("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"));
  EXPECT_EQ(Lit(0, 0, 48, 318, 71), 0) << "the rows erased";
  ASSERT_TRUE(KeyPending());
  EXPECT_EQ(GetKey(), kKeyF2);
}

TEST_F(AttentionTest, AWarningWithoutAKeyStandsThreeSeconds) {
  const std::uint64_t start = host.NowMs();
  ShowAttention();
  EXPECT_GE(host.NowMs(), start + 3000);
  ShowStrapOpen();
  // Nothing erases the prompt on return, unlike the warning before it.
  EXPECT_GT(Lit(0, 0, 60, 318, 71), 0) << "a prompt stays";
}

TEST_F(AttentionTest, NoBannerWhileTheFarEndsAreSwitchedByTheInstrument) {
  FarEndAuto = 1;
  ShowMeasuringBanner(1, 1);
  ShowMeasuringBanner(11, 1);
  EXPECT_FALSE(Drew("MEASURING"));
  FarEndAuto = 0;
  // The same call as under FarEndAuto = 1, so the flag alone accounts for the banner now
  // appearing.
  ShowMeasuringBanner(11, 1);
  EXPECT_TRUE(Drew("MEASURING", 134, 30)) << "the voltage readings' banner stands higher";
  ShowMeasuringBanner(1, 1);
  EXPECT_TRUE(Drew("MEASURING", 134, 48));
  ShowMeasuringBanner(1, 0);
  EXPECT_EQ(Lit(0, 0, 48, 319, 58), 0);
}

TEST_F(AttentionTest, NewValueStoredClearsTheRowsFirstAndStays) {
  PromptJoinFarEnds();
  EXPECT_GT(Lit(0, 0, 48, 318, 58), 0);
  const std::uint64_t start = host.NowMs();
  ShowNewValueStored();
  EXPECT_GE(host.NowMs(), start + 5000);
  // The new text is centred at y 60, below the checked rows, so it cannot light them.
  EXPECT_EQ(Lit(0, 0, 48, 318, 58), 0) << "the prompt's first row is gone";
  EXPECT_TRUE(ShowsText(1238, 160, 60, Align::kCentred));
}

}  // namespace
}  // namespace firmware::testing
