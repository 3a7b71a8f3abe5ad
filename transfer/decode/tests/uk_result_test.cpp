/*
 * Checks how a record becomes a UkResultArea and how its values are judged against the limits in
 * the same record. A table case changes the base line with one function and inspects the decoded
 * area with another, so each case states just its difference from a passing result. Separate tests
 * cover the limit curves, first through the whole decoder and last by calling ExpandCarriedSteps
 * directly. Throughout, a Verdict of 1 means passed and 0 failed, and a value that is absent or
 * not compared leaves it at 1.
 */
#include "transfer/decode/uk_result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "testing/record_builder/record_builder.h"
#include "testing/record_builder/uk_record.h"
#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::uk;

class UkResultTest : public AutoDecodeTest {
 protected:
  // The base line changed by `change`, decoded in a fresh slot as the
  // dispatcher hands it over.
  const UkResultArea& Decode(const std::function<void(RecordBuilder&)>& change) {
    // A new record for each call keeps one case's changes out of the next. The change must run
    // before DecodeInSlot, since decoding works on the finished bytes.
    ResultRecord record{};
    RecordBuilder b = BaseLine(record.data(), record.size());
    change(b);
    return DecodeInSlot<const UkResultArea>(record, PrepareUkResult);
  }
};

// The loss maxima in 0.01 dB/km of the first rows; kNoValue is no limit.
void LossLimits(RecordBuilder& b, std::initializer_list<int16_t> rows) {
  // Rows are consecutive two-byte words, so row 2 lies 4 bytes after kLossMax. Rows beyond the
  // list keep what the base line put there.
  size_t offset = kLossMax;
  for (int16_t v : rows) {
    b.SignedWord(offset, v);
    offset += 2;
  }
}

// One row of the table: change edits the base record before decoding, check holds the expectations
// for the decoded area, and name appears in the trace of a failure.
struct DecodeCase {
  const char* name;
  std::function<void(RecordBuilder&)> change;
  std::function<void(const UkResultArea&)> check;
};

