/*
 * Checks how an automatic measurement step is set up, what results it delivers and how they are
 * judged. The tests write system parameters, body words and limits into the global record images,
 * call the engine, and read the link command block, the result area, the curve range or the
 * verdict flags. SetupAutoMeasurement takes the step, the line and the part, and leaves its demo
 * results in the result area, where the next set-up replaces them. Band and resolution carry over
 * from one set-up to the next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/xdsl/demo_step_curves.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/measurement_engine.h"

namespace firmware::testing {
namespace {

using namespace link_word;

class MeasurementEngineTest : public ::testing::Test {
 protected:
  // The images and the command block are globals, so each test starts from a fresh initialisation.
  void SetUp() override { InitFirmware(); }
  static void SetParam(std::size_t offset, std::int32_t value) {
    // The cast keeps the low 16 bits, so a negative value is stored in two's complement and a
    // signed read returns it unchanged.
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  static void SetBodyWord(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(value));
  }
  static std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
  static void SetLimit(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoLimitsImage + offset, static_cast<std::uint16_t>(value));
  }
  static std::vector<std::int32_t> Delivered() {
    // The two pointers form a range, and the words are copied out because the next set-up
    // overwrites the area.
    return {LinkResultArea, LinkResultArea + LinkResultCount};
  }
};

TEST_F(MeasurementEngineTest, BandFollowsTheSystemsHighestFrequency) {
  struct Case {
    const char* name;
    // For system code 7 the band word already stored picks the row: 10 gives row 6 and 50 gives
    // row 5, and the word stays as it was. In the other cases it starts at 0 and is derived from
    // the highest frequency, as 1100 gives row 0 and 2000.
    std::int32_t systemCode, highest, bandWordBefore;
    std::int32_t row, bandWord;
  };
  const Case cases[] = {
      {"voice up to 4000 Hz", 6, 4000, 0, 7, 5},
      {"one pair up to 1100 kHz", 2, 1100, 0, 0, 2000},
      {"one pair up to 1000 kHz", 2, 1000, 0, 1, 1000},
      {"sequence in the 10 kHz band reads Hz", 7, 10000, 10, 6, 10},
      {"sequence in the 50 kHz band reads kHz", 7, 50, 50, 5, 50},
  };
  for (const Case& c : cases) {
    SetParam(0, c.systemCode);
    SetParam(12, c.highest);
    // The band word must be in place before the set-up, which reads it for a sequence.
    SetBodyWord(auto_body::kBandWord, c.bandWordBefore);
    SetupAutoMeasurement(kStepLoss, 0, 0);
    EXPECT_EQ(CurrentBandRow, c.row) << c.name;
    EXPECT_EQ(BodyWord(auto_body::kBandWord), c.bandWord) << c.name;
  }
  // The voice band's whole command set-up.
  SetParam(0, 6);
  SetParam(12, 4000);
  SetupAutoMeasurement(kStepLoss, 0, 0);
  // A reference to the live command block, not a copy.
  const auto& w = LinkCommandBlock.word;
  EXPECT_EQ(w[kStep], 10);
  EXPECT_EQ(w[kFreq], 1);
  EXPECT_EQ(w[kResolution], 1);
  EXPECT_EQ(w[kFilter], 1);
  EXPECT_EQ(w[kTxSetCmd], 8720);
  EXPECT_EQ(w[kMasterCmd], 2825);
  EXPECT_EQ(w[kSlaveCmd], 2825);
  EXPECT_EQ(w[kNum], 5);
  EXPECT_EQ(w[kNum1], 10);
  EXPECT_EQ(w[kAvg], 10);
}

TEST_F(MeasurementEngineTest, AdslStepsKeepTheBandAndTakeTheFineResolutionWhenAsked) {
  SetParam(0, 2);
  SetParam(12, 1100);
  // This frequency step selects the band that the ADSL steps below inherit.
  SetupAutoMeasurement(kStepLoss, 0, 0);  // row 0: step 4000, num 5
  // From here +12 holds a highest tone, not a frequency. The step of 4000 expected below shows
  // that 255 is not used to pick a new band.
  SetParam(12, 255);
  SetParam(36, 3);
  AutoBodyImage[auto_body::kToneResolutionFlag] = 1;
  SetupAutoMeasurement(kStepAdslLoss, 0, 0);
  const auto& w = LinkCommandBlock.word;
  EXPECT_EQ(w[kStep], 4000);
  EXPECT_EQ(w[kFilter], 0);
  EXPECT_EQ(w[kMasterImp], 3);
  EXPECT_EQ(LinkResultCount, 511);
  AutoBodyImage[auto_body::kToneResolutionFlag] = 0;
  SetupAutoMeasurement(kStepAdslLoss, 0, 0);
  // With the flag at 0 the step is divided by ten and the count multiplied by ten: 4000 times 5
  // and 400 times 50 both span 20000.
  EXPECT_EQ(w[kStep], 400);
  EXPECT_EQ(w[kNum], 50);
  EXPECT_EQ(w[kNum1], 1);
  EXPECT_EQ(w[kAvg], 1);
  EXPECT_EQ(w[kResolution], 0);
  EXPECT_EQ(w[kTxSetCmd], 8714);
  SetupAutoMeasurement(kStepAdslBalance, 0, 0);
  // The set-up works on the values left in the block, so dividing again would give 40 here.
  EXPECT_EQ(w[kStep], 400) << "a second fine step is no finer";
  EXPECT_EQ(w[kNum], 50);
}

// The demo curves pass through the fixed points they are made from: first
// point, extremes and last point as delivered on line L1.
TEST_F(MeasurementEngineTest, DemoCurvesDeliverTheirFixedPoints) {
  // low and high are the extremes anywhere on the curve, not its ends: step 7 part 0 starts at
  // 7299, peaks at 8840, dips to 5765 and ends at 5800.
  struct Case {
    std::uint8_t step, part;
    std::int32_t first, low, high, last;
    int points;  // judged points (44 of the 88-value curves)
  };
  const Case cases[] = {
      {1, 0, 1380, 1380, 3780, 3700, 55},    {2, 0, -6000, -6000, -5280, -5300, 55},
      {2, 1, -6110, -6300, -5850, -6000, 55}, {4, 0, 471, 471, 2902, 2800, 55},
      {4, 1, 464, 464, 2899, 2800, 55},      {5, 0, 2774, 1297, 2774, 1297, 55},
      {5, 1, 3299, 1297, 3299, 1297, 55},    {6, 0, 7072, 6000, 7136, 6000, 55},
      {6, 1, 7393, 5900, 7393, 5900, 55},    {7, 0, 7299, 5765, 8840, 5800, 55},
      {7, 1, 7238, 5884, 8300, 6000, 55},    {8, 0, 6104, 4500, 6104, 4500, 55},
      {8, 1, 7657, 5000, 8540, 5000, 55},    {18, 0, 810, 810, 3280, 3280, 511},
      {19, 0, -8690, -9850, -6300, -8180, 511}, {21, 0, -8690, -9850, -6300, -8180, 511},
      {23, 0, 170, 170, 1860, 1830, 44},     {23, 1, 170, 170, 1920, 1820, 44},
      {24, 0, 3290, 1250, 3290, 1260, 44},   {24, 1, 3320, 1220, 3320, 1250, 44},
      {25, 0, 7740, 5690, 7740, 5870, 44},   {25, 1, 7440, 5630, 7840, 6050, 44},
  };
  SetParam(0, 2);
  SetParam(12, 1100);
  for (const Case& c : cases) {
    SetupAutoMeasurement(c.step, 0, c.part);
    // The count is asserted before the area is read, so that the points compared belong to this
    // step. Only the first c.points of them are taken.
    ASSERT_EQ(LinkResultCount, StepWordCount(c.step)) << int(c.step);
    const std::vector<std::int32_t> v(LinkResultArea, LinkResultArea + c.points);
    EXPECT_EQ(v.front(), c.first) << int(c.step) << "/" << int(c.part);
    EXPECT_EQ(*std::min_element(v.begin(), v.end()), c.low) << int(c.step) << "/" << int(c.part);
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), c.high) << int(c.step) << "/" << int(c.part);
    EXPECT_EQ(v.back(), c.last) << int(c.step) << "/" << int(c.part);
  }
}

// Every point must differ by exactly the same amount. As an example of the sign, a delivered loss
// of 1380 stands for -1380, which shifts to -1390 and is delivered as 1390.
TEST_F(MeasurementEngineTest, SecondLineReadsOneTenthDecibelLower) {
  SetParam(0, 2);
  SetParam(12, 1100);
  for (const std::uint8_t step : {kStepLoss, kStepNoise, kStepAdslBalance}) {
    SetupAutoMeasurement(step, 0, 0);
    const std::vector<std::int32_t> l1 = Delivered();
    SetupAutoMeasurement(step, 1, 0);
    const std::vector<std::int32_t> l2 = Delivered();
    // Equal sizes are required before the loop indexes both lists with one counter.
    ASSERT_EQ(l1.size(), l2.size());
    // Loss and balance are negated after the shift: 0.10 dB more; noise 0.10 dB less.
    const std::int32_t shift = step == kStepNoise ? -10 : 10;
    for (std::size_t i = 0; i < l1.size(); ++i) ASSERT_EQ(l2[i], l1[i] + shift) << int(step) << " point " << i;
  }
}

// With 255 tones the points lie 6 tones apart. Point 0 is raised from 0 to tone 1, and point 43 is
// held at 255 instead of 43 * 6 = 258.
TEST_F(MeasurementEngineTest, PointToneOf255Tones) {
  SetParam(12, 255);
  std::vector<std::int32_t> tones;
  for (int i = 0; i < 44; ++i) tones.push_back(PointTone(i));
  EXPECT_EQ(tones[0], 1);
  EXPECT_EQ(tones[1], 6);
  EXPECT_EQ(tones[2], 12);
  EXPECT_EQ(tones[42], 252);
  EXPECT_EQ(tones[43], 255);
  SetParam(12, 511);
  EXPECT_EQ(PointTone(10), 120);
  SetParam(12, 100);
  // The last point may lie above the highest tone in use: a highest tone of 100 still gives 128.
  EXPECT_EQ(PointTone(43), 128);
}

TEST_F(MeasurementEngineTest, CheckLimitAtAndBetweenBreakpoints) {
  const std::int16_t breakpoints[12] = {100, 200, 300, 0};
  // Entry i holds for frequencies below breakpoint i and above the one before it. With three
  // breakpoints the entry past the last is 3000, and the 4000 after it must never be reached.
  const std::int16_t limits[12] = {1000, 2000, kNoValue, 3000, 4000};
  struct Case {
    // With lower 0 the limit is a maximum, with lower 1 a minimum, and a value equal to the limit
    // passes. At 100 the neighbours are 1000 and 2000, so the stricter is 1000 as a maximum and
    // 2000 as a minimum.
    std::int32_t frequency, value, lower;
    int pass;
  };
  const Case cases[] = {
      {50, 1000, 0, 1},   {50, 1001, 0, 0},   // below the first breakpoint: limit 0
      {100, 1001, 0, 0},  {100, 1999, 1, 0},  // on a breakpoint: the stricter of both neighbours
      {100, 2000, 1, 1},  {150, 2000, 0, 1},  // between: the next limit
      {200, 2001, 0, 0},  {250, -5, 1, 1},    // NoValue beside a breakpoint yields; NoValue between passes
      {300, 3001, 0, 0},  {300, 3000, 0, 1},  // NoValue below a breakpoint: the other neighbour alone
      {999, 3000, 1, 1},  {999, 2999, 1, 0},  // past the list's end: the limit after the last breakpoint
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckLimit(c.frequency, c.value, breakpoints, limits, 12, c.lower), c.pass)
        << c.frequency << " " << c.value << " " << c.lower;
  // LimitColumn turns the list end word into kNoValue, so that it is not judged as a limit. The
  // zeros in the other entries play no part, as 50 lies below the first breakpoint.
  std::uint8_t column[24] = {};
  common::WriteU16LE(column, static_cast<std::uint16_t>(kListEndValue));
  const auto scrubbed = LimitColumn(column);
  EXPECT_EQ(scrubbed[0], kNoValue);
  EXPECT_EQ(CheckLimit(50, 99999, breakpoints, scrubbed.data(), 12, 0), 1) << "a list end word passes";
}

TEST_F(MeasurementEngineTest, ClearLinkResultsLeavesOneResult) {
  // Word 519 lies beyond the old count of 300, so the check below shows that clearing does not
  // stop at the count.
  LinkResultCount = 300;
  LinkResultArea[5] = 7;
  ClearLinkResults();
  EXPECT_EQ(LinkResultCount, 1);
  EXPECT_EQ(LinkResultArea[5], kLinkNoResult);
  EXPECT_EQ(LinkResultArea[519], kLinkNoResult);
}

// One-pair record up to 1100 kHz: 55 points of 40 kHz.
TEST_F(MeasurementEngineTest, EvaluationJudgesMeasuredPointsOnly) {
  AutoEntryImage[auto_entry::kKind] = 2;
  SetParam(10, 0);
  SetParam(12, 1100);
  SetBodyWord(auto_body::kBandWord, 2000);
  for (std::size_t k = 0; k < 12; ++k) {
    // With no breakpoints at all, the first entry of each limit column holds for every frequency.
    SetLimit(cable_limits::kFrequencies + 2 * k, 0);
    for (std::size_t column : {cable_limits::kLossMaximum, cable_limits::kReturnLossMinimum,
                               cable_limits::kImpedanceMinimum, cable_limits::kImpedanceMaximum,
                               cable_limits::kBalanceMinimum})
      SetLimit(column + 2 * k, kNoValue);
  }
  SetLimit(cable_limits::kLossMaximum, 2000);
  SetLimit(cable_limits::kImpedanceMaximum, 100);  // every stored impedance is above it
  for (int i = 0; i < 55; ++i) {
    // Only the first ten loss points are measured. Their 1500 is within the maximum of 2000.
    SetBodyWord(14 + 2 * i, i < 10 ? 1500 : kNoValue);
    SetBodyWord(1114 + 2 * i, 2000);
  }
  // The flags start as passed, so a 0 can only come from the evaluation.
  std::fill(&VerdictFlags[0][0], &VerdictFlags[0][0] + 20, 1);
  EvaluateCurveLimits(0, 5);
  EXPECT_EQ(VerdictFlags[0][0], 1) << "points not measured neither pass nor fail";
  EXPECT_EQ(VerdictFlags[0][4], 1) << "no impedance point is judged while the minimum column starts empty";
  SetLimit(cable_limits::kImpedanceMinimum, 50);
  // Point 9 is the last measured one, and 2001 exceeds the maximum by one. A single such point
  // fails the whole curve.
  SetBodyWord(14 + 2 * 9, 2001);
  EvaluateCurveLimits(0, 5);
  EXPECT_EQ(VerdictFlags[0][0], 0);
  EXPECT_EQ(VerdictFlags[0][4], 0);
  EXPECT_EQ(VerdictFlags[1][0], 1) << "the other line's flags stay";
}

TEST_F(MeasurementEngineTest, CurveRangeOfTheFrequencyAndToneCurves) {
  SetBodyWord(auto_body::kBandWord, 2000);
  SetParam(10, 100);
  SetParam(12, 1100);
  SetCurveRange(kStepLoss);
  EXPECT_EQ(CurveStep, 40);
  EXPECT_EQ(CurveFirst, 1);
  // 1100 / 40 is 27.5, which becomes 28, and starting at point 1 leaves 27.
  EXPECT_EQ(CurveCount, 27) << "1100 / 40 rounded up, less the points below 100 kHz";
  SetParam(8, 33);
  SetParam(10, 6);
  SetParam(12, 255);
  SetParam(14, 31);
  SetCurveRange(kStepAdslImpedance);
  EXPECT_EQ(CurveStep, 6);
  EXPECT_EQ(CurveFirst, 1);
  // Points 1 to 43 remain, which PointTone maps to tones 6 to 255. The 33 at +8 and the 31 at +14
  // do not enter this range.
  EXPECT_EQ(CurveCount, 43);
}

}  // namespace
}  // namespace firmware::testing
