/*
 * Runs the simulated bridge measurement by code and checks its duration, result, key handling and
 * the values its preset loads. BridgeValues is shared state: a preset overwrites only its own
 * entries, so several tests load one code first and look for its remains after another.
 */
#include "firmware/core/tests/core_test_fixture.h"

namespace firmware::testing {
namespace {

using BridgeSimulationTest = CoreTest;

constexpr PanelKeyIndex kPanelStartStop = 27;
constexpr PanelKeyIndex kPanelDigit1 = 10;

TEST_F(BridgeSimulationTest, MeasurementTakesAboutHalfASecondAndLoadsItsPreset) {
  EXPECT_EQ(RunBridgeMeasurement(1), 1);
  EXPECT_EQ(BridgeValueCount, 1);
  EXPECT_FLOAT_EQ(BridgeValues[0], 961.5f);
  EXPECT_GE(host.NowMs(), 550u);
  EXPECT_LT(host.NowMs(), 700u);
  EXPECT_FALSE(MeasLedOn());
  EXPECT_EQ(BridgeMeasurementCode, 1);
}

TEST_F(BridgeSimulationTest, StartStopEndsTheMeasurementAndKeepsTheValues) {
  ASSERT_EQ(RunBridgeMeasurement(2), 1);
  host.ClickKey(host.NowMs() + 200, kPanelStartStop);
  // Result 3 means stopped by Start/Stop. Entry 5 still holds 1e7 from code 2; a finished code 5
  // would have put 470.5/896.54 there.
  EXPECT_EQ(RunBridgeMeasurement(5), 3);
  EXPECT_EQ(CurrentKey, kKeyStartStop);
  EXPECT_FLOAT_EQ(BridgeValues[0], 3.436e7f);
  EXPECT_FLOAT_EQ(BridgeValues[5], 1e7f);
  EXPECT_EQ(BridgeValueCount, 6);
  EXPECT_FALSE(MeasLedOn());
}

TEST_F(BridgeSimulationTest, OtherKeysDoNotStopIt) {
  host.ClickKey(100, kPanelDigit1);
  EXPECT_EQ(RunBridgeMeasurement(20), 1);
  EXPECT_EQ(CurrentKey, '1');
  EXPECT_FLOAT_EQ(BridgeValues[0], 1047.74f);
}

// Entry 0 still comes from code 2, while count 3 and entry 2 belong to code 3.
TEST_F(BridgeSimulationTest, APresetChangesOnlyTheValuesItLists) {
  ASSERT_EQ(RunBridgeMeasurement(2), 1);
  ASSERT_EQ(RunBridgeMeasurement(3), 1);
  EXPECT_EQ(BridgeValueCount, 3);
  EXPECT_FLOAT_EQ(BridgeValues[0], 3.436e7f);
  EXPECT_FLOAT_EQ(BridgeValues[1], 3.75e7f);
  EXPECT_FLOAT_EQ(BridgeValues[2], 9.1667e8f);
}

TEST_F(BridgeSimulationTest, SignedReadingsKeepTheirSign) {
  ASSERT_EQ(RunBridgeMeasurement(11), 1);
  EXPECT_FLOAT_EQ(BridgeValues[1], -0.02315f);
  ASSERT_EQ(RunBridgeMeasurement(18), 1);
  EXPECT_FLOAT_EQ(BridgeValues[1], 0.02315f);
  ASSERT_EQ(RunBridgeMeasurement(17), 1);
  EXPECT_FLOAT_EQ(BridgeValues[1], -12.34f);
}

// Loads directly, without the measuring time. The quotients build on entries just stored, such as
// 114.56 divided by the 628 in entry 1.
TEST_F(BridgeSimulationTest, ComputedValuesUseTheValuesJustSet) {
  BridgeMeasurementCode = 4;
  LoadBridgePreset();
  EXPECT_FLOAT_EQ(BridgeValues[1], 628.0f);
  EXPECT_EQ(BridgeValues[4], 114.56f / 628.0f);
  BridgeMeasurementCode = 5;
  LoadBridgePreset();
  EXPECT_EQ(BridgeValues[5], 470.5f / 896.54f);
  BridgeMeasurementCode = 9;
  LoadBridgePreset();
  EXPECT_EQ(BridgeValues[4], 1713.0f / 2010.0f);
}

// Entries 8 and 0, loaded by code 28, outlive codes 13 and 30, which leave the count at 0.
TEST_F(BridgeSimulationTest, CodesWithoutValuesOrOutsideTheTableChangeNothing) {
  ASSERT_EQ(RunBridgeMeasurement(28), 1);
  ASSERT_EQ(RunBridgeMeasurement(13), 1);
  EXPECT_EQ(BridgeValueCount, 0);
  EXPECT_FLOAT_EQ(BridgeValues[8], 0.0039f);
  ASSERT_EQ(RunBridgeMeasurement(30), 1);
  EXPECT_EQ(BridgeValueCount, 0);
  EXPECT_FLOAT_EQ(BridgeValues[0], 1.986e-8f);
}

// On adds bits 0 and 2, so 0x08 becomes 0x0D; off clears just these two, so bit 3 survives.
TEST_F(BridgeSimulationTest, MeasureLedUsesBitsZeroAndTwo) {
  LedPortImage = 0x08;
  MeasureLedOn();
  EXPECT_EQ(LedPortImage, 0x0D);
  MeasureLedOff();
  EXPECT_EQ(LedPortImage, 0x08);
}

}  // namespace
}  // namespace firmware::testing
