/*
 * Checks how a type 13 or type 14 record becomes a filled TovaResultArea: curves, tone range,
 * texts and the recomputed part of the calculated loss. Each test fills the fixture's record with
 * Base, overwrites single fields through a RecordBuilder and calls Decode, which runs
 * PrepareTovaResult on that record in a slot. The stored calculated loss rises by 0.05 per tone,
 * so expected values follow from the array index: index 299 is tone 300 and holds 15.0.
 */
#include "transfer/decode/tova_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "testing/record_builder/record_builder.h"
#include "testing/record_builder/tova_record.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::tova;

class TovaResultTest : public AutoDecodeTest {
 protected:
  // Clears the record before filling it, so a loop over cases starts each one without the changes
  // of the last. The returned builder writes into the record member, so changes must come before
  // Decode.
  RecordBuilder Base(uint8_t type) {
    record = ResultRecord{};
    return BaseLine(record.data(), record.size(), type);
  }

  // Decodes the record in a fresh slot, as the dispatcher hands it over.
  TovaResultArea& Decode() {
    return DecodeInSlot<TovaResultArea>(record, PrepareTovaResult);
  }

  // Repeats the decoder's formula with the base line's coefficients 1, 2 and 0.5; the two must
  // stay in step or the expected values no longer match. Model(400) is 1 + 2 * 20 + 200 = 241.
  static double Model(double n) { return 1.0 + 2.0 * std::sqrt(n) + 0.5 * n; }

  ResultRecord record{};
};

TEST_F(TovaResultTest, Type13UnpacksTheCurvesTheEstimateAndItsTexts) {
  Base(13).Word(kMinSnr, 1234).SignedWord(kTxLevel, -350).Word(kTillMax, 380).Word(kTillSnr, 310);
  RecordBuilder(record.data(), record.size()).SignedWord(kLossAt, 1525).Float(kTovaAtLimit, 20.25f);
  const TovaResultArea& a = Decode();
  EXPECT_EQ(a.LineImpedance, 150);
  EXPECT_STREQ(a.LineImpedanceText, "150");
  EXPECT_EQ(a.TovaFirstTone, 0);
  EXPECT_EQ(a.TovaToneCount, 400);
  EXPECT_EQ(a.MeasuredLoss.Present, 1u);
  EXPECT_STREQ(a.MeasuredLoss.Texts[299], "15.0");
  EXPECT_STREQ(a.TovaNoise.Texts[0], "-90.0");
  EXPECT_STREQ(a.ToneNumberTexts[511], "512");
  EXPECT_STREQ(a.ToneFreqTexts[511], "2208.000");
  EXPECT_STREQ(a.ResultText, "Tova: 35.5 dB");
  EXPECT_STREQ(a.LimitTone.Text, "300");
  // Comes from the measured curve at tone 300, whereas LossAtLimit.Text below shows the record's
  // own field, here 1525 as 15.25.
  EXPECT_STREQ(a.LossAtLimitText, "15.00");
  EXPECT_STREQ(a.LossAtSnrText, "15.50");
  EXPECT_STREQ(a.MinSnr.Text, "12.34");
  EXPECT_STREQ(a.TxLevel.Text, "-3.50");
  EXPECT_STREQ(a.TillMax.Text, "380");
  EXPECT_STREQ(a.LossAtLimit.Text, "15.25");
  EXPECT_STREQ(a.TovaAtLimit.Text, "20.25");
  EXPECT_STREQ(a.GaugeText, "0.40");
  EXPECT_STREQ(a.ModelB.Text, "2.00000");
  EXPECT_EQ(a.TovaBodyWord, 2);
  EXPECT_EQ(a.ReceivingEnd, 1);
  EXPECT_EQ(a.GraphExtras().TovaMarkerTone, 300);
  EXPECT_STREQ(a.GraphExtras().TovaMarkerToneText, "300");
}

TEST_F(TovaResultTest, AbsentCurvesHaveNoTextsAndTheLimitLossNeedsTheMeasuredCurve) {
  Base(13).Words(kMeasured, 512, kNoValue).Words(kNoise, 512, kNoValue).SignedWord(kNoise + 2 * 200, -8000);
  const TovaResultArea& a = Decode();
  EXPECT_EQ(a.MeasuredLoss.Present, 0u);
  EXPECT_EQ(a.TovaNoise.Present, 1u) << "one word with a value makes the curve present";
  EXPECT_STREQ(a.MeasuredLoss.Texts[0], "");
  EXPECT_STREQ(a.MeasuredLoss.Texts[511], "");
  EXPECT_STREQ(a.LossAtLimitText, "");
  EXPECT_EQ(a.AnyCurvePresent, 1u);
}

