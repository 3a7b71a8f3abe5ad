/*
 * Runs the cable temperature test on chosen probe resistances and checks the reading shown, the
 * warning, the stored result and the take-over into CableTemperature. ProbeReading reaches the
 * code through Probe() as BridgeValues[0]. The second test carries a taken-over temperature on
 * into the loop resistance page, where it changes the distance drawn.
 */
#include "firmware/bridge/temperature_test.h"

#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"

namespace firmware::testing {
namespace {

class TemperatureTest : public BridgeTest {
 protected:
  // Whether the sign glyph stands right after the "=" of the value.
  static bool SignShown(char sign) {
    // Printing "=" first lets its own width place the sign, so no column has to be fixed for it.
    return Shows([=] {
      TextX = 234;
      TextY = 95;
      LcdPrintf("=%c", sign);
    });
  }
};

constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter, kF1 = kKeyF1, kF3 = kKeyF3;

float ProbeReading = 0.0f;
// Only measurement 1 gets the chosen resistance; other codes keep their values, and the status
// passes through.
int Probe(std::uint8_t code, int status) {
  if (code == 1) BridgeValues[0] = ProbeReading;
  return status;
}

TEST_F(TemperatureTest, ReadingsOutsideTheRangeAreShownButRefused) {
  const struct {
    float ohms;
    std::string shown;  // "" none
    std::string warning;
    bool saved;
  } cases[] = {
      {1385.0f, "100.0\x86" "C   ", "TEMPERATURE IS TOO HIGH,", false},
      {1000.0f, "0.0\x86" "C   ", "", true},
      {900.0f, "26.0\x86" "C   ", "TEMPERATURE IS TOO LOW,", false},
      {1e9f, "", "NO TEMPERATURE PROBE", false},
  };
  for (const auto& c : cases) {
    Restart();
    ProbeReading = c.ohms;
    BridgeMeasurementAnswer = Probe;
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + 2000, {kF3, kF1, kEnter});
    Keys(t + 5000, {kEsc});
    RunCableTemperatureTest();
    if (c.shown.empty()) {
      EXPECT_TRUE(log.Find("=").empty()) << "no value";
    } else {
      EXPECT_FALSE(log.Find(c.shown).empty()) << c.ohms;
    }
    if (!c.warning.empty()) {
      EXPECT_TRUE(Drew(c.warning)) << c.ohms;
    }
    // F1 and Enter are pressed in every case, so an empty directory entry shows that the save was
    // refused.
    EXPECT_EQ(BridgeDirectory[0][0], c.saved ? 45 : 0) << c.ohms;
    EXPECT_DOUBLE_EQ(CableTemperature, c.saved ? 0.0 : 20.0) << "F3 takes over only a valid reading";
    if (c.ohms == 1000.0f) {  // 0.0 degrees C
      EXPECT_FALSE(SignShown('+')) << "no sign at 0.0";
      EXPECT_FALSE(SignShown('-'));
    }
    if (c.ohms == 900.0f) {
      EXPECT_TRUE(SignShown('-'));
    }
  }
  EXPECT_TRUE(Drew("IS CONNECTED"));
}

TEST_F(TemperatureTest, TheTakeOverCorrectsTheNextLoopResistanceDistance) {
  // 961.5 ohms: -10.0 degrees C, taken over with F3 and saved.
  Keys(100, {kStart});
  Keys(2000, {kF3, kF1, kEnter});
  Keys(5000, {kEsc});
  RunCableTemperatureTest();
  EXPECT_NEAR(CableTemperature, -10.0, 1e-4);
  EXPECT_TRUE(Drew("TEMPERATURE HAS BEEN SET TO THE"));
  EXPECT_EQ(StoredBody(0)[bridge_body::kTemperatureTaken], 1);
  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("MEASURED VALUE", 119, 210)) << "the stored page confirms the take-over";

  // The loop of 961.5 ohms at -10 degrees C is 1090 ohms at 20 degrees C.
  log.clear();
  BridgeValues[0] = 961.5f;
  DrawLoopResistanceValues();
  // 1090 ohms x 16.26 m per ohm / 2 wires = 8862 m; without the correction, 961.5 ohms would give
  // 7.817 km.
  EXPECT_TRUE(Drew("=8.862km", 234, 119));
}

TEST_F(TemperatureTest, TheProbeCharacteristicIsLinearBetweenItsTwoPoints) {
  EXPECT_DOUBLE_EQ(ProbeTemperature(1000.0f), 0.0);
  EXPECT_DOUBLE_EQ(ProbeTemperature(1385.0f), 100.0);
  // Halfway between the two points: 192.5 / 3.85 = 50.
  EXPECT_NEAR(ProbeTemperature(1192.5f), 50.0, 1e-9);
}

}  // namespace
}  // namespace firmware::testing
