/*
 * Drives the two calibration screens with keys queued in advance and judges them by the texts in
 * the drawing log, the lead resistances left behind and the number of measurements made. A hook
 * can replace what a simulated measurement returns, while the host's LED events tell how often one
 * was started. The screens run to their end inside one call, so the keys that end them have to be
 * queued before it.
 */
#include "firmware/bridge/bridge_self_calibration.h"

#include <string>

#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"

namespace firmware::testing {
namespace {

using BridgeSelfCalibrationTest = BridgeTest;

constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter;
const std::string kO = kOhm;

// MEAS LED switch-ons from atMs on.
int MeasurementsFrom(const headless::HeadlessHost& host, std::uint64_t atMs) {
  int n = 0;
  for (const auto& e : host.ledEvents())
    if (e.on && e.atMs >= atMs) ++n;
  return n;
}

TEST_F(BridgeSelfCalibrationTest, LeadsBelowATenthOfAnOhmShowAsUnderOneHundredMilliohms) {
  // The values lie below, on and above the 0.1 ohm limit: 0.05 is shown as a bound, 0.1 already as
  // a number. The third lead comes from BridgeValues[3], not [2].
  BridgeMeasurementAnswer = [](std::uint8_t, int status) {
    BridgeValues[0] = 0.05f;
    BridgeValues[1] = 0.1f;
    BridgeValues[3] = 1.234f;
    return status;
  };
  Keys(100, {kStart});
  Keys(5000, {kKeyF1, kEnter, kEsc});
  BridgeTestLeadCalibration();
  EXPECT_TRUE(Drew("CALIBRATION COMPLETED"));
  EXPECT_TRUE(Drew("<100m" + kO, 229, 95));
  EXPECT_TRUE(Drew("=100.0m" + kO, 229, 107));
  EXPECT_TRUE(Drew("=1.234" + kO, 229, 119));
  EXPECT_DOUBLE_EQ(TestLeadResistances[2], 1.234f);
  EXPECT_EQ(BridgeDirectory[0][0], 0) << "never saved";
}

TEST_F(BridgeSelfCalibrationTest, AnAbortedLeadMeasurementKeepsThePreviousLeadsAndAsksAgain) {
  TestLeadResistances[0] = 0.2;
  TestLeadResistances[1] = 0.3;
  TestLeadResistances[2] = 0.4;
  // Answering 2 instead of passing the status on makes the measurement count as broken off.
  BridgeMeasurementAnswer = [](std::uint8_t, int) { return 2; };
  Keys(100, {kStart});
  Keys(5000, {kEsc});
  BridgeTestLeadCalibration();
  EXPECT_TRUE(Drew("CALIBRATION NOT COMPLETED!"));
  EXPECT_EQ(log.Find("JOIN THE FAR ENDINGS OF").size(), 2u) << "the prompt again";
  EXPECT_DOUBLE_EQ(TestLeadResistances[0], 0.2);
  EXPECT_DOUBLE_EQ(TestLeadResistances[2], 0.4);
}

TEST_F(BridgeSelfCalibrationTest, EscAtTheSelfCalibrationPromptMeasuresNothing) {
  // Enter at the prompt must not act as Start, so the LED stays dark until Esc leaves.
  Keys(100, {kEnter, kEsc});
  BridgeSelfCalibration();
  EXPECT_TRUE(Drew("DISCONNECT ALL TEST LEADS AND"));
  EXPECT_EQ(MeasurementsFrom(host, 0), 0);

  HiRes = 0;
  Keys(host.NowMs() + 100, {kStart});
  BridgeSelfCalibration();
  // Counting from time 0 takes in the first run too, which added nothing.
  EXPECT_EQ(MeasurementsFrom(host, 0), 1) << "one calibration without HiRes";
}

// The labels are service texts: English in every language.
TEST_F(BridgeSelfCalibrationTest, WithHiResTheSelfCalibrationStepsThroughItsSixScreens) {
  HiRes = 1;
  for (const std::uint8_t language : {0, 1, 2}) {
    FirmwareLanguage = language;
    log.clear();
    // Start; Start repeats the first screen; then Enter through the six,
    // the other keys ignored.
    const std::uint64_t t = host.NowMs();
    // Six Enters follow the two Starts, one per screen: the first at t + 2000, five more from t +
    // 3000 to t + 7000.
    Keys(t + 100, {kStart});
    Keys(t + 1000, {kStart});
    Keys(t + 2000, {kKeyF1, kEnter});
    for (std::uint64_t at = t + 3000; at <= t + 7000; at += 1000) Keys(at, {kEnter});
    BridgeSelfCalibration();
    const char* labels[] = {"CAL. RANGE OFFSET:", "CAL. OFFSET /100V:", "CAL. U1HG:", "CAL. U1LG:",
                            "CAL. CHOP:",         "CAL. CAP:"};
    for (const char* label : labels) EXPECT_TRUE(Drew(label, 10, 143)) << int(language) << " " << label;
    EXPECT_EQ(log.Find("CAL. RANGE OFFSET:").size(), 2u) << "Start repeated the screen";
    EXPECT_EQ(MeasurementsFrom(host, t), 6) << "codes 15 (twice), 12, 14, 13, 16; none for the capacitance";
    EXPECT_TRUE(Drew("M4=0.000mV", 160, 191));
    EXPECT_GE(host.NowMs(), t + 7000);
  }
  FirmwareLanguage = 0;
}

}  // namespace
}  // namespace firmware::testing