// Record words are scaled integers whose step depends on the field: losses and noise are in
// hundredths, the resistance maximum and the impedances in tenths, and the impedance limits in
// whole units. The expected numbers below rest on these steps.
TEST_F(UkResultTest, DecodesAndJudgesTheLinesAsMeasured) {
  const DecodeCase cases[] = {
      {"the base line: Line 1, 3.00 dB over 1500 m at 2.00 dB/km, passes",
       [](RecordBuilder&) {},
       [](const UkResultArea& a) {
         EXPECT_EQ(a.CableLength, 1500.0f);
         EXPECT_EQ(a.PointCount, 3);
         EXPECT_EQ(a.Lines[0].LinePresent, 1u);
         EXPECT_EQ(a.Lines[1].LinePresent, 0u);
         // The record holds loss per kilometre, so the total is 2.00 dB/km * 1.5 km = 3.00 dB.
         EXPECT_FLOAT_EQ(a.Lines[0].TotalLoss.Values[0], 3.0f);
         EXPECT_EQ(TEXT(a.Lines[0].TotalLoss.Texts[0]), "3.00");
         EXPECT_EQ(TEXT(a.Lines[0].UkLoss.Texts[2]), "2.00");
         EXPECT_EQ(a.CrosstalkPresent, 0u);
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"byte 195 = 1 decodes Line 2 alone, and its failing loss fails the result",
       [](RecordBuilder& b) {
         b.Byte(kLines, 1).Words(kLoss + kLossStep, kRows, 250);
         LossLimits(b, {200, 200, 200});
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].LinePresent, 0u);
         EXPECT_EQ(a.Lines[1].LinePresent, 1u);
         EXPECT_EQ(a.Lines[1].UkLoss.Marks[1], 1u);
         EXPECT_EQ(a.Lines[1].UkLoss.Verdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"byte 195 = 2 with Line 1 wholly absent decodes no line",
       [](RecordBuilder& b) { b.Byte(kLines, 2).SignedWord(kLoss, kNoValue).Words(kLoss + kLossStep, kRows, 100); },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].LinePresent, 0u);
         EXPECT_EQ(a.Lines[1].LinePresent, 0u);
       }},
      {"byte 195 = 2 after a present Line 1 decodes Line 2",
       [](RecordBuilder& b) { b.Byte(kLines, 2).Words(kLoss + kLossStep, kRows, 100); },
       [](const UkResultArea& a) { EXPECT_EQ(TEXT(a.Lines[1].UkLoss.Texts[0]), "1.00"); }},
      {"a loss of -0.5 dB/km reads 0.0, a return loss of -0.5 dB stays",
       [](RecordBuilder& b) {
         // The same raw value -50 goes into both quantities to show that just the loss is held at
         // 0; the zero also carries through to the total loss.
         b.SignedWord(kLoss, -50).Words(kReturnLossMaster, kRows, -50).Words(kReturnLossSlave, kRows, 300);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].UkLoss.Values[0], 0.0f);
         EXPECT_EQ(a.Lines[0].TotalLoss.Values[0], 0.0f);
         EXPECT_FLOAT_EQ(a.Lines[0].UkReturnLossMaster.Values[0], -0.5f);
         EXPECT_EQ(a.Lines[0].UkReturnLossSlave.Present, 1u) << "read with its master-end curve";
         EXPECT_EQ(TEXT(a.Lines[0].UkReturnLossMaster.Texts[0]), "-0.5");
       }},
      {"system code 65422 never compares the noise",
       [](RecordBuilder& b) { b.SignedWord(kNoiseSwitch, 0).SignedWord(kNoiseMaster, -1000).SignedWord(kNoiseSlave, -1000); },
       [](const UkResultArea& a) {
         // Both noise values are -10.00, far above the maximum of -60.00 that the next case relies
         // on, so a comparison would have failed them. The values are still decoded and get their
         // texts.
         EXPECT_EQ(a.NoiseCheckOn, 0u);
         EXPECT_EQ(a.Lines[0].UkNoiseMaster.Verdict, 1u);
         EXPECT_EQ(TEXT(a.Lines[0].UkNoiseSlave.Text), "-10.0");
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"another code compares it: above the maximum fails, equal passes",
       [](RecordBuilder& b) {
         // 0xFF8F is 65423, one above the code that switches the comparison off; the noise switch
         // is 0 in both cases, so the code alone makes the difference.
         b.Word(kSystemCode, 0xFF8F).SignedWord(kNoiseSwitch, 0);
         // -59.99 lies one step above the maximum and fails, while -60.00 equals it and passes,
         // which pins the comparison as strictly greater.
         b.SignedWord(kNoiseMaster, -5999).SignedWord(kNoiseSlave, -6000);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.NoiseCheckOn, 1u);
         EXPECT_EQ(a.Lines[0].UkNoiseMaster.Verdict, 0u);
         EXPECT_EQ(a.Lines[0].UkNoiseSlave.Verdict, 1u);
         EXPECT_EQ(a.Lines[0].UkLineVerdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"a measured resistance of -1.0 is absent: no text, no check, no line",
       [](RecordBuilder& b) {
         // The maximum of 10 stands for 1.0 and the corrected value is 50.0, yet nothing fails:
         // the corrected resistance neither makes the line present nor takes part in the check.
         b.SignedWord(kLoss, kNoValue).Float(kResistanceCorrected, 50.0f).SignedWord(kResistanceMax, 10);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].ConductorResistance.Present, 0u);
         EXPECT_EQ(a.Lines[0].ConductorResistanceCorrected.Present, 1u);
         EXPECT_EQ(a.Lines[0].LinePresent, 0u);
         EXPECT_EQ(TEXT(a.Lines[0].ConductorResistance.Text), "");
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"a corrected resistance above the maximum with the measured one below passes",
       [](RecordBuilder& b) {
         // The maximum of 1000 stands for 100.0. The measured 99.5 is below it and decides the
         // verdict, while the corrected 120.0 is just shown.
         b.Float(kResistance, 99.5f).Float(kResistanceCorrected, 120.0f).Word(kResistanceMax, 1000);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].ConductorResistance.Verdict, 1u);
         EXPECT_EQ(TEXT(a.Lines[0].ConductorResistanceCorrected.Text), "120.0");
         EXPECT_EQ(TEXT(a.ConductorResistanceMaxText), "100.0");
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"a measured resistance above the maximum fails",
       [](RecordBuilder& b) { b.Float(kResistance, 100.5f).Word(kResistanceMax, 1000); },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].ConductorResistance.Verdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"impedance outside its range marks the real 1.0",
       [](RecordBuilder& b) {
         // Measured impedances are in tenths but their limits in whole units: 130 exceeds the
         // maximum of 125 and 100 falls short of the minimum of 110, so the two ends test both
         // sides of the range.
         b.Words(kImpMaster, kRows, 1300).Words(kImpSlave, kRows, 1000).Words(kImpMin, kRows, 110);
         b.Words(kImpMax, kRows, 125);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.Lines[0].UkImpedanceMaster.Marks[0], 1.0f);
         EXPECT_EQ(a.Lines[0].UkImpedanceSlave.Marks[0], 1.0f);
         EXPECT_EQ(a.Lines[0].UkImpedanceMaster.Marks[3], 0.0f) << "beyond the frequencies in use";
         EXPECT_EQ(TEXT(a.Lines[0].UkImpedanceMaster.Texts[0]), "130");
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"crosstalk is read whatever byte 195 says and never judged; the slave only with its master",
       [](RecordBuilder& b) {
         b.Byte(kLines, 1).Words(kNextMaster, kRows, 5000).Words(kNextSlave, kRows, 5100);
         b.Words(kFextSlave, kRows, 4000);
       },
       [](const UkResultArea& a) {
         EXPECT_EQ(a.CrosstalkPresent, 1u);
         EXPECT_EQ(a.UkNextSlave.Present, 1u);
         EXPECT_EQ(a.UkFextSlave.Present, 0u);
         EXPECT_EQ(TEXT(a.UkNextSlave.Texts[0]), "51.0");
         EXPECT_EQ(a.Lines[1].LinePresent, 0u);
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"an unknown filter and a five-digit coil count stay in their fields",
       [](RecordBuilder& b) { b.Word(kFilter, 50).Word(kCoilCount, 12345); },
       [](const UkResultArea& a) {
         // The code 50 matches no filter and gives a question mark. A count of 12345 needs five
         // characters plus the terminator, so the text field must hold at least six.
         EXPECT_EQ(TEXT(a.FilterText), "?");
         EXPECT_EQ(TEXT(a.LoadingCoilCountText), "12345");
         EXPECT_EQ(TEXT(a.LineImpedanceText), "150");
         EXPECT_EQ(TEXT(a.WireResistanceMaxText), "100");
       }},
      {"limit rows without a limit or frequency are blanks",
       [](RecordBuilder& b) { LossLimits(b, {150, kNoValue, 120, 100}); },
       [](const UkResultArea& a) {
         // Row 1 is blank because it has no limit, row 3 because it has no frequency although its
         // limit is 1.00. The axis text of row 3 still reads 0.0, so the axis and the limit table
         // treat an unused row differently.
         EXPECT_EQ(TEXT(a.UkLossMax.Texts[0]), "1.50");
         EXPECT_EQ(TEXT(a.UkLossMax.Texts[1]), " ");
         EXPECT_EQ(TEXT(a.UkLossMax.Texts[3]), " ") << "a row without a frequency";
         EXPECT_EQ(TEXT(a.UkFreqTexts[0]), "100.0");
         EXPECT_EQ(TEXT(a.UkFreqTexts[3]), " ");
         EXPECT_EQ(TEXT(a.UkFreqAxisTexts[3]), "0.0");
         EXPECT_EQ(a.UkLossMax.Present, 1u);
         EXPECT_EQ(a.UkImpedanceMin.Present, 0u);
         EXPECT_EQ(a.LimitFlags[kUkLossList][1], 0u);
         EXPECT_EQ(a.LimitFlags[kUkLossList][2], 1u);
       }},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Decode(c.change));
  }
}

