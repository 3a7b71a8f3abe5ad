/*
 * Builds TDR records with two ramps as traces and checks how they are decoded, which settings are
 * refused and what the graph block and labels hold afterwards. Most tests work on a slot of their
 * own: the record is decoded first, and only on success are the graph block and labels filled from
 * it. The last test goes through the dispatcher instead, with CurrentRecord as input and TdrSlots
 * as output, and restores the shared hooks itself.
 */
#include "transfer/decode/tdr_result.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

// A TDR record: test code, mode, pulse, range, gain step, velocity factor
// and two ramps as traces.
void BuildTdrRecord(ResultRecord& record, uint8_t testCode, uint8_t mode, uint8_t range, uint8_t gainStep = 2,
                    float velocity = 0.67f) {
  record.fill(0);
  record[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Tdr);
  record[rec::kResultKind] = testCode;
  uint8_t* body = &record[rec::kBody];
  body[tdr_body::kMode] = mode;
  body[tdr_body::kPulseCode] = 3;
  body[tdr_body::kRangeCode] = range;
  body[tdr_body::kGainStep] = gainStep;
  common::WriteF32BE(body + tdr_body::kVelocityFactor, velocity);
  for (int i = 0; i < kTdrPoints; ++i) {
    // Trace 1 starts at -500 so that a lost sign would show. The cast stores a negative number as
    // its two's complement, so -500 is written as 65036.
    common::WriteU16BE(body + tdr_body::kTrace1 + 2 * i, static_cast<uint16_t>(i - 500));
    common::WriteU16BE(body + tdr_body::kTrace2 + 2 * i, static_cast<uint16_t>(2 * i));
  }
}

class TdrResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Titles and labels are looked up by this global index, so it is set before anything is
    // decoded.
    common::LangIndex = 0;
    slot_ = std::make_unique<TdrResultSlot>();
  }
  // Decodes and, as the opener does once its window exists, fills the graph
  // block and the labels.
  bool Open(uint8_t testCode, uint8_t mode, uint8_t range, uint8_t gainStep = 2, float velocity = 0.67f) {
    BuildTdrRecord(slot_->Record, testCode, mode, range, gainStep, velocity);
    // A refused record returns before the graph block and labels are filled, since both build on
    // decoded values.
    if (!DecodeTdrResult(*slot_)) return false;
    FillTdrGraphBlock(*slot_);
    FillTdrLabels(*slot_);
    return true;
  }
  std::unique_ptr<TdrResultSlot> slot_;
};

TEST_F(TdrResultTest, LtModeOnTheOneKilometreRange) {
  // Set before decoding to prove that DecodeTdrResult clears it.
  slot_->StoredPresent[2] = 1;
  ASSERT_TRUE(Open(31, 8, 3));
  const TdrResultSlot& s = *slot_;
  EXPECT_STREQ(s.GraphBlock.Title, "TDR LT");
  EXPECT_STREQ(s.GraphBlock.Subtitle, "Line 1");
  EXPECT_STREQ(s.RangeText, "1");
  EXPECT_STREQ(s.RangeUnit, "km");
  EXPECT_EQ(s.RangeMeters, 1000);
  EXPECT_STREQ(s.PulseText, "250");
  EXPECT_FLOAT_EQ(s.Distances[1], 1.0f);
  EXPECT_FLOAT_EQ(s.Distances[1000], 1000.0f);
  EXPECT_STREQ(s.DistanceTexts[0], "0.0");
  EXPECT_STREQ(s.DistanceTexts[1000], "1000.0");
  EXPECT_EQ(s.GraphBlock.Trace1Present, 1u);
  EXPECT_EQ(s.GraphBlock.Trace2Present, 1u);
  // The pointers themselves are compared: the graph block refers to the slot's arrays instead of
  // copying them, so the slot has to stay in place as long as the block is used.
  EXPECT_EQ(s.GraphBlock.Trace2Values, s.Trace2);
  EXPECT_FLOAT_EQ(s.Trace1[0], -500);
  EXPECT_FLOAT_EQ(s.Trace2[1000], 2000);
  EXPECT_EQ(s.GraphBlock.FirstIndex, 0);
  EXPECT_EQ(s.GraphBlock.PointCount, kTdrPoints);
  EXPECT_EQ(s.GraphBlock.XValues, s.Distances);
  EXPECT_EQ(s.GraphBlock.XTextWidth, 10u);
  EXPECT_STREQ(s.GraphBlock.XUnit, "m");
  EXPECT_EQ(s.GraphBlock.HeaderTexts[2], s.Header.DateText);
  EXPECT_FLOAT_EQ(s.GraphBlock.YMin, -2048);
  EXPECT_FLOAT_EQ(s.GraphBlock.YMax, 2048);
  EXPECT_EQ(s.SpecialModeAllowed, 0u);
  EXPECT_EQ(s.StoredPresent[2], 0u);  // a new result starts with no comparison trace
}