TEST_F(TovaResultTest, ListSpanStaysInsideTheToneArrays) {
  struct Case {
    const char* name;
    uint8_t type;
    uint16_t toneCount;
    uint8_t level;
    int first, count;
  } cases[] = {
      {"type 13 lists its tone count", 13, 400, 1, 0, 400},
      {"type 13 at level 2 lists 511 tones", 13, 400, 2, 0, 511},
      {"a tone count past the arrays is cut", 13, 65535, 1, 0, 512},
      {"type 14 always lists tones 22 to 242", 14, 65535, 2, 21, 221},
      {"type 14 with a short tone count", 14, 10, 0, 21, 221},
  };
  for (const Case& c : cases) {
    Base(c.type).Word(kToneCount, c.toneCount);
    TovaResultArea& a = Decode();
    // TovaListSpan reads the level when it is called, so setting it after decoding is enough.
    a.AccessLevel = c.level;
    // For type 14, tones 22 to 242 give index 21 and 242 - 22 + 1 = 221 tones, whatever tone count
    // the record holds.
    const TovaSpan span = TovaListSpan(a);
    EXPECT_EQ(span.First, c.first) << c.name;
    EXPECT_EQ(span.Count, c.count) << c.name;
  }
}

TEST_F(TovaResultTest, Type14FixesItsRangeAndUnpacksItsFit) {
  // 7.125 and 41.25 are exact in binary, so their ties round to the even digit, 7.12 and 41.2. The
  // float nearest to 0.000125 lies slightly above it and therefore rounds up to 0.00013.
  Base(14).Word(kFitFreqs + 2, 150).Float(kFitLosses + 4, 7.125f).Float(kFitC, 0.000125f).Float(kAutoTova, 41.25f);
  const TovaResultArea& a = Decode();
  EXPECT_STREQ(a.FreqMin.Text, "22");
  EXPECT_STREQ(a.FreqMax.Text, "242");
  EXPECT_STREQ(a.FreqStep.Text, "10");
  EXPECT_STREQ(a.OrigMax.Text, "90");
  EXPECT_STREQ(a.FitFreqs[1].Text, "150");
  EXPECT_STREQ(a.FitLosses[1].Text, "7.12");
  EXPECT_STREQ(a.FitC.Text, "0.00013");
  EXPECT_STREQ(a.AutoTova.Text, "41.2");
}

TEST_F(TovaResultTest, Type14FollowsTheModelFromTheLimitToneWhenItsValueDiffers) {
  Base(14);  // Tova value 35.5, calculated loss at 300 is 15.0
  const TovaResultArea& a = Decode();
  EXPECT_FLOAT_EQ(a.ExtrapolatedLoss.Values[298], 14.95f) << "below the limit the stored curve stays";
  EXPECT_FLOAT_EQ(a.ExtrapolatedLoss.Values[299], 15.0f) << "meets the measured loss at the limit";
  // The factor 15.0 / Model(300) is about 0.0808 and turns Model(400) = 241 into about 19.47,
  // where the stored curve held 20.0.
  EXPECT_NEAR(a.ExtrapolatedLoss.Values[399], Model(400) * 15.0 / Model(300), 1e-4);
  EXPECT_FLOAT_EQ(a.ExtrapolatedLoss.Values[400], 20.05f) << "past the tone count the stored curve stays";
  // The text has to show the new value as well, which holds only if formatting comes after the
  // recomputation.
  EXPECT_EQ(std::string(a.ExtrapolatedLoss.Texts[399]),
            [] { char t[8]; std::snprintf(t, sizeof t, "%.1f", Model(400) * 15.0 / Model(300)); return std::string(t); }());
}

TEST_F(TovaResultTest, Type14KeepsItsStoredCurveWhereTheRecomputationDoesNotApply) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(RecordBuilder&)> change;
  } cases[] = {
      {"the Tova value equals the calculated loss at the limit", [](RecordBuilder& b) { b.Float(kTovaValue, 15.0f); }},
      {"limit tone 0", [](RecordBuilder& b) { b.Word(kLimitTone, 0); }},
      {"limit tone past the arrays", [](RecordBuilder& b) { b.Word(kLimitTone, 513); }},
      {"a model of 0 at the limit",
       [](RecordBuilder& b) { b.Float(kModelA, 0).Float(kModelB, 0).Float(kModelC, 0); }},
      {"a model that is not a number", [nan](RecordBuilder& b) { b.Float(kModelA, nan); }},
      {"a model that overflows",
       [](RecordBuilder& b) { b.Float(kModelA, std::numeric_limits<float>::infinity()); }},
  };
  for (const Case& c : cases) {
    RecordBuilder b = Base(14);
    c.change(b);
    const TovaResultArea& a = Decode();
    for (int i : {0, 299, 350, 399}) {
      EXPECT_FLOAT_EQ(a.ExtrapolatedLoss.Values[i], 0.05f * (i + 1)) << c.name << " at " << i;
    }
  }
}

TEST_F(TovaResultTest, Type14WithATruncatedToneCountRecomputesOnlyToTheArrays) {
  Base(14).Word(kToneCount, 65535).Word(kLimitTone, 500);
  const TovaResultArea& a = Decode();
  EXPECT_FLOAT_EQ(a.ExtrapolatedLoss.Values[499], 25.0f);
  // The count of 65535 is cut to 512, so index 511 is the last value rewritten: about 25.55
  // instead of the stored 25.6.
  EXPECT_NEAR(a.ExtrapolatedLoss.Values[511], Model(512) * 25.0 / Model(500), 1e-4);
}

}  // namespace
}  // namespace transfer
