#include <gtest/gtest.h>

#include <vector>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop;

class SpectrumAnalyzerTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
    XdslVariant = 1;
    SpectrumSpan = 1;
    SpectrumDensity = 0;
    SpectrumInput = 2;
  }
  static std::int16_t ValueWord(int i) {
    return common::ReadS16LE(SingleBodyImage + single_body::kValues + 2 * static_cast<std::size_t>(i));
  }

  static bool SoftKeyShows(int slot, TextId label) { return Shows([=] { DrawSoftKeyLabel(slot, label); }); }

  headless::TextLog texts;
};

TEST_F(SpectrumAnalyzerTest, StartSaveAndStoredResultsShowTheSpectrumAgain) {
  bool live = false, stored = false;
  Keys(300, {kStart});
  host.At(1500, [&] { live = ShowsString(" -50.0", 247, 146) && SingleValues[200] == -5000; });
  Keys(1600, {kKeyF1});
  Keys(2200, {kEnter});
  // The list shows the spectrum's own points in kHz.
  bool list = false;
  Keys(2800, {kKeyF2});
  host.At(3300, [&] { list = !texts.Find("   1.000").empty() && !texts.Find("  50.000").empty() && texts.Find("  51.000").empty(); });
  Keys(3400, {kKeyF2});
  Keys(4000, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(live);
  EXPECT_TRUE(list);
  EXPECT_EQ(CurrentTestCode, kCodeNoise);
  EXPECT_EQ(SingleBodyImage[single_body::kTestCode], kCodeSpectrum);
  EXPECT_EQ(ValueWord(1), -5000);

  SpectrumSpan = 3;
  SpectrumMode = 0;
  for (std::int16_t& v : SingleValues) v = kNoValue;
  Keys(host.NowMs() + 200, {kEnter});
  host.At(host.NowMs() + 1200, [&] {
    stored = StoredView && SpectrumSpan == 1 && ShowsString(" -50.0", 247, 146) &&
             ShowsText(kTextSpectrumAnalyzer, 135, 5, Align::kCentred);
  });
  Keys(host.NowMs() + 1500, {kEsc, kEsc});
  ShowStoredSingleResult();
  EXPECT_TRUE(stored) << "the stored spectrum with its span";

  // REF takes the stored analyser result as the baseline.
  Keys(host.NowMs() + 300, {kKeyF1});
  Keys(host.NowMs() + 900, {kEnter});
  bool baseline = false;
  host.At(host.NowMs() + 2000, [&] { baseline = BaselineShown == 1 && SingleValues[241] == -5000 && SingleValues[1] == kNoValue; });
  Keys(host.NowMs() + 2200, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(baseline);
}

TEST_F(SpectrumAnalyzerTest, SpanThreeFollowsTheDeviceBandwidth) {
  Bandwidth = 2200;
  SpectrumSpan = 3;
  EXPECT_EQ(SpectrumPointCount(), 220);
  bool frame = false;
  host.At(400, [&] { frame = Lit(0, 25 + 221, 30, 25 + 221, 200) > 150 && Lit(0, 25 + 222, 30, 25 + 222, 200) == 0; });
  Keys(500, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(frame) << "222 pixels wide";
}

TEST_F(SpectrumAnalyzerTest, AverageAndPeakAndTheDensityDisplay) {
  bool average = false, peak = false, density = false;
  // AVG is a running mean of the sweeps since the restart.
  Keys(300, {kStart, kKeyF4, kKeyDown, kEnter});
  host.At(2500, [&] { average = SpectrumMode == 2 && ShowsString(" -50.0", 247, 146); });
  // PEAK keeps the highest value per point: the lower dBm/Hz levels do not
  // replace it; in NORM they show 30.0 dB lower.
  Keys(2600, {kKeyF4, kKeyDown, kEnter, kKeyF3});
  host.At(3800, [&] { peak = SpectrumMode == 1 && SpectrumDensity == 2 && ShowsString("-50.0", 247, 146); });
  Keys(3900, {kKeyF4, kKeyDown, kEnter});
  host.At(5000, [&] { density = SpectrumMode == 0 && ShowsString("-80.0", 247, 146); });
  Keys(5100, {kKeyF1});
  Keys(5700, {kEnter});
  Keys(6500, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(average);
  EXPECT_TRUE(peak);
  EXPECT_TRUE(density) << "1000 Hz bandwidth: 30.0 dB lower";
  EXPECT_EQ(ValueWord(5), -5000) << "saved in dBm";
}

TEST_F(SpectrumAnalyzerTest, ZoomKeepsTheFrequencyUnderTheCursor) {
  ZoomIndex = 0;
  ZoomStart = 0;
  EXPECT_DOUBLE_EQ(SpectrumPointFrequency(100), 100000.0);
  const std::int32_t absolute = (ZoomStart + 100) * 4 / 1;
  EXPECT_EQ(absolute, 400);
  EXPECT_EQ(SpectrumZoomStart(absolute, 2), 300);
  ZoomIndex = 2;
  ZoomStart = 300;
  EXPECT_DOUBLE_EQ(SpectrumPointStep(), 250.0);
  EXPECT_DOUBLE_EQ(SpectrumPointFrequency(100), 100000.0);
}

TEST_F(SpectrumAnalyzerTest, CorrectionsAddToValuesAndMarkTheEmptyOnes) {
  std::int16_t values[221];
  for (auto& v : values) v = -5000;
  values[7] = kNoValue;
  SpectrumInput = 3;
  SetInputCorrection();
  ApplyInputCorrection(values, +1);
  EXPECT_EQ(values[0], -3600) << "ER 10 adds 14.0 dB";
  EXPECT_EQ(values[7], -19990);
  SpectrumSpan = 2;
  ZoomIndex = 1;
  ComputeSpectrumResolution();
  EXPECT_EQ(ResolutionBandwidth, 1250);
  EXPECT_EQ(SpectrumDensityCorrection, 3100);
}

TEST_F(SpectrumAnalyzerTest, ErTenInTheLowSpansBecomesHighImpedanceAt600Ohm) {
  SpectrumSpan = 0;
  SpectrumInput = 3;
  ImpedanceIndex = 1;
  Keys(400, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_EQ(SpectrumInput, 1);
  EXPECT_EQ(ImpedanceIndex, 4);
  EXPECT_EQ(InputTermination, 0);
}

// The noise spectrum that F6 of NOISE LEVEL opens: span 3 with the fixed
// 15 kHz bandwidth and its own keys, which act while it measures (F3 the
// input, F4 the impedance, F5 the mode), F6 back to NOISE LEVEL and Esc
// out of both.
TEST_F(SpectrumAnalyzerTest, TheNoiseSpectrumKeysActWhileMeasuringAndF6GoesBackToNoiseLevel) {
  CurrentTestCode = kCodeNoise;
  NoiseFilterIndex = 0;
  InputTermination = 1;
  ImpedanceIndex = 0;
  SpectrumSpan = 1;
  bool screen = false, keys = false, ticks = false;
  Keys(300, {kKeyF6});
  host.At(900, [&] {
    screen = ShowsText(kTextNoiseSpectrum, 135, 5, Align::kCentred) && SpectrumSpan == 3 &&
             ShowsString("  15", 253, 104) && ShowsText(kTextSpectrumInputs + 1, 250, 32);
    keys = SoftKeyShows(3, kTextInputKey) && SoftKeyShows(4, kTextZKey) && SoftKeyShows(5, kTextModeKey) &&
           SoftKeyShows(6, kTextWidebandKey) && !SoftKeyShows(1, kTextRefKey);
    // 220 points on this device: the middle tick stands under the middle
    // label at point 100, the last under point 220.
    ticks = Lit(0, 125, 209, 125, 210) == 2 && Lit(0, 245, 209, 245, 210) == 2 && Lit(0, 145, 209, 145, 210) == 0;
  });
  // Measuring: F3 opens the input list (HIGH IMP. after TERMIN.), F4 the
  // impedance, F5 the mode; none toggles the density.
  Keys(1000, {kStart, kKeyF3, kKeyUp, kEnter, kKeyF4, kKeyUp, kEnter, kKeyF5, kKeyDown, kEnter});
  bool settings = false, measured = false;
  host.At(3500, [&] {
    settings = SpectrumInput == 1 && InputTermination == 0 && ImpedanceIndex == 1 && SpectrumMode == 2 &&
               SpectrumDensity == 0 && Measuring;
    measured = ShowsString(" -50.0", 247, 146) && ShowsText(kTextSpectrumModes + 2, 262, 74) &&
               ShowsText(kTextSpectrumInputs + 0, 250, 32);
  });
  Keys(3600, {kKeyF6});
  bool back = false;
  host.At(4200, [&] {
    back = CurrentTestCode == kCodeNoise && ShowsText(kTextNoiseLevel, 160, 4, Align::kCentred) &&
           !ShowsText(kTextNoiseSpectrum, 135, 5, Align::kCentred);
  });
  Keys(4400, {kEsc});
  RunSingleTest();
  EXPECT_TRUE(screen);
  EXPECT_TRUE(keys);
  EXPECT_TRUE(ticks);
  EXPECT_TRUE(settings) << "input " << +SpectrumInput << " Z " << ImpedanceIndex << " mode " << +SpectrumMode;
  EXPECT_TRUE(measured);
  EXPECT_TRUE(back) << "F6 returns to NOISE LEVEL";

  // Esc in the noise spectrum leaves NOISE LEVEL as well.
  const std::uint64_t start = host.NowMs();
  Keys(start + 300, {kKeyF6});
  Keys(start + 900, {kEsc});
  Keys(start + 3000, {kEsc});
  RunSingleTest();
  EXPECT_LT(host.NowMs(), start + 3000);
  EXPECT_EQ(CurrentTestCode, kCodeNoise);
}

// A saved noise spectrum shows again as one; there its setting keys and F6
// do nothing, and only Esc leaves.
TEST_F(SpectrumAnalyzerTest, AStoredNoiseSpectrumIgnoresItsSettingKeysAndF6) {
  CurrentTestCode = kCodeNoise;
  InputTermination = 1;
  Keys(300, {kKeyF6, kStart});
  Keys(1500, {kKeyF1});
  Keys(2100, {kEnter});
  Keys(3000, {kEsc});
  RunSingleTest();
  EXPECT_EQ(SingleBodyImage[single_body::kTestCode], kCodeNoiseSpectrum);

  for (std::int16_t& v : SingleValues) v = kNoValue;
  const std::uint64_t start = host.NowMs();
  Keys(start + 200, {kEnter});
  Keys(start + 1000, {kKeyF3, kKeyF4, kKeyF5, kKeyF6});
  bool stored = false;
  host.At(start + 2500, [&] {
    stored = StoredView && ShowsText(kTextNoiseSpectrum, 135, 5, Align::kCentred) && ShowsString(" -50.0", 247, 146) &&
             SpectrumInput == 2 && SpectrumMode == 0;
  });
  Keys(start + 2600, {kEsc, kEsc});
  ShowStoredSingleResult();
  EXPECT_TRUE(stored) << "still the stored view after F3 to F6";
}

// F5 edits the span on the axis row: up and down step through the five
// spans with wrap, Enter takes the span with zoom and cursor reset, Esc
// restores span, zoom and cursor.
TEST_F(SpectrumAnalyzerTest, TheSpanEditorStepsWithWrapAndEscRestoresSpanZoomAndCursor) {
  headless::DspCommandLog commands;
  // Span 1, measuring, the cursor on point 11 (11 kHz), zoomed 2x: point 21
  // of 500 Hz steps from point 1.
  Keys(300, {kStart});
  Keys(500, {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight,
             kKeyRight, kKeyF6, kKeyUp, kEnter});
  std::int16_t zoomStart = -1;
  bool zoomed = false;
  host.At(2900, [&] {
    zoomStart = ZoomStart;
    zoomed = ZoomIndex == 1 && ShowsString("11.000", 249, 134);
    texts.clear();
  });
  // Down twice wraps from span 1 through 0 to 4; the axis shows span 4's
  // points as the user steps.
  Keys(3000, {kKeyF5, kKeyDown, kKeyDown});
  bool editing = false;
  host.At(3600, [&] {
    editing = SpectrumSpan == 4 && ZoomIndex == 0 && !texts.Find("0.2").empty() && !texts.Find("4").empty();
  });
  Keys(3700, {kEsc});
  bool restored = false;
  host.At(4300, [&] {
    restored = SpectrumSpan == 1 && ZoomIndex == 1 && ZoomStart == zoomStart && ShowsString("11.000", 249, 134) &&
               Measuring;
  });
  // Up from span 4 wraps to 0; Enter keeps it with the cursor on point 1.
  Keys(4400, {kKeyF5, kKeyDown, kKeyDown, kKeyUp, kEnter});
  bool taken = false;
  host.At(5500, [&] {
    taken = SpectrumSpan == 0 && ZoomIndex == 0 && ZoomStart == 1 && ShowsString("   200", 249, 134) &&
            ShowsString("    100", 253, 104) && Measuring;
  });
  Keys(5600, {kKeyF5, kKeyUp, kKeyUp, kKeyUp, kEnter});
  bool third = false;
  host.At(6800, [&] { third = SpectrumSpan == 3 && ZoomStart == 0 && ShowsString("   10", 249, 134); });
  Keys(6900, {kEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(zoomed);
  EXPECT_TRUE(editing);
  EXPECT_TRUE(restored) << "span " << SpectrumSpan;
  EXPECT_TRUE(taken) << "span " << SpectrumSpan << " start " << ZoomStart;
  EXPECT_TRUE(third);
  // The measurement restarts with the chosen span's command at zoom 1x.
  std::vector<std::int32_t> spans;
  for (const auto& e : commands.entries()) {
    const bool spectrum = e.command == kDspSpectrumFilter0 || e.command == kDspSpectrumFilter1 ||
                          e.command == kDspSpectrumFilter2 || e.command == kDspSpectrumFilter3 ||
                          e.command == kDspSpectrumFilter4;
    if (spectrum && (spans.empty() || spans.back() != e.command)) spans.push_back(e.command);
  }
  EXPECT_EQ(spans, (std::vector<std::int32_t>{kDspSpectrumFilter1, kDspSpectrumFilter0, kDspSpectrumFilter3}));
}

}  // namespace
}  // namespace firmware::testing
