/*
 * Runs the capacitance tests of the bridge from the Start key to the stored result and compares
 * the drawn values with the formulas that combine the readings. Keys are timed so that they fall
 * into a certain measurement or after it, which makes the times part of the test. A completed test
 * is saved with F1 and Enter and lands in directory slot 0, from where it can be shown again. The
 * entry page and the unbalance computation are also called directly, without a measurement.
 */
#include "firmware/bridge/capacitance_tests.h"

#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"

namespace firmware::testing {
namespace {

using CapacitanceTest = BridgeTest;

constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter, kF1 = kKeyF1, kF2 = kKeyF2,
                       kF3 = kKeyF3, kF4 = kKeyF4, kPoint = kKeyMinus;

// The hook cannot capture anything, so the count is global and must be set to 0 before a run.
int Completed = 0;

// Each completed reading of Cab is 10 nF more than the one before.
int GrowingCab(std::uint8_t code, int status) {
  if (code == 28) BridgeValues[0] = 1e-8f * static_cast<float>(++Completed);
  return status;
}

TEST_F(CapacitanceTest, MutualCapacitanceSavesThePerKmPageAndShowsItAgain) {
  // Start, stop during the second measurement, nF/km 50, SAVE.
  Keys(100, {kStart});
  Keys(1000, {kStart});
  Keys(3000, {kF4, '5', '0', kEnter, kF1, kEnter});
  Keys(7000, {kEsc});
  RunMutualCapacitanceTest();
  // With Ca0 48.12, Cb0 47.90 and Cab 19.86 nF the series part is 24.00, which gives 43.86 nF.
  // Divided by 50 nF/km this is 0.8773 km.
  EXPECT_TRUE(Drew("=43.86nF", 226, 85)) << "Cm = Ca0 Cb0 / (Ca0 + Cb0) + Cab";
  EXPECT_TRUE(Drew("=0.0039", 226, 133)) << "tan delta of Ca0";
  EXPECT_TRUE(Drew("=50.00nF", 226, 181) && Drew("=877.3m", 226, 193)) << "the length from 50 nF/km";
  EXPECT_EQ(BridgeDirectory[0][0], 44);
  // Sub code 103 is the one the per-km page sets, and the stored view brings that page back.
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 103);
  EXPECT_FLOAT_EQ(common::ReadF32LE(StoredBody(0) + bridge_body::kCapacitancePerKm), 50.0f);

  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=43.86nF", 226, 85));
  EXPECT_TRUE(Drew("=877.3m", 226, 193)) << "with its per-km page";
  EXPECT_TRUE(Drew("C I", 72, 227) && Drew("C II", 122, 227));
}

TEST_F(CapacitanceTest, StartDuringALaterMeasurementKeepsThePreviousReading) {
  BridgeMeasurementAnswer = GrowingCab;
  Completed = 0;
  Keys(100, {kStart});
  Keys(1500, {kStart});  // during the third measurement
  Keys(3000, {kF1, kEnter});
  Keys(6000, {kEsc});
  RunMutualCapacitanceTest();
  // The third measurement was broken off and is not counted, so the saved reading is that of the
  // second: 2 * 10 nF.
  EXPECT_EQ(Completed, 2);
  EXPECT_FLOAT_EQ(common::ReadF32LE(StoredBody(0) + bridge_body::kReadings), 2e-8f) << "saved: no limit check";
}

TEST_F(CapacitanceTest, TheTwoPolePicturesShowUntilEscAndTheScreenComesBack) {
  Keys(100, {kStart});
  Keys(1000, {kStart});
  Keys(3000, {kF2});
  Keys(4000, {kEsc, kF3});
  Keys(6000, {kEsc});
  Keys(7000, {kEsc});
  RunMutualCapacitanceTest();
  // Cab 19.86 nF, Ca0 48.12 nF, Cb0 47.90 nF.
  EXPECT_TRUE(Drew("MUTUAL CAPACITANCE I") && Drew("2-POLE MEASUREMENT"));
  // 19.86 * 47.90 / 67.76 is 14.04, and 48.12 added gives 62.16 nF.
  EXPECT_TRUE(Drew("=62.16nF", 0, 127)) << "I: Cab Cb0 / (Cab + Cb0) + Ca0";
  EXPECT_TRUE(Drew("MUTUAL CAPACITANCE II") && Drew("2-POLE MEASUREMENT (EN 50289-1-5:2001)"));
  EXPECT_TRUE(Drew("=67.98nF", 0, 127)) << "II: Ca0 + Cab";
  EXPECT_EQ(log.Find("=43.86nF").size(), 6u) << "live twice, each picture and each redraw";
}

TEST_F(CapacitanceTest, TheCapacitancePerKmEntryKeepsTheOldValueBelowOneTenth) {
  // 45.5 is taken. 0.0 lies below the limit and Esc gives nothing, so both leave the 100 set
  // before the call.
  const struct {
    std::initializer_list<std::uint8_t> keys;
    double perKm;
  } cases[] = {{{'4', '5', kPoint, '5', kEnter}, 45.5}, {{'0', kPoint, '0', kEnter}, 100.0}, {{kEsc}, 100.0}};
  BridgeValues[0] = 2e-8f;
  BridgeValues[3] = BridgeValues[6] = 4e-8f;
  for (const auto& c : cases) {
    CapacitancePerKm = 100.0;
    std::uint64_t at = host.NowMs() + 100;
    for (std::uint8_t key : c.keys) host.ClickKey(at += 100, PanelKeyOf(key));
    CapacitancePerKmPage();
    EXPECT_NEAR(CapacitancePerKm, c.perKm, 1e-4);
    EXPECT_EQ(BridgeSubCode, 103);
  }
}

TEST_F(CapacitanceTest, CapacitiveUnbalanceComparesTheWiresAndRefusesARatioAboveTwo) {
  Keys(100, {kStart});
  Keys(2000, {kF1, kEnter});
  Keys(5000, {kEsc});
  RunCapacitiveUnbalanceTest();
  // Ca0 100 nF against Cb0 102.1 nF.
  EXPECT_TRUE(Drew("=0.990", 234, 97));
  EXPECT_TRUE(Drew("=2.1%", 234, 119));
  EXPECT_TRUE(Shows([] {
    TextX = 234;
    TextY = 143;
    PutChar('<');
  }));
  EXPECT_EQ(BridgeDirectory[0][0], 77);
  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=0.990", 234, 97) && Drew("=2.1%", 234, 119));

  // The first half left a result in slot 0, which would hide whether the second one saves.
  Restart();
  BridgeMeasurementAnswer = [](std::uint8_t, int status) {
    // 2.01 lies just above the limit, so F1 and Enter must have no effect.
    BridgeValues[0] = 2.01f;
    return status;
  };
  Keys(host.NowMs() + 100, {kStart});
  Keys(host.NowMs() + 2000, {kF1, kEnter, kEsc});
  RunCapacitiveUnbalanceTest();
  EXPECT_TRUE(Drew("ATTENTION! CHECK THE CONNECTION!"));
  EXPECT_TRUE(log.Find("SAVE").empty());
  EXPECT_EQ(BridgeDirectory[0][0], 0) << "nothing saved";
}

TEST_F(CapacitanceTest, TheUnbalanceDirectionFollowsTheLargerWire) {
  // The demo's capacitances are fixed; the direction and the folded ratio
  // come from the ratio alone.
  ComputeCapacitiveUnbalance();
  EXPECT_NEAR(BridgeValues[0], 2.0 * 1.0e-7 / 2.021e-7, 1e-6);
  // -1 says that the first wire has the smaller capacitance; it goes with the '<' on the screen.
  EXPECT_FLOAT_EQ(BridgeValues[4], -1.0f);
  EXPECT_NEAR(BridgeValues[3], (1.0 - BridgeValues[5]) * 200.0, 1e-4);
}

}  // namespace
}  // namespace firmware::testing
