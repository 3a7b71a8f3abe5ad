#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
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

}  // namespace
}  // namespace firmware::testing