// Pairs the limit words written to the record with the limits expected after expansion. The fourth
// expected value checks what a point without a frequency gets.
struct LimitCase {
  const char* name;
  std::initializer_list<int16_t> rows;  // 0.01 dB/km from row 0 on
  float limits[4];                      // at the three frequencies, and the first point not in use
};

// At a breakpoint both its own row and the following one apply, and the smaller limit wins. With
// 1.50, 1.80 and 1.20 the second frequency gets min(1.8, 1.2) = 1.2. A row without a limit takes
// over the one before it, so 1.50, none, 1.20 gives min(1.5, 1.2) = 1.2 there. Before a first real
// limit, and past the table, the substitute 6000 is used, which no ordinary loss exceeds.
TEST_F(UkResultTest, LossLimitsCarryRowsWithoutALimitOn) {
  const LimitCase cases[] = {
      {"each row its limit, the tie the smaller", {150, 180, 120}, {1.5f, 1.2f, 1.2f, 6000}},
      {"a row without limit carries 1.5 on", {150, kNoValue, 120}, {1.5f, 1.2f, 1.2f, 6000}},
      {"a real value in the row after the last tightens it", {150, 180, 120, 100}, {1.5f, 1.2f, 1.0f, 6000}},
      {"a first row without limit gives the substitute", {kNoValue, kNoValue, 120}, {6000, 1.2f, 1.2f, 6000}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const UkResultArea& a = Decode([&c](RecordBuilder& b) { LossLimits(b, c.rows); });
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(a.UkLossLimit[k], c.limits[k]) << k;
    // The base loss is 2.00, so a first limit of 1.5 marks the point and the substitute 6000 does
    // not.
    EXPECT_EQ(a.Lines[0].UkLoss.Marks[0], a.Lines[0].UkLoss.Values[0] > c.limits[0] ? 1u : 0u);
  }
}

TEST_F(UkResultTest, LimitCurvesAreBuiltOnlyForMeasuredValues) {
  const UkResultArea& a = Decode([](RecordBuilder& b) {
    // Three rows of 2000 give a minimum of 20.00, which the master's 19.00 misses and the slave's
    // 21.00 meets. The impedance maximum fills all its rows, but without a measured impedance its
    // curve is not built.
    b.SignedWord(kReturnLossMin, 2000).SignedWord(kReturnLossMin + 2, 2000).SignedWord(kReturnLossMin + 4, 2000);
    b.Words(kImpMax, kRows, 200);
    b.Words(kReturnLossMaster, kRows, 1900).Words(kReturnLossSlave, kRows, 2100);
  });
  EXPECT_FLOAT_EQ(a.UkReturnLossLimit[0], 20.0f);
  EXPECT_FLOAT_EQ(a.UkReturnLossLimit[5], 0.0f) << "the substitute past the table";
  EXPECT_EQ(a.UkImpedanceMaxCurve[0], 0.0f) << "no impedance was measured";
  EXPECT_EQ(a.Lines[0].UkReturnLossMaster.Verdict, 0u);
  EXPECT_EQ(a.Lines[0].UkReturnLossSlave.Verdict, 1u);
  EXPECT_EQ(a.Verdict, 0u);
}

TEST(CarriedStepsTest, OhmListsUseTheirNoLimitValuesAndTheLargerTie) {
  const float frequencies[4] = {10, 20, 0, 0};
  // 20000 and 21000 both mean no limit in an ohm list, so rows 1 to 3 carry the 100 of row 0 on.
  // Taken as real limits they would win the tie under TieRule::Larger, and the first two points
  // would read 20000 and 21000 instead of 100.
  const float minimum[4] = {100, 20000, 21000, 20000};
  float curve[4] = {};
  ExpandCarriedSteps(frequencies, 4, {minimum, LimitUnit::Ohm, 0, TieRule::Larger}, frequencies, 4, curve);
  EXPECT_FLOAT_EQ(curve[0], 100);
  EXPECT_FLOAT_EQ(curve[1], 100);
  EXPECT_FLOAT_EQ(curve[2], 0) << "the substitute after the table";
}

}  // namespace
}  // namespace transfer
