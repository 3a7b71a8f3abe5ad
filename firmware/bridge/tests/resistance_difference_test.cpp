/*
 * Queued key presses and chosen readings drive the resistance difference test and the short
 * search, and the checks then look at what was drawn, stored and left in BridgeValues. The
 * readings travel from Sum and Difference through Reading() into BridgeValues[0] and [1]. Keys
 * have to be queued on the host clock before a screen function is called, since the next statement
 * runs only once that function has returned.
 */
#include "firmware/bridge/resistance_difference.h"

#include <string>

#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/power_on.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter, kF1 = kKeyF1;
const std::string kO = kOhm;

class ResistanceDifferenceTest : public BridgeTest {
 protected:
  // The sign glyph written over the printer's "=" at (x, y).
  static bool ShowsGlyph(char code, std::int32_t x, std::int32_t y) {
    return Shows([=] {
      TextX = x;
      TextY = static_cast<std::uint8_t>(y);
      PutChar(static_cast<std::uint8_t>(code));
    });
  }
};

float Sum = 0.0f, Difference = 0.0f;
// Replaces the values of measurement 17 only and hands the status back unchanged. Sum and
// Difference are read at the time of the call, so a test sets them before it starts the run.
int Reading(std::uint8_t code, int status) {
  if (code == 17) {
    BridgeValues[0] = Sum;
    BridgeValues[1] = Difference;
  }
  return status;
}

TEST_F(ResistanceDifferenceTest, SixtyAndFortyOhmsGiveThePositionAndThePercentage) {
  Sum = 100.0f;
  Difference = 20.0f;
  BridgeMeasurementAnswer = Reading;
  Keys(100, {kStart});
  Keys(2000, {kF1, kEnter});
  Keys(5000, {kEsc});
  RunResistanceDifference();
  // The wires follow from sum and difference: (100 + 20) / 2 = 60 and (100 - 20) / 2 = 40.
  EXPECT_FLOAT_EQ(BridgeValues[7], 60.0f);
  EXPECT_FLOAT_EQ(BridgeValues[8], 40.0f);
  // The position is the larger wire over the mean, 60 / 50 = 1.200, and the percentage is the
  // difference over the mean, 20 / 50 = 40 %.
  EXPECT_TRUE(Drew("=1.200", 234, 160));
  EXPECT_TRUE(Drew("\x85" "40.0%", 234, 182));
  // Two checks are needed: the logged text still begins with "=", and the plus sign is a separate
  // glyph at the same coordinates.
  EXPECT_TRUE(Drew("=20.00" + kO, 241, 143) && ShowsGlyph('+', 241, 143)) << "+20.00";
  EXPECT_EQ(BridgeDirectory[0][0], 43);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 101);
  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=1.200", 234, 160) && Drew("\x85" "40.0%", 234, 182)) << "the position page again";
  EXPECT_EQ(ResistanceDifferenceMode, 2);
}

TEST_F(ResistanceDifferenceTest, ReadingsThatNoPairOfWiresGivesAreRefused) {
  const struct {
    float sum, difference;
    const char* message;
  } cases[] = {
      {12000.0f, 10.0f, "STRAP OPEN OR LINE TOO LONG"},
      {100.0f, 150.0f, "ATTENTION! CHECK THE CONNECTION!"},
      // A negative difference beyond the sum would make one wire negative too.
      {100.0f, -150.0f, "ATTENTION! CHECK THE CONNECTION!"},
  };
  for (const auto& c : cases) {
    Restart();
    Sum = c.sum;
    Difference = c.difference;
    BridgeMeasurementAnswer = Reading;
    // Key times are counted from the current clock, so that each case gets its own script.
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + 2000, {kF1, kEnter, kEsc});
    RunResistanceDifference();
    EXPECT_TRUE(Drew(c.message)) << c.sum << " " << c.difference;
    EXPECT_EQ(BridgeDirectory[0][0], 0) << c.sum << " " << c.difference;
  }
}

TEST_F(ResistanceDifferenceTest, ASmallerRaShowsTheDifferenceNegative) {
  BridgeValues[0] = 100.0f;
  // The position still uses the larger wire, now Rb, so it stays 60 / 50 while the difference
  // keeps its minus sign.
  BridgeValues[1] = -20.0f;  // Ra 40, Rb 60
  ComputeResistanceDifference();
  EXPECT_FLOAT_EQ(BridgeValues[4], 60.0f / 50.0f);
  EXPECT_FLOAT_EQ(BridgeValues[6], -20.0f);
  BridgeValues[1] = 20.0f;
  BridgeValues[0] = -100.0f;  // a position below 1 shows the difference as a loss
  ComputeResistanceDifference();
  EXPECT_LT(BridgeValues[4], 1.0f);
  EXPECT_FLOAT_EQ(BridgeValues[6], -20.0f);
}

TEST_F(ResistanceDifferenceTest, TheShortSearchBuzzesOnALowResistanceAndEndsOnlyOnStartOrEsc) {
  const struct {
    float ohms;
    std::uint8_t buzzer;
  } cases[] = {{kOpenLine, 0}, {1190.0f, 0}, {1189.0f, 5}, {2.0f, 5}};
  for (const auto& c : cases) {
    Restart();
    SimulatedAbResistance = c.ohms;
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kF1, kEnter, kKeyDown, '5'});
    Keys(t + 2000, {kEsc});
    RunShortSearch();
    // Had F1, Enter, Down or 5 ended the search, it would have returned soon after t + 100.
    EXPECT_GE(host.NowMs(), t + 2000) << "the other keys were ignored";
    EXPECT_EQ(BuzzerByte, c.buzzer) << c.ohms;
    EXPECT_EQ(LedPortImage & 0x05, 0) << "MEAS LED off";
  }
  EXPECT_TRUE(Drew("GIVE A BUZZING SOUND"));
  Restart();
  Keys(host.NowMs() + 100, {kStart});
  RunShortSearch();
  EXPECT_EQ(CurrentKey, kStart);
}

}  // namespace
}  // namespace firmware::testing
