#include <cstdint>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/bitrate_prediction.h"
#include "firmware/xdsl/curve_readout.h"

namespace firmware::testing {
namespace {

class AutoResultViewerTest : public FirmwareScreenTest {
 protected:
  static void SetParam(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
  }
  static void SetWord(std::size_t offset, std::int32_t value) {
    common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(value));
  }
  // An ADSL record whose tones 1..tones carry far more than maxBits each:
  // loss 0 dB, noise -140 dBm per tone.
  static void CleanAdslLine(int tones, int maxBits, std::uint8_t standard = 0) {
    AutoEntryImage[auto_entry::kKind] = 10;
    SetParam(0, 10);
    SetParam(8, 1);
    SetParam(10, 1);
    SetParam(12, tones);
    SetParam(14, 0);
    SetParam(16, -365);
    SetParam(28, maxBits);
    AutoParamsImage[auto_params::kSystemParams + 42] = standard;
    for (int k = 0; k < 511; ++k) {
      SetWord(14 + 2 * static_cast<std::size_t>(k), 0);
      SetWord(1038 + 2 * static_cast<std::size_t>(k), -14000);
    }
  }
};

TEST_F(AutoResultViewerTest, DownstreamRateRoundsTheBitTotalToTheNearest32Kbps) {
  struct Case {
    int tones, maxBits;
    std::uint8_t standard;
    std::int16_t rate;
    const char* what;
  } cases[] = {
      {25, 4, 0, 416, "100 bits give 400, rounded up to 416"},
      {33, 3, 0, 384, "99 bits give 396, rounded down to 384"},
      {25, 4, 147, 384, "the line standard 147 rounds 400 down"},
      {40, 1, 0, 0, "a tone of one bit carries none"},
  };
  for (const Case& c : cases) {
    CleanAdslLine(c.tones, c.maxBits, c.standard);
    PredictAdslDown(0);
    EXPECT_EQ(PredictedRateDown[0], c.rate) << c.what;
  }
}

TEST_F(AutoResultViewerTest, UnmeasuredTonesAndAZeroFirstToneCarryNoBits) {
  CleanAdslLine(25, 4);
  SetWord(14 + 2 * 3, kNoValue);
  PredictAdslDown(0);
  EXPECT_EQ(TotalBitsDown, 96) << "tone 4 was not measured";
  CleanAdslLine(25, 4);
  SetParam(8, 0);
  PredictAdslDown(0);
  EXPECT_EQ(TotalBitsDown, 100) << "a first tone of 0 starts at tone 1";
  for (int k = 0; k < 511; ++k) SetWord(14 + 2 * static_cast<std::size_t>(k), kNoValue);
  PredictAdslDown(0);
  EXPECT_EQ(PredictedRateDown[0], 0) << "a run whose loss step returned nothing predicts nothing";
}

TEST_F(AutoResultViewerTest, OnePairRatesFollowTheRateRule) {
  AutoEntryImage[auto_entry::kKind] = 2;
  SetParam(8, 2048);
  SetParam(10, 10);
  SetParam(12, 1100);
  SetParam(14, 1350);
  SetParam(26, 0);
  SetWord(auto_body::kBandWord, 2000);
  for (int i = 0; i < 55; ++i) {
    SetWord(14 + 2 * static_cast<std::size_t>(i), 1000 + 50 * i);
    SetWord(234 + 2 * static_cast<std::size_t>(i), -9000);
  }
  for (const std::int8_t rule : {-1, -2, 0}) {
    AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(rule);
    PredictDslBitrate(0, 0);
    const auto rate = static_cast<std::int32_t>(DslPredictedRate[0][0]);
    EXPECT_GT(rate, 0) << int(rule);
    if (rule != 0)
      EXPECT_EQ(rate % 64, 8) << int(rule);
    else
      EXPECT_EQ(rate % 8, 0);
  }
  // A lowest frequency above the curve's points keeps the sums inside them.
  SetParam(10, 2000);
  AutoLimitsImage[cable_limits::kRuleCode] = static_cast<std::uint8_t>(-1);
  PredictDslBitrate(0, 0);
  EXPECT_EQ(DslPredictedRate[0][0], 0.0f);
}

TEST_F(AutoResultViewerTest, StoredResultOpensItsListCurveAndValueTable) {
  // STORED RESULTS -> AUTOMATIC TESTS -> the first demonstration result.
  Keys(6000, {kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEnter, kKeyEnter});
  Keys(7500, {kKeyEnter});
  bool list = false, verdict = false, curve = false, table = false, back = false;
  host.At(9500, [&] {
    list = ShowsText(kTextResultLabel, 64, 82, Align::kRight);
    verdict = EvaluationDone == 1;
  });
  Keys(10000, {kKeyEnter});
  host.At(11500, [&] {
    curve = (ShownStepCode == 18 || ShownStepCode == 1) && StepCurveA != nullptr;
  });
  Keys(12000, {kKeyF2});
  host.At(13000, [&] { table = ShowsText(kTextMaster, 160, 3, Align::kCentred); });
  Keys(13500, {kKeyEsc});
  host.At(15000, [&] { back = ShowsText(kTextResultLabel, 64, 82, Align::kRight); });
  Keys(15500, {kKeyEsc, kKeyEsc, kKeyEsc});
  PowerOnUntil(17000);
  EXPECT_TRUE(list);
  EXPECT_TRUE(verdict);
  EXPECT_TRUE(curve) << "row 0 is the loss curve";
  EXPECT_TRUE(table) << "B lists curve A";
  EXPECT_TRUE(back) << "Esc in the table returns to the list";
}

}  // namespace
}  // namespace firmware::testing
