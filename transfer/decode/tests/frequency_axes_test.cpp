/*
 * Checks the frequency, tone and distance axes behind the result curves, and the index ranges that
 * pick a band out of them. The axis builders fill arrays owned by the caller, and the band
 * functions then search those arrays, so a test has to build the axis before it asks for a band.
 * Many inputs lie outside what an array can hold, to show that starts and counts stay inside it.
 */
#include "transfer/decode/frequency_axes.h"

#include <gtest/gtest.h>

#include <memory>

namespace transfer {
namespace {

// The table starts at tone 6, so index and tone number differ. The grid takes every sixth tone up
// to 42 * 6 = 252 and then adds 255, which is off the step. With 4.3125 kHz per tone, 255 gives
// 1099.6875 kHz.
TEST(FrequencyAxes, AdslGridEndsWithTone255) {
  uint16_t tones[kAdslTones], grid[kAdslGridPoints];
  float toneKhz[kAdslTones], gridKhz[kAdslGridPoints];
  BuildAdslAxes(tones, toneKhz, grid, gridKhz);
  EXPECT_EQ(tones[0], 6);
  EXPECT_EQ(tones[kAdslTones - 1], 255);
  EXPECT_EQ(grid[41], 252);
  EXPECT_EQ(grid[42], 255);
  EXPECT_FLOAT_EQ(gridKhz[42], 1099.6875f);
}

TEST(FrequencyAxes, Adsl2GridFollowsTheDownstreamLastTone) {
  struct Case {
    uint16_t lastToneWord;
    uint16_t step;
    uint16_t lastTone;
  };
  // 128 and 129 lie on either side of a limit: one more tone moves to the grid up to 255 with
  // twice the step. A word of 0 is treated like 128.
  for (const Case& c : {Case{128, 3, 128}, Case{129, 6, 255}, Case{256, 12, 511}, Case{0, 3, 128}}) {
    uint16_t tones[kAdsl2Tones], grid[kAdsl2GridPoints];
    float toneKhz[kAdsl2Tones], gridKhz[kAdsl2GridPoints];
    // The 44 points are tone 1, the multiples 1 to 42 of the step, and the last tone. For 256 the
    // largest multiple is 42 * 12 = 504, followed by 511.
    EXPECT_EQ(BuildAdsl2Axes(c.lastToneWord, tones, toneKhz, grid, gridKhz), 44);
    EXPECT_EQ(grid[0], 1);
    EXPECT_EQ(grid[1], c.step);
    EXPECT_EQ(grid[42], 42 * c.step);
    EXPECT_EQ(grid[43], c.lastTone);
    // The rest of the array is set to 0, so no uninitialised values remain behind the used points.
    for (int i = 44; i < kAdsl2GridPoints; ++i) EXPECT_EQ(grid[i], 0);
    EXPECT_FLOAT_EQ(gridKhz[87], 0.0f);
    // The tone table covers 1 to 512 whatever the last tone is; only the grid adapts.
    EXPECT_EQ(tones[511], 512);
  }
}

// The start is the last point not above the frequency, so 25 gives index 1, the point 20; below
// the grid it is 0. The count runs from the start through the last point not above the upper edge:
// from index 1 up to 35 that is 20 and 30, so 2.
TEST(FrequencyAxes, StartAndCountRules) {
  const float grid[] = {10, 20, 30, 40};
  EXPECT_EQ(BandStartIndex(grid, 4, 5), 0);
  EXPECT_EQ(BandStartIndex(grid, 4, 20), 1);
  EXPECT_EQ(BandStartIndex(grid, 4, 25), 1);
  EXPECT_EQ(BandStartIndex(grid, 4, 99), 3);  // beyond the grid: its last point
  EXPECT_EQ(BandStartIndex(grid, 0, 5), 0);
  EXPECT_EQ(BandCountFrom(grid, 4, 1, 30), 2);
  EXPECT_EQ(BandCountFrom(grid, 4, 1, 35), 2);
  EXPECT_EQ(BandCountFrom(grid, 4, 0, 99), 4);
  EXPECT_EQ(BandCountFrom(grid, 4, 3, 5), 0);
}

TEST(FrequencyAxes, FullToneRangeStartsAtTone0) {
  uint16_t tones[kAdslTones], grid[kAdslGridPoints];
  float toneKhz[kAdslTones], gridKhz[kAdslGridPoints];
  BuildAdslAxes(tones, toneKhz, grid, gridKhz);
  const ToneBandEdges edges{138.0, 1104.0, 60.0, 138.0, 200, 26};
  const ToneBandIndices limited = ComputeToneBandIndices(toneKhz, kAdslTones, gridKhz, kAdslGridPoints, edges, false);
  EXPECT_GT(limited.DsStart, 0);
  EXPECT_GT(limited.UsStart, 0);
  // The upstream band starts at 60 kHz, below the downstream one at 138, so it sets the lowest
  // start.
  EXPECT_EQ(limited.LowestStart, limited.UsStart);
  EXPECT_EQ(limited.HighestCount, 200);
  const ToneBandIndices full = ComputeToneBandIndices(toneKhz, kAdslTones, gridKhz, kAdslGridPoints, edges, true);
  // Index 0 is the first entry of the table, which holds tone 6. The flag moves the tone starts
  // but leaves the grid start alone.
  EXPECT_EQ(full.DsStart, 0);
  EXPECT_EQ(full.UsStart, 0);
  EXPECT_EQ(full.GridStart, limited.GridStart);
  const ToneBandEdges wild{0, 0, 0, 0, 30000, -3};
  // The larger count wins and is then limited to the table size, so 30000 cannot lead a reader
  // past its end.
  EXPECT_EQ(ComputeToneBandIndices(toneKhz, kAdslTones, gridKhz, kAdslGridPoints, wild, false).HighestCount, kAdslTones);
}

TEST(FrequencyAxes, VoiceBandStartsAt200Hz) {
  float axis[kBandAxisPoints];
  BuildVoiceAxis(3, axis);  // 60 Hz steps
  EXPECT_FLOAT_EQ(axis[0], 60.0f);
  const BandIndices band =
      ComputeSweepBandIndices({AutoTestType::Voice, ResultFamily::Auto, 3, 0, 0}, axis, 50.0, 3000.0);
  // The caller asks for 50 Hz, yet the start is far higher: the voice test's own lower limit
  // overrides the request.
  EXPECT_GE(axis[band.Start], 180.0f);
  EXPECT_EQ(band.Start, 3);
  BuildDslAxis(1000, axis);
  EXPECT_FLOAT_EQ(axis[54], 1100.0f);
}

// One slot serves all four cases and is cleared between them, since points left from an earlier
// axis would satisfy or spoil the next checks. The points count from index 1.
TEST(FrequencyAxes, SingleTestAxesStayInsideTheSlot) {
  auto slot = std::make_unique<SingleResultSlot>();
  slot->SingleTestCode = 13;
  slot->SweepStepCode = 9;
  BuildSingleTestAxis(*slot);
  EXPECT_FLOAT_EQ(slot->XValues[1], 0.2f);
  // 380 steps of 0.01 lead from 0.2 at index 1 to 4.0 at index 381; the point after that is
  // untouched.
  EXPECT_FLOAT_EQ(slot->XValues[381], 4.0f);
  EXPECT_FLOAT_EQ(slot->XValues[382], 0.0f);

  *slot = SingleResultSlot{};
  slot->SingleTestCode = 15;
  slot->SweepStepCode = 7;
  slot->MaxFrequency = 0xFFFF;  // would ask for 1639 points
  BuildSingleTestAxis(*slot);
  EXPECT_FLOAT_EQ(slot->XValues[1], 0.2f);  // the first point moved down
  // The axis stops at the last element of the array, although the frequency asks for more.
  EXPECT_FLOAT_EQ(slot->XValues[kSingleCurvePoints - 1], 0.1f * (kSingleCurvePoints - 1));

  *slot = SingleResultSlot{};
  slot->SingleTestCode = 24;
  slot->SpanCode = 3;
  slot->ResolutionCode = 1;
  slot->MaxFrequency = 0xFFFF;
  BuildSingleTestAxis(*slot);
  EXPECT_DOUBLE_EQ(slot->FrequencyStep, 5.0);
  EXPECT_FLOAT_EQ(slot->XValues[2], 15.0f);

  *slot = SingleResultSlot{};
  slot->SingleTestCode = 11;
  slot->TenFreqStepCode = 200;  // no such step: no axis
  BuildSingleTestAxis(*slot);
  EXPECT_FLOAT_EQ(slot->XValues[1], 0.0f);
}

TEST(FrequencyAxes, TdrDistances) {
  auto slot = std::make_unique<TdrResultSlot>();
  slot->RangeMeters = 2500;
  BuildTdrDistances(*slot);
  // The range is divided into 1000 steps: 2500 / 1000 = 2.5 m for each index.
  EXPECT_FLOAT_EQ(slot->Distances[1], 2.5f);
  EXPECT_FLOAT_EQ(slot->Distances[1000], 2500.0f);
}

TEST(FrequencyAxes, TovaAndUkBands) {
  // Tones count from 1 and the result from 0, so tone 33 is index 32. The end is included and
  // limited to 512: 500 to 512 makes 13. Tone 0 or an end before the start gives an empty range.
  EXPECT_EQ(TovaToneRange(33, 64).Start, 32);
  EXPECT_EQ(TovaToneRange(33, 64).Count, 32);
  EXPECT_EQ(TovaToneRange(500, 9000).Count, 13);
  EXPECT_EQ(TovaToneRange(0, 10).Count, 0);
  EXPECT_EQ(TovaToneRange(10, 9).Count, 0);

  float absent[512], curve[512];
  for (int i = 0; i < 512; ++i) absent[i] = curve[i] = -20000.0f;
  curve[7] = -3.0f;
  // A curve is searched only if its flag is set, so the second call finds nothing even though the
  // same reading is there.
  EXPECT_EQ(FirstPresentTone({absent, curve, curve}, {0, 1, 1}, 512), 7);
  EXPECT_EQ(FirstPresentTone({curve, curve, curve}, {0, 0, 0}, 512), -1);

  float freqs[kUkFrequencies] = {1.5f, 0.0f};
  float db[kUkFrequencies], ohm[kUkFrequencies], noDb[kUkFrequencies], noOhm[kUkFrequencies];
  for (int k = 0; k < kUkFrequencies; ++k) {
    db[k] = 3.0f;
    ohm[k] = 600.0f;
    // 210 dB and 20000 ohms mean that no limit is set, so these arrays must raise no flags.
    noDb[k] = 210.0f;
    noOhm[k] = 20000.0f;
  }
  uint32_t flags[kUkFrequencies][kUkLimitFlags], any[kUkFrequencies];
  EXPECT_EQ(ComputeUkLimitFlags(freqs, {noDb, db, noDb}, {noOhm, ohm}, flags, any), 1);
  EXPECT_EQ(flags[0][0], 0u);
  EXPECT_EQ(flags[0][1], 0u);
  EXPECT_EQ(flags[0][2], 1u);
  EXPECT_EQ(flags[0][5], 1u);
  EXPECT_EQ(any[0], 1u);
  EXPECT_EQ(any[1], 0u);  // frequency 0: no limit
}

}  // namespace
}  // namespace transfer
