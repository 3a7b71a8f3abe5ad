/*
 * Plays scripted keys into the single-test screens and compares what they draw, send to the DSP
 * and save with fixed expectations. A screen test first sets the global settings it needs, then
 * queues keys and checks at virtual times, and last calls the screen's Run function, which plays
 * the script until Esc leaves it. The flags set by the checks are asserted after the return; they
 * start false, so a check that never ran also fails. The sweep arithmetic and the packing of
 * interruption counts are tested by direct calls, without a script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/micro_interruptions.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/swept_tests.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop;

class OtherSingleTestsTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
  }
  // Counts from an index taken earlier as entries().size(), so commands sent before that moment
  // stay out.
  int SentSince(std::size_t from, std::int32_t command) const {
    return static_cast<int>(std::count_if(commands.entries().begin() + static_cast<std::ptrdiff_t>(from),
                                          commands.entries().end(),
                                          [&](const auto& e) { return e.command == command; }));
  }
  static std::int16_t ValueWord(int i) {
    return common::ReadS16LE(SingleBodyImage + single_body::kValues + 2 * static_cast<std::size_t>(i));
  }

  headless::TextLog texts;
  headless::DspCommandLog commands;
};

// --- transmitting ---

TEST_F(OtherSingleTestsTest, TransmittingTenFrequenciesAndBackKeepsTheOneFrequencySettings) {
  ImpedanceIndex = 1;  // 120 ohm
  SingleFrequency = 1000;
  VoiceBandMode = 0;
  TransmitLevel = -300;
  TransmitRange = 6;
  LevelUnitSetting = 1;
  bool blocked = false, tenLevel = false, tenCode = false, back = false;
  host.At(250, [&] {
    blocked = ShowsText(kTextBlocked, 160, 170, Align::kCentred);
    EXPECT_TRUE(ShowsText(kTextPressStartStop, 160, 184, Align::kCentred));
    EXPECT_TRUE(ShowsText(kTextTransmitting, 160, 4, Align::kCentred));
  });
  Keys(300, {kKeyF6});
  host.At(700, [&] {
    tenCode = CurrentTestCode == kCodeTenTransmitting && ShowsText(kTextTenTransmitting, 160, 4, Align::kCentred);
    tenLevel = ShowsString("-12.0", 172, 119);
  });
  Keys(900, {kKeyF6});
  host.At(1300, [&] {
    back = CurrentTestCode == kCodeTransmitting && ImpedanceIndex == 1 && TransmitLevel == -300 &&
           ShowsText(kTextTransmitting, 160, 4, Align::kCentred);
  });
  // The third F6 enters ten-frequency mode again, so Esc leaves from there and the level check
  // below covers that way out.
  Keys(1500, {kKeyF6, kEsc}, 300);
  RunTransmitting();
  EXPECT_TRUE(blocked);
  EXPECT_TRUE(tenCode);
  EXPECT_TRUE(tenLevel) << "dB mode below 600 ohm";
  EXPECT_TRUE(back);
  EXPECT_EQ(TransmitLevel, -300) << "Esc in ten-frequency mode keeps the one-frequency level";
  EXPECT_EQ(PowerRelayImage & 0x07, 0);
}

TEST_F(OtherSingleTestsTest, TransmittingImpedanceAtFiveKilohertzWithOnly600OhmChangesNothing) {
  ImpedanceChoiceMax = 4;
  // Frequencies count in 0.1 kHz: 50 is 5 kHz, below the 10 kHz the hint speaks of.
  SingleFrequency = 50;
  VoiceBandMode = 0;
  std::size_t before = 0;
  bool hint = false, gone = false;
  host.At(250, [&] { before = commands.entries().size(); });
  Keys(300, {kKeyF4});
  // The hint must stand 1.7 s after the key and be gone 4.2 s after it, which brackets its 4 s.
  host.At(2000, [&] { hint = ShowsText(kTextOnlyOver10kHz, 160, 200, Align::kCentred); });
  host.At(4500, [&] { gone = !ShowsText(kTextOnlyOver10kHz, 160, 200, Align::kCentred); });
  Keys(5000, {kEsc});
  std::size_t after = 0;
  // Taken before the Esc at 5000 ms, so commands sent on leaving do not count.
  host.At(4900, [&] { after = commands.entries().size(); });
  RunTransmitting();
  EXPECT_TRUE(hint);
  EXPECT_TRUE(gone) << "shown for 4 s";
  EXPECT_EQ(ImpedanceIndex, 4);
  EXPECT_EQ(after, before) << "nothing is sent again";
}

TEST_F(OtherSingleTestsTest, TransmittingRetunesTheRunningGeneratorOnEveryEditKey) {
  SingleFrequency = 1000;  // 100 kHz
  VoiceBandMode = 0;
  ImpedanceIndex = 0;
  std::size_t before = 0;
  Keys(300, {kStart});
  host.At(450, [&] { before = commands.entries().size(); });
  Keys(500, {kKeyF5, kKeyUp, kKeyUp, kEnter});
  bool prompt = false;
  host.At(600, [&] { prompt = ShowsText(kTextEnterNewValue, 160, 200, Align::kCentred); });
  Keys(1500, {kEsc});
  RunTransmitting();
  std::vector<std::int32_t> tuned;
  for (std::size_t i = before; i < commands.entries().size(); ++i)
    if (commands.entries()[i].command == kDspGeneratorHigh || commands.entries()[i].command == kDspGeneratorMid)
      tuned.push_back(commands.entries()[i].parameters[0]);
  EXPECT_TRUE(prompt);
  // Must stop the test on failure: tuned[2] and back() below would read past the end of a shorter
  // list.
  ASSERT_GE(tuned.size(), 3u) << "one generator command per key of the editor";
  EXPECT_GT(tuned[1], tuned[0]);
  EXPECT_GT(tuned[2], tuned[1]);
  EXPECT_GE(SentSince(before, kDspStartGenerator), 3) << "the output stays on";
  EXPECT_EQ(SingleFrequency, tuned.back());
}

// --- swept tests ---

TEST_F(OtherSingleTestsTest, SweepPointsFollowTheRangeAndTheDevice) {
  // Step 1 is 0.1 kHz, so range 7 runs from point 2 to 50, or 0.2 to 5.0 kHz. In range 6 the step
  // is 40 kHz and the last point lands on the bandwidth: 55 x 40 = 2200 kHz, or 50 x 40 = 2000
  // kHz.
  const struct {
    std::uint8_t code;
    std::int16_t range;
    std::int32_t bandwidth, first, last, step;
  } cases[] = {
      {24, 7, 2200, 2, 50, 1},        {24, 0, 2200, 1, 50, 2},   {26, 5, 2200, 1, 50, 200},
      {24, 6, 2200, 1, 55, 400},      {28, 6, 2000, 1, 50, 400}, {24, 9, 2200, 20, 400, 10},
      {kCodeTenReceiving, 7, 2200, 1, 10, 5}, {kCodeSingleEndLoss, 3, 2200, 1, 48, 250},
  };
  for (const auto& c : cases) {
    CurrentTestCode = c.code;
    SweepRange = TransmitRange = c.range;
    Bandwidth = c.bandwidth;
    EXPECT_EQ(FirstSweepPoint(), c.first) << int(c.code) << " range " << c.range;
    EXPECT_EQ(LastSweepPoint(), c.last) << int(c.code) << " range " << c.range;
    EXPECT_EQ(SweepStep(), c.step) << int(c.code) << " range " << c.range;
  }
}

TEST_F(OtherSingleTestsTest, SweptLossFromTheOneFrequencyTestIsMeasuredSavedAndListed) {
  CurrentTestCode = kCodeLoss;
  SweepRange = 6;
  Bandwidth = 2200;
  bool wideGrid = false, blankFirst = false;
  Keys(300, {kKeyF6});
  host.At(600, [&] {
    EXPECT_EQ(CurrentTestCode, 24);
    // Column 28 + 167 = 195 is the right edge of the grid; the next column must be blank, so a
    // wider grid fails as well.
    wideGrid = Lit(0, 28 + 167, 36, 28 + 167, 164) > 100 && Lit(0, 28 + 168, 40, 28 + 168, 160) == 0;
  });
  Keys(700, {kStart});
  Keys(3000, {kKeyF1});
  Keys(3500, {kEnter});
  // Range 7 leaves point 1 empty; the list shows it blank.
  Keys(5500, {kKeyF5, kKeyUp, kKeyUp, kEnter, kStart});
  Keys(7500, {kStart, kKeyF2});
  host.At(8200, [&] {
    // Finding 0.2 shows that the list was drawn, so the absence of 0.1 means a blank row and not a
    // missing list.
    blankFirst = SingleValues[1] == kNoValue && SingleValues[2] != kNoValue && texts.Find(" 0.1").empty() &&
                 !texts.Find(" 0.2").empty();
  });
  Keys(8400, {kKeyF2, kEsc, kEsc});
  RunSingleTest();
  EXPECT_TRUE(wideGrid) << "168 pixels for 55 points";
  EXPECT_EQ(SingleDirectory[0][result_entry::kKind], 13);
  EXPECT_EQ(SingleBodyImage[single_body::kTestCode], 24);
  // The second sweep was not saved, so the body still holds the first: range 6 ends at point 55
  // and word 56 stays empty.
  EXPECT_NE(ValueWord(55), kNoValue);
  EXPECT_EQ(ValueWord(56), kNoValue);
  EXPECT_TRUE(blankFirst);
  EXPECT_EQ(SweepRange, 7) << "the sweep settings stay";
}

TEST_F(OtherSingleTestsTest, RangeNineIsForLossAndCrosstalkOnly) {
  SweepRange = 9;
  CurrentTestCode = 26;
  Keys(300, {kEsc});
  // Entering the sweep with code 26 must replace range 9 with 7, even when no measurement is
  // started.
  RunSweepTest();
  EXPECT_EQ(SweepRange, 7);
}

TEST_F(OtherSingleTestsTest, LoadCoilDetectionFindsTheCoilAndHandsTheLineToTheReflectometer) {
  TdrBoardPresent = true;
  XdslVariant = 0;
  SingleLine = 1;
  bool found = false, offered = false;
  Keys(300, {kStart});
  host.At(4000, [&] {
    found = ShowsText(kTextCoilDetected, 30, 188);
    offered = ShowsText(kTextFindCoilLocation, 30, 200);
  });
  Keys(4200, {kKeyF6});
  bool tdr = false;
  host.At(5000, [&] { tdr = TdrChannel == 1; });
  Keys(5500, {kEsc, kEsc, kEsc});
  RunLoadCoilDetection();
  EXPECT_TRUE(found);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(tdr) << "the reflectometer runs on the test's line";
  // The finished sweep's values stay in SingleValues after the screen closes, so the search can be
  // repeated on them here.
  EXPECT_EQ(FindLoadCoil(), 17) << "the rises after point 17";
}

TEST_F(OtherSingleTestsTest, LoadCoilF6DoesNothingWithoutACoilOrATdrBoard) {
  // A flat curve has no rise to find, so the search returns 0. The run below measures again and
  // does find a coil, which leaves the missing board as the reason for no offer.
  for (int i = 1; i <= 50; ++i) SingleValues[i] = 6000;
  EXPECT_EQ(FindLoadCoil(), 0);
  TdrBoardPresent = false;
  bool noOffer = false, still = false;
  Keys(300, {kStart});
  host.At(4000, [&] { noOffer = ShowsText(kTextCoilDetected, 30, 188) && texts.Find("TDR").empty(); });
  Keys(4200, {kKeyF6});
  host.At(4600, [&] { still = ShowsText(kTextLoadCoilDetection, 160, 4, Align::kCentred); });
  Keys(4800, {kEsc});
  RunLoadCoilDetection();
  EXPECT_TRUE(noOffer);
  EXPECT_TRUE(still);
}

// --- group delay ---

TEST_F(OtherSingleTestsTest, GroupDelayReceiverShowsTheDemoCurvesAndSavesKind27) {
  ImpedanceChoiceMax = 4;
  bool low = false, high = false, noZ = false;
  Keys(300, {kKeyF5});
  Keys(600, {kStart});
  host.At(900, [&] {
    low = ShowsString("   10.0", 40, 165) && ShowsString("  1.000", 230, 165);
    noZ = texts.Find("Z").empty();
  });
  Keys(1000, {kStart});
  // From 0.2 to 3.7 kHz there are 35 steps of 0.1 kHz, so 36 clicks leave one spare; the last
  // comes at 3300 ms, ahead of the check at 3600.
  for (int i = 0; i < 36; ++i) host.ClickKey(1200 + 60 * static_cast<std::uint64_t>(i), PanelKeyOf(kKeyRight));
  host.At(3600, [&] { high = ShowsString("   45.0", 40, 165) && ShowsString("  4.500", 230, 165); });
  Keys(3700, {kKeyF4, kKeyF1});
  Keys(4300, {kEnter});
  Keys(6000, {kEsc});
  RunGroupDelay();
  EXPECT_TRUE(low) << "0.2 kHz";
  EXPECT_TRUE(high) << "3.7 kHz";
  EXPECT_TRUE(noZ) << "no impedance choice on a 600-ohm device";
  EXPECT_EQ(SingleDirectory[0][result_entry::kKind], 27);
  EXPECT_EQ(SingleBodyImage[single_body::kTestCode], kCodeGroupDelay);
  // Two curves are stored 40 words apart, 36 points each from 0.2 to 3.7 kHz. Their first words
  // read 1000, which is 10.0 dB in hundredths or 1.000 ms in thousandths; their last read 4500,
  // for 45.0 dB and 4.500 ms.
  EXPECT_EQ(ValueWord(0), 1000);
  EXPECT_EQ(ValueWord(35), 4500);
  EXPECT_EQ(ValueWord(40), 1000);
  EXPECT_EQ(ValueWord(75), 4500);
}

// --- micro interruptions ---

TEST(IntervalPackingTest, CountsKeepAMantissaAndADecade) {
  std::memset(SingleBodyImage, 0, sizeof SingleBodyImage);
  // A count is kept as 0 to 15 times 1, 10, 100 or 1000, rounded down to the largest value that
  // fits. So 19 becomes 15 x 1, because 1 x 10 would be less; 175 becomes 15 x 10 = 150, and
  // 999999 stops at 15 x 1000.
  const struct {
    std::uint32_t count, stored;
  } cases[] = {{0, 0}, {7, 7}, {15, 15}, {19, 15}, {175, 150}, {2000, 2000}, {999999, 15000}};
  for (int k = 0; k < interruption_body::kCategories; ++k)
    for (const auto& c : cases) {
      SetIntervalCount(239, k, c.count);
      EXPECT_EQ(IntervalCount(239, k), c.stored) << c.count << " in category " << k;
    }
  // The fields are all written before the first is read back; checking them one at a time would
  // miss a neighbour being overwritten.
  for (int k = 0; k < interruption_body::kCategories; ++k) SetIntervalCount(3, k, 2000);
  for (int k = 0; k < interruption_body::kCategories; ++k)
    EXPECT_EQ(IntervalCount(3, k), 2000u) << "the fields of one record do not overlap";
  EXPECT_FALSE(IntervalFlagged(3));
  // The lost times add up to 8820, so an interval of 10000 gives 0.882; in one of 60 the sum is
  // longer than the interval and the ratio stops at 1.
  EXPECT_NEAR(IntervalLossRatio(3, 10000), (20 + 200 + 8600) / 10000.0, 1e-9);
  EXPECT_DOUBLE_EQ(IntervalLossRatio(3, 60), 1.0) << "at most 1";
  // Records are 4 bytes long, so this is the last byte of interval 5. Its counts are zero, and the
  // flag bit alone must give full loss.
  SingleBodyImage[interruption_body::kIntervals + 4 * 5 + 3] = 0x40;
  EXPECT_DOUBLE_EQ(IntervalLossRatio(5, 60), 1.0) << "flagged";
}

TEST(IntervalPackingTest, IntervalsShownNeverPassTheBody) {
  std::memset(SingleBodyImage, 0, sizeof SingleBodyImage);
  common::WriteU16LE(SingleBodyImage + interruption_body::kMinutes, 4);
  // Time counts in 0.1 ms, 600000 to the minute. The body has 240 intervals, so their length is
  // the test time divided by 240: 4 minutes give 1 s, 4320 minutes give 1080 s.
  common::WriteU32LE(SingleBodyImage + interruption_body::kElapsed, 4 * 600000);
  EXPECT_EQ(IntervalsShown(), 240) << "4 minutes: 240 intervals of 1 s";
  common::WriteU32LE(SingleBodyImage + interruption_body::kElapsed, 0xFFFFFFFF);
  EXPECT_EQ(IntervalsShown(), 240);
  common::WriteU16LE(SingleBodyImage + interruption_body::kMinutes, 4320);
  common::WriteU32LE(SingleBodyImage + interruption_body::kElapsed, 1080 * 10000 * 3);
  EXPECT_EQ(IntervalsShown(), 3) << "72 hours: intervals of 1080 s";
  // With no test time the interval length would be 0, so the result must be 0 even though the
  // elapsed time is not.
  common::WriteU16LE(SingleBodyImage + interruption_body::kMinutes, 0);
  EXPECT_EQ(IntervalsShown(), 0);
}

TEST_F(OtherSingleTestsTest, MicroInterruptionsThresholdListFollowsTheTestSignal) {
  // 2 kHz with 20 dB, then the signal switched to 82 kHz.
  bool twenty = false, three = false, fourEntries = false;
  Keys(300, {kKeyF5, kKeyDown, kEnter});
  host.At(900, [&] { twenty = ShowsText(kTextThresholds + 3, 170, 82); });
  Keys(1000, {kKeyF6, kKeyUp, kEnter});
  // The chosen entry 3 does not exist in the 82 kHz list, so the selection falls back to entry 0.
  host.At(1700, [&] { three = ShowsText(kTextThresholds, 170, 82); });
  // Down from 3 dB wraps to the last entry: 10 dB with three entries.
  Keys(1800, {kKeyF5, kKeyDown, kEnter});
  host.At(2500, [&] { fourEntries = ShowsText(kTextThresholds + 2, 170, 82); });
  Keys(2700, {kEsc});
  RunMicroInterruptions();
  EXPECT_TRUE(twenty);
  EXPECT_TRUE(three) << "20 dB is not offered with 82 kHz";
  EXPECT_TRUE(fourEntries);
}

TEST_F(OtherSingleTestsTest, MicroInterruptionsStartRecordsTheStartAndEscAsksFirst) {
  bool started = false, asked = false, kept = false;
  Keys(300, {kStart});
  host.At(900, [&] {
    // The field holds the whole test length, 2400000 units of 0.1 ms, soon after the start, while
    // the time on the screen reads 0:00:00.
    EXPECT_EQ(common::ReadU32LE(SingleBodyImage + interruption_body::kElapsed), 4u * 600000u);
    EXPECT_EQ(common::ReadU16LE(SingleBodyImage + interruption_body::kMinutes), 4);
    EXPECT_EQ(common::ReadU32LE(SingleBodyImage + interruption_body::kStartTime), ClockSeconds);
    started = ShowsString(" 0:00:00", 170, 58) && ShowsString("   0", 170, 116);
  });
  Keys(1000, {kEsc});
  host.At(1300, [&] { asked = ShowsText(kTextUnsavedResultsLost, 160, 100, Align::kCentred); });
  Keys(1400, {kKeyF5});
  host.At(1700, [&] { kept = ShowsText(kTextMicroInterruptions, 150, 4, Align::kCentred); });
  Keys(1800, {kKeyF1});
  Keys(2400, {kEnter});
  Keys(4500, {kEsc});
  RunMicroInterruptions();
  EXPECT_TRUE(started);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(kept) << "NO keeps the screen";
  EXPECT_EQ(SingleDirectory[0][result_entry::kKind], 28) << "saved, so Esc leaves without asking";
  EXPECT_EQ(SingleBodyImage[single_body::kTestCode], kCodeInterruptions);
  EXPECT_EQ(common::ReadU32LE(SingleBodyImage + interruption_body::kCounts), 0u) << "no events in this program";
}

}  // namespace
}  // namespace firmware::testing