TEST_F(TdrResultTest, TitlesAndTracesByMode) {
  // The mode picks the line in the subtitle, while the second trace appears in the LT modes 8 and
  // 9 only. Special mode is allowed in the rows with test code 30.
  const struct {
    uint8_t TestCode, Mode;
    const char* Title;
    const char* Subtitle;
    uint32_t SecondTrace, SpecialMode;
  } cases[] = {
      {30, 0, "TDR", "Line 1", 0, 1},    {30, 1, "TDR", "Line 2", 0, 1},    {32, 3, "TDR XTALK", "", 0, 0},
      {31, 8, "TDR LT", "Line 1", 1, 0}, {31, 9, "TDR LT", "Line 2", 1, 0},
  };
  for (const auto& c : cases) {
    *slot_ = TdrResultSlot{};
    ASSERT_TRUE(Open(c.TestCode, c.Mode, 0)) << int(c.Mode);
    ASSERT_NE(slot_->GraphBlock.Subtitle, nullptr);  // the crosstalk subtitle is empty, not absent
    EXPECT_STREQ(slot_->GraphBlock.Title, c.Title);
    EXPECT_STREQ(slot_->GraphBlock.Subtitle, c.Subtitle);
    EXPECT_EQ(slot_->GraphBlock.Trace2Present, c.SecondTrace) << int(c.Mode);
    EXPECT_EQ(slot_->SpecialModeAllowed, c.SpecialMode) << int(c.Mode);
    // Without a second trace nothing of the body's second trace is taken.
    EXPECT_FLOAT_EQ(slot_->Trace2[1000], c.SecondTrace ? 2000 : 0);
  }
}

TEST_F(TdrResultTest, GainAndVelocityTexts) {
  ASSERT_TRUE(Open(30, 0, 4, 12, 0.67f));
  // Each gain step is 6 dB, so step 12 gives 72.
  EXPECT_EQ(slot_->GainDb, 72);
  EXPECT_STREQ(slot_->GainText, "72");
  EXPECT_STREQ(slot_->VelocityFactorText, "0.670");
  // The speed is in metres per microsecond, with light taken as 300: 0.67 x 300 = 201.0, and half
  // of it is 100.5.
  EXPECT_STREQ(slot_->SpeedText, "201.0");
  EXPECT_STREQ(slot_->HalfSpeedText, "100.5");
  EXPECT_STREQ(slot_->RangeText, "2.5");
  EXPECT_STREQ(slot_->RangeUnit, "km");
  EXPECT_STREQ(slot_->GainLabel, "Gain");
  EXPECT_STREQ(slot_->HalfSpeedLabel, "V/2");
  EXPECT_STREQ(slot_->ZoomLabel, "Zoom");
}

TEST_F(TdrResultTest, DistancesAreRangeTimesIndexOverThousand) {
  const uint16_t ranges[] = {100, 250, 500, 1000, 2500, 5000, 10000, 20000};
  for (uint8_t code = 0; code < kTdrRangeCodes; ++code) {
    ASSERT_TRUE(Open(30, 0, code));
    EXPECT_EQ(slot_->RangeMeters, ranges[code]);
    // Codes 0 to 2 are the ranges up to 500 m; from 1000 m on the text is in km.
    EXPECT_STREQ(slot_->RangeUnit, code <= 2 ? "m" : "km");
    for (int i : {0, 1, 333, 1000}) {
      // One point is a thousandth of the range, and the tolerance is a thousandth of that step. On
      // the 2500 m range, point 333 lies at 832.5 m, give or take 2.5 mm.
      EXPECT_NEAR(slot_->Distances[i], ranges[code] * i / 1000.0, 1e-3 * ranges[code] / 1000.0) << int(code);
    }
  }
  // The slot still holds the last range of the loop, 20000 m, where one step is 20 m.
  EXPECT_STREQ(slot_->DistanceTexts[1], "20.0");
}

