/*
 * Checks how a band's edges, step and point count are derived, and the taper window and bit rate
 * that build on them. ComputeBandLimits returns the point count and leaves its other results in
 * globals; EstimateBitRate then reads the band from there, so it needs a ComputeBandLimits call
 * first. Edges are given in kHz, except for the voice test, where they are in Hz.
 */
#include "transfer/decode/band_limits.h"

#include <gtest/gtest.h>

namespace transfer {
namespace {

class BandLimitsTest : public ::testing::Test {
 protected:
  // The results live in globals that would otherwise carry over from the test before.
  void SetUp() override { ResetBandGlobals(); }
  static BandContext Dsl(uint16_t bandWord, uint8_t lineCode = 0, ResultFamily family = ResultFamily::Auto) {
    return {AutoTestType::Dsl1, family, bandWord, 0, lineCode};
  }
};

TEST_F(BandLimitsTest, EdgesSnapToTheGrid) {
  // Band word 5: a 100 Hz step.
  // The edges are truncated to whole kHz first; a bottom of exactly 100 Hz
  // becomes 200.
  EXPECT_EQ(ComputeBandLimits(Dsl(5), 0.1, 1.05), 9);
  // 0.1 and 1.05 kHz truncate to 0 and 1 kHz. With the bottom at 200 Hz and the top at 1000 Hz, a
  // 100 Hz step gives (1000 - 200) / 100 + 1 = 9 points.
  EXPECT_EQ(BandLowerHz, 0u);
  EXPECT_EQ(BandUpperHz, 1000u);
  EXPECT_EQ(BandBottomHz, 200u);
  EXPECT_EQ(BandTopHz, 1000u);
  ComputeBandLimits(Dsl(5), 2.0, 2.0);
  EXPECT_EQ(BandBottomHz, 2000u);
  ComputeBandLimits(Dsl(5), 1.0, 2.0);
  EXPECT_EQ(BandTopHz, 2000u);

  // Band word 2500: a 50 kHz step, an upper edge above the top limit.
  ComputeBandLimits(Dsl(2500), 30.0, 2500.0);
  EXPECT_EQ(BandTopHz, kBandTopLimitHz);
  // 30 kHz is not on the 50 kHz grid, so the bottom moves up to the next grid point.
  EXPECT_EQ(BandBottomHz, 50000u);
}

TEST_F(BandLimitsTest, VoiceAndFreeTestEdges) {
  ComputeBandLimits({AutoTestType::Voice, ResultFamily::Auto, 10, 0, 0}, 50.0, 3400.0);
  // The lower edge of 50 Hz is raised to 200 Hz, and (3400 - 200) / 200 + 1 gives the 17 points.
  EXPECT_EQ(BandLowerHz, 200u);
  EXPECT_EQ(BandStepHz, 200u);
  EXPECT_EQ(BandPointCount, 17);
  ComputeBandLimits({AutoTestType::Free, ResultFamily::Auto, 0, 10, 0}, 99.0, 20.0);
  // The free test starts at 0 whatever lower edge is passed, here 99.
  EXPECT_EQ(BandLowerHz, 0u);
  EXPECT_EQ(BandUpperHz, 20000u);
  EXPECT_EQ(BandStepHz, 200u);
  ComputeBandLimits({AutoTestType::Free, ResultFamily::Auto, 0, 1100, 0}, 0.0, 1000.0);
  EXPECT_EQ(BandStepHz, 22u);
}

TEST_F(BandLimitsTest, CountsStayWithinTheBandAxis) {
  EXPECT_EQ(ComputeBandLimits(Dsl(0), 10.0, 1000.0), 0);  // no step: no band
  // A 20 Hz step over 2000 kHz would need about 100000 points; the count is held to 55.
  EXPECT_EQ(ComputeBandLimits(Dsl(1), 0.0, 2000.0), 55);
  // 20 to 1100 kHz in 20 kHz steps is 55 points, but the older family is held to 51.
  EXPECT_EQ(ComputeBandLimits(Dsl(1000, 0, ResultFamily::OldAuto), 20.0, 1100.0), 51);
  EXPECT_EQ(ComputeBandLimits(Dsl(1000), 1100.0, 20.0), 0);  // reversed edges
}

TEST_F(BandLimitsTest, TaperWindowOfALineCode255Band) {
  // Line code 255 brings the same 55-point band down to 51.
  EXPECT_EQ(ComputeBandLimits(Dsl(1000, 255), 20.0, 1100.0), 51);
  const int n = 51;
  // The window is not symmetric: four points of 0.1 lead in but three close it. Between them the
  // rise runs from 0.0 at index 4 to 0.9 at 13, and the fall from 0.9 at 38 to 0.0 at 47.
  for (int i = 0; i <= 3; ++i) EXPECT_DOUBLE_EQ(TaperWindow[i], 0.1);
  for (int i = 4; i <= 13; ++i) EXPECT_NEAR(TaperWindow[i], (i - 4) * 0.1, 1e-12);
  for (int i = 14; i < n - 13; ++i) EXPECT_DOUBLE_EQ(TaperWindow[i], 1.0);
  for (int i = n - 13; i <= n - 4; ++i) EXPECT_NEAR(TaperWindow[i], (n - 4 - i) * 0.1, 1e-12);
  for (int i = n - 3; i < n; ++i) EXPECT_DOUBLE_EQ(TaperWindow[i], 0.1);
  EXPECT_DOUBLE_EQ(TaperWindow[51], 0.0);

  // A short band overlaps its ramps without writing outside the window.
  EXPECT_EQ(ComputeBandLimits(Dsl(1000, 255), 20.0, 80.0), 4);
  for (double w : TaperWindow) EXPECT_TRUE(w >= 0.0 && w <= 1.0);
}

TEST_F(BandLimitsTest, BitRateEstimate) {
  ComputeBandLimits(Dsl(1000), 20.0, 1020.0);  // 1000 kHz wide
  BandBitsPerHz = 10.0;                        // capped at 6
  EXPECT_EQ(EstimateBitRate(AutoTestType::Dsl1, 0, 0), 6000u);
  // Set again before each estimate, so that no case depends on what the previous call left in the
  // global. The band edges are computed once and stay in force.
  BandBitsPerHz = 10.0;
  EXPECT_EQ(EstimateBitRate(AutoTestType::Dsl1, 3, 254), 2952u);  // 3000 down to 2944, plus 8
  BandBitsPerHz = 0.0;
  EXPECT_EQ(EstimateBitRate(AutoTestType::Dsl2, 0, 255), 0u);
  // A negative density must give 0; an unsigned result would otherwise turn it into a huge rate.
  BandBitsPerHz = -5.0;
  EXPECT_EQ(EstimateBitRate(AutoTestType::Voice, 0, 0), 0u);
}

}  // namespace
}  // namespace transfer
