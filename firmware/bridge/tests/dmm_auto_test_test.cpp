/*
 * Checks the DMM step of the automatic test: one call measures what its bit mask asks for and
 * fills the shared DmmAutoTestResults. The low three bits stand for the first line and the next
 * three for the second, in the order loop resistance, insulation, capacitance. From these results
 * range codes are packed into record bytes and the result pages are drawn.
 */
#include "firmware/bridge/dmm_auto_test.h"

#include <cstring>

#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/record_layouts.h"

namespace firmware::testing {
namespace {

using DmmAutoTest = BridgeTest;

TEST_F(DmmAutoTest, TheStepMeasuresOnlyItsMaskAndClearsTheRest) {
  // A stale value must be replaced by kNoFloat, or it would pass for a reading of this step.
  DmmAutoTestResults.capacitance[1] = 5.0f;  // of an earlier call
  EXPECT_EQ(DmmAutoTestMeasure(2), 0);
  const DmmAutoTestValues& r = DmmAutoTestResults;
  EXPECT_FLOAT_EQ(r.insulation[0][0], 1.0e6f) << "a-b";
  EXPECT_FLOAT_EQ(r.insulation[0][1], 3.0e8f) << "b-earth";
  EXPECT_FLOAT_EQ(r.insulation[0][2], 2.0e7f) << "a-earth";
  EXPECT_EQ(r.rangeCodes[0], 5);
  EXPECT_EQ(r.rangeCodes[1], 6);
  EXPECT_EQ(r.rangeCodes[2], 7);
  EXPECT_EQ(r.rangeCodes[3], -1);
  for (int line = 0; line < 2; ++line) {
    EXPECT_EQ(r.capacitance[line], kNoFloat);
    EXPECT_EQ(r.loopResistance[line], kNoFloat);
  }
  EXPECT_EQ(r.insulation[1][0], kNoFloat);
  EXPECT_EQ(DmmAutoTestBusy, 0);
  EXPECT_GE(host.NowMs(), 1000u);
}

TEST_F(DmmAutoTest, StartDuringTheWaitCancelsAndKeepsThePreviousResults) {
  DmmAutoTestMeasure(0x38);
  const DmmAutoTestValues before = DmmAutoTestResults;
  Keys(host.NowMs() + 300, {kKeyStartStop});
  EXPECT_EQ(DmmAutoTestMeasure(0x07), 3);
  EXPECT_EQ(CurrentKey, kKeyStartStop);
  EXPECT_EQ(std::memcmp(&before, &DmmAutoTestResults, sizeof before), 0);
  EXPECT_EQ(DmmAutoTestBusy, 0);
  EXPECT_FLOAT_EQ(DmmAutoTestResults.loopResistance[1], 200.0f);
  EXPECT_FLOAT_EQ(DmmAutoTestResults.capacitance[1], 2.0e-7f);
}

TEST_F(DmmAutoTest, RangeCodesPackIntoNibblesAndBack) {
  std::uint8_t field[3] = {};
  DmmAutoTestMeasure(0x12);  // insulation of both lines: codes 5, 6, 7 and 8, 9, 10
  PackDmmRangeCodes(field, 0);
  EXPECT_EQ(field[0], 0x50);
  EXPECT_EQ(field[1], 0x60);
  EXPECT_EQ(field[2], 0x70);
  // The first line uses the high nibble and the second the low one, and packing one keeps the
  // other: 0x50 becomes 0x58.
  PackDmmRangeCodes(field, 1);
  EXPECT_EQ(field[0], 0x58);
  EXPECT_EQ(field[1], 0x69);
  EXPECT_EQ(field[2], 0x7A);

  DmmAutoTestResults.rangeCodes[0] = 11;  // outside 5-10: no code
  PackDmmRangeCodes(field, 0);
  EXPECT_EQ(field[0], 0x08);

  // 0x5A holds code 5 for the first line and 10 for the second. 3, 15 and 0 are no codes and read
  // as -1.
  const std::uint8_t stored[3] = {0x3F, 0x5A, 0x00};
  UnpackDmmRangeCodes(stored);
  const std::int8_t want[6] = {-1, 5, -1, -1, 10, -1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(DmmAutoTestResults.rangeCodes[k], want[k]) << k;
}

TEST_F(DmmAutoTest, APageOfBothLinesDrawsOnlyItsTitleRow) {
  DmmAutoTestMeasure(0x09);
  // Page 9 has the loop bits of both lines set, so no single line's value can be shown; page 8 has
  // the second line's alone.
  ShowDmmAutoTestPage(9);
  EXPECT_TRUE(Drew("DMM", 100, 22));
  EXPECT_FALSE(log.Find("LINE:").empty());
  EXPECT_TRUE(log.Find("LOOP RESISTANCE").empty());
  log.clear();
  ShowDmmAutoTestPage(8);
  EXPECT_TRUE(Drew(" L2"));
  EXPECT_TRUE(Drew("=200.0" + std::string(kOhm), 174, 136));
  EXPECT_TRUE(Drew(" ", 174, 136)) << "the '=' blanked";
}

}  // namespace
}  // namespace firmware::testing