TEST_F(TdrResultTest, SamplesKeepTheirSign) {
  // The high byte comes first and bit 15 is the sign, so 0xF800 is -2048 and 0x8000 the lowest
  // value, -32768.
  const uint8_t raw[][2] = {{0xF8, 0x00}, {0x7F, 0xFF}, {0x80, 0x00}, {0x00, 0x01}};
  const float expected[] = {-2048, 32767, -32768, 1};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(DecodeRawInt16(raw[i]), expected[i]);
  const uint8_t vf[] = {0x3F, 0x2B, 0x85, 0x1F};  // 0.67
  EXPECT_FLOAT_EQ(DecodeRawFloat(vf), 0.67f);
}

TEST_F(TdrResultTest, SettingsOutsideTheirTablesAreRefused) {
  // These modes lie between and beyond the ones used above (0, 1, 3, 8 and 9), so a plain upper
  // limit would not be enough to refuse them.
  for (uint8_t mode : {2, 4, 7, 10, 255}) EXPECT_FALSE(Open(30, mode, 0)) << int(mode);
  EXPECT_FALSE(Open(30, 0, 8));
  EXPECT_FALSE(Open(30, 0, 255));
  EXPECT_FALSE(Open(30, 0, 0, 43));  // 258 dB does not fit the gain byte
  // Step 42 gives 42 x 6 = 252, the largest multiple of 6 that a byte can hold.
  EXPECT_TRUE(Open(30, 0, 0, 42));
  EXPECT_EQ(slot_->GainDb, 252);

  BuildTdrRecord(slot_->Record, 30, 0, 0);
  // BuildTdrRecord writes a fixed pulse code, so the byte is patched in the finished record. Code
  // 9 is refused and code 8 accepted; the same slot can be decoded again after a refusal.
  slot_->Record[rec::kBody + tdr_body::kPulseCode] = 9;
  EXPECT_FALSE(DecodeTdrResult(*slot_));
  slot_->Record[rec::kBody + tdr_body::kPulseCode] = 8;
  ASSERT_TRUE(DecodeTdrResult(*slot_));
  EXPECT_STREQ(slot_->PulseText, "10");
  // A range code past the table gives 0 metres, so a caller that divides by the range has to check
  // for it.
  EXPECT_EQ(TdrRangeMetres(8), 0);
}

TEST(TdrDispatchTest, ARefusedRecordIsReportedAndLeavesNoSlot) {
  // Static, so that the lambda below can set it without a capture. It is also cleared by hand
  // before each opening.
  static ErrorCode reported;
  reported = 0;
  ResetShellHooks();
  ResetResultDispatch();
  ClearSlots();
  Shell.ReportError = [](ErrorCode code) { reported = code; };
  // The decoder's false result is what makes the dispatcher report the error and give up the slot
  // it had made.
  RegisterTdrDecoder([] { return DecodeTdrResult(*ActiveTdr()); });

  // Range code 9 is past the table, so this record is refused.
  BuildTdrRecord(CurrentRecord, 30, 0, 9);
  OpenResultRecord();
  EXPECT_EQ(reported, kErrorResultNotAvailable);
  EXPECT_EQ(TdrSlots.Count(), 0);

  reported = 0;
  BuildTdrRecord(CurrentRecord, 30, 1, 2);
  OpenResultRecord();
  EXPECT_EQ(reported, 0);
  ASSERT_EQ(TdrSlots.Count(), 1);
  EXPECT_STREQ(ActiveTdr()->RangeText, "500");

  // This test has no fixture, so it puts the shared slots and hooks back itself; otherwise its
  // error handler and decoder would stay registered for later tests.
  ClearSlots();
  ResetResultDispatch();
  ResetShellHooks();
}

}  // namespace
}  // namespace transfer
