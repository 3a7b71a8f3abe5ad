/*
 * Checks the decoding of two-pair DSL records, where both lines are measured together with the
 * near-end and far-end crosstalk between them. The tests change a common base line, decode it and
 * compare both lines, the four crosstalk curves, their averages and the verdicts with hand-worked
 * values. The lines and the crosstalk are present independently of each other, and the overall
 * verdict combines whichever parts are there. Record offsets for the lines come from the one-pair
 * builder and those for the crosstalk from the two-pair one. Levels and limits are in hundredths,
 * on a grid of 55 points 20 kHz apart.
 */
#include "transfer/decode/dsl2_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "testing/record_builder/dsl2_record.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::dsl1;
using testing_records::dsl2::CrosstalkAt;
using testing_records::dsl2::kFextMaster;
using testing_records::dsl2::kFextMin;
using testing_records::dsl2::kFextSlave;
using testing_records::dsl2::kNextMaster;
using testing_records::dsl2::kNextMin;
using testing_records::dsl2::kNextSlave;

// Gives each test a decoded area from the two-pair base line. The reference is mutable because the
// check callbacks take a non-const area.
class Dsl2ResultTest : public AutoDecodeTest {
 protected:
  // Decodes the base line changed as given in a fresh slot, as the
  // dispatcher hands it over.
  Dsl2ResultArea& Decode(const std::function<void(RecordBuilder&)>& change = {}) {
    // The order matters: the record is zeroed, the base line fills it, and the change then
    // overrides single fields before the one decoding pass.
    ResultRecord r{};
    RecordBuilder b = testing_records::dsl2::BaseLine(r.data(), r.size());
    if (change) change(b);
    return DecodeInSlot<Dsl2ResultArea>(r, PrepareDsl2Result);
  }
};

// Both lines as in the one-pair test, and 60 dB of crosstalk everywhere:
// the averages are (10 log10(10) + 6) - 10 log10(10 x 10^6) = -54 dB.
TEST_F(Dsl2ResultTest, BaseLineDecodesBothLinesAndTheCrosstalk) {
  const Dsl2ResultArea& a = Decode();
  // The bitwise AND is 1 only when both presence flags are 1, so one check covers both lines.
  EXPECT_EQ(a.Lines[0].LinePresent & a.Lines[1].LinePresent, 1u);
  EXPECT_EQ(TEXT(a.Lines[1].CapacityMasterToSlave.Text), "1080");
  EXPECT_EQ(a.CrosstalkPresent, 1u);
  EXPECT_EQ(TEXT(a.FextSlave.Texts[54]), "60.0");
  EXPECT_EQ(TEXT(a.NextMasterAverage.Text), "-54.0");
  EXPECT_EQ(TEXT(a.FextSlaveAverage.Text), "-54.0");
  EXPECT_EQ(a.Verdict, 1u);
  EXPECT_EQ(a.Page, 1u);
  // Pages 1 and 3 depend on the lines and page 5 on the crosstalk; pages 2 and 4 do not exist in
  // this result.
  EXPECT_TRUE(a.PagePresent(1) && a.PagePresent(3) && a.PagePresent(5));
  EXPECT_FALSE(a.PagePresent(2) || a.PagePresent(4));
}

// A table row without a record type, since every case here uses the same kind of record: change
// edits it before decoding and check examines the outcome.
struct Case {
  const char* name;
  std::function<void(RecordBuilder&)> change;
  std::function<void(Dsl2ResultArea&)> check;
};

// Only the first word of each curve is overwritten. A kNoValue there makes the entire curve
// absent, whatever its remaining 54 points hold.
void NoCrosstalk(RecordBuilder& b) {
  for (size_t c : {kFextMaster, kFextSlave, kNextMaster, kNextSlave}) b.SignedWord(c, kNoValue);
}

TEST_F(Dsl2ResultTest, EdgeCasesOfLinesCrosstalkLimitsAndVerdicts) {
  const Case cases[] = {
      {"lines byte 1: line 2 and the crosstalk, verdict line 2 AND crosstalk",
       [](RecordBuilder& b) { b.Byte(kLines, 1).Words(kNextMin, 12, 6100); },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.Lines[0].LinePresent, 0u);
         EXPECT_EQ(TEXT(a.Lines[0].Loss.Texts[0]), "");
         EXPECT_EQ(a.Lines[1].LinePresent, 1u);
         EXPECT_EQ(a.Lines[1].LineVerdict, 1u);
         EXPECT_EQ(a.NextSlave.Verdict, 0u);
         EXPECT_EQ(a.FextSlave.Verdict, 1u);
         EXPECT_EQ(a.CrosstalkVerdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"lines byte 1: a failed line 2 fails beside passed crosstalk",
       [](RecordBuilder& b) { b.Byte(kLines, 1).Word(kBitRate, 1081); },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.CrosstalkVerdict, 1u);
         EXPECT_EQ(a.Lines[1].LineVerdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"lines byte 3 with crosstalk: judged on the crosstalk alone",
       [](RecordBuilder& b) { b.Byte(kLines, 3).Word(kBitRate, 9999).Words(kFextMin, 12, 6100); },
       [](Dsl2ResultArea& a) {
         // The required 9999 kbit/s would fail either line, but neither is present, so it must not
         // count. The failure comes from FEXT, where 60.00 is below 61.00.
         EXPECT_EQ(a.Lines[0].LinePresent | a.Lines[1].LinePresent, 0u);
         EXPECT_EQ(a.FextMaster.FailFlags[0], 1);
         EXPECT_EQ(a.Verdict, 0u);
         EXPECT_FALSE(a.PagePresent(1) || a.PagePresent(3));
         EXPECT_TRUE(a.PagePresent(5));
       }},
      {"lines byte 3 without crosstalk: nothing present passes",
       [](RecordBuilder& b) {
         b.Byte(kLines, 3).Words(kNextMin, 12, 6100);
         NoCrosstalk(b);
       },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.CrosstalkPresent, 0u);
         // The record does hold a NEXT minimum of 61.00, yet the limit curve stays at 0.0, because
         // limits are not laid out when there is no crosstalk to judge.
         EXPECT_EQ(a.NextLimit[0], 0.0f);
         EXPECT_EQ(TEXT(a.NextMasterAverage.Text), "");
         EXPECT_EQ(a.Verdict, 1u);
         EXPECT_FALSE(a.PagePresent(5));
       }},
      {"a line-2 noise curve of NoValue is absent beside line 1's, and the reverse",
       [](RecordBuilder& b) {
         // One kNoValue word at point 0 removes a whole curve, which is why the text of point 3 is
         // empty as well. Presence is decided for each line and each end separately.
         b.SignedWord(CurveAt(kNoiseMaster, 1, 0), kNoValue).SignedWord(CurveAt(kNoiseSlave, 0, 0), kNoValue);
       },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.Lines[0].NoiseMaster.Present, 1u);
         EXPECT_EQ(a.Lines[1].NoiseMaster.Present, 0u);
         EXPECT_EQ(TEXT(a.Lines[1].NoiseMaster.Texts[3]), "");
         EXPECT_EQ(a.Lines[0].NoiseSlave.Present, 0u);
         EXPECT_EQ(a.Lines[1].NoiseSlave.Present, 1u);
       }},
      {"line code 254: each end takes 6 log10(S) - 16.9 of its own sum",
       [](RecordBuilder& b) { b.Byte(kLineCode, 254).Words(CurveAt(kNoiseSlave, 1, 0), 55, -3000); },
       [](Dsl2ResultArea& a) {
         const DslLine& l = a.Lines[1];
         // The floor goes into both sums. The master end has ten points of -100 dBm, so the floor
         // dominates and the result is about -49.3. The slave end has ten points of -30 dBm, a sum
         // near 0.01, giving about 6 x -2 - 16.9 = -28.9. Swapped or shared sums would fail these
         // checks.
         const double floor = std::pow(10.0, -5.4);
         EXPECT_NEAR(l.WidebandNoiseMaster.Value, 6 * std::log10(10 * 1e-10 + floor) - 16.9, 1e-3);
         EXPECT_NEAR(l.WidebandNoiseSlave.Value, 6 * std::log10(10 * 1e-3 + floor) - 16.9, 1e-3);
         EXPECT_NEAR(l.SnrMaster.Value, l.SignalLevelMaster.Value - l.WidebandNoiseMaster.Value, 1e-4);
         EXPECT_NEAR(l.SnrSlave.Value, l.SignalLevelSlave.Value - l.WidebandNoiseSlave.Value, 1e-4);
         EXPECT_GT(l.SnrMaster.Value, l.SnrSlave.Value);
       }},
      {"only NextMaster present: the three other averages are 6.0",
       [](RecordBuilder& b) {
         NoCrosstalk(b);
         b.Words(kNextMaster, 55, 6000);
       },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.CrosstalkPresent, 1u);
         EXPECT_EQ(TEXT(a.NextMasterAverage.Text), "-54.0");
         // Once one curve is present, the absent ones get an average too, as if each point were 0
         // dB: (10 + 6) - 10 log10(10 x 1) = 6. Their point texts stay empty all the same.
         EXPECT_EQ(TEXT(a.NextSlaveAverage.Text), "6.0");
         EXPECT_EQ(TEXT(a.FextMasterAverage.Text), "6.0");
         EXPECT_EQ(TEXT(a.FextSlaveAverage.Text), "6.0");
         EXPECT_EQ(TEXT(a.NextSlave.Texts[0]), "");
         EXPECT_EQ(TEXT(a.FextMaster.Texts[0]), "");
       }},
      {"a crosstalk value equal to its minimum passes, one below fails only in the band",
       [](RecordBuilder& b) {
         b.Words(kNextMin, 12, 6000).Words(kFextMin, 12, 6000);
         // 59.99 at index 2 lies in the band and misses 60.00 by the smallest step. The 0 at index
         // 20, 420 kHz, is far below the minimum but outside the band, so it must not be flagged.
         b.SignedWord(CrosstalkAt(kNextSlave, 2), 5999).SignedWord(CrosstalkAt(kFextMaster, 20), 0);
       },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.NextLimit[2], 60.0f);
         EXPECT_EQ(a.NextMaster.Verdict, 1u);
         EXPECT_EQ(a.NextSlave.FailFlags[2], 1);
         EXPECT_EQ(a.NextSlave.FailFlags[3], 0);
         EXPECT_EQ(a.NextSlave.Verdict, 0u);
         EXPECT_EQ(a.FextMaster.FailFlags[20], 0);
         EXPECT_EQ(a.FextMaster.Verdict, 1u);
         EXPECT_EQ(a.CrosstalkVerdict, 0u);
         EXPECT_EQ(a.Verdict, 0u);
         EXPECT_EQ(TEXT(a.NextMin.Texts[0]), "60.0");
       }},
      {"an all-no-limit NEXT column fails nothing",
       [](RecordBuilder& b) {
         // Either sign of 21000 means no limit. The measured -50.00 dB is below even the 0.0 left
         // in the limit curve, so this passes only if an absent column is not compared at all.
         b.Words(kNextMin, 6, 21000).Words(kNextMin + 12, 6, -21000).Words(kNextMaster, 55, -5000);
       },
       [](Dsl2ResultArea& a) {
         EXPECT_EQ(a.NextMin.Present, 0u);
         EXPECT_EQ(a.NextLimit[0], 0.0f);
         EXPECT_EQ(a.NextMaster.Verdict, 1u);
         EXPECT_EQ(TEXT(a.NextMin.Texts[11]), " ");
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"a loss on a row frequency takes the smaller neighbour; past the rows in use 6000",
       [](RecordBuilder& b) {
         b.Word(kLimitFreq, 60).Word(kLimitFreq + 2, 100).Word(kLimitFreq + 4, 0);
         b.SignedWord(kLossMax, 3000).SignedWord(kLossMax + 2, 2000);
       },
       [](Dsl2ResultArea& a) {
         // Index 1 is 40 kHz and takes 30.0. Index 2 is exactly 60 kHz, between 30.0 and 20.0, and
         // takes the smaller. Index 4 is 100 kHz, the last row in use; from index 5, 120 kHz, the
         // no-limit value applies.
         EXPECT_EQ(a.System.LossLimit[1], 30.0f);
         EXPECT_EQ(a.System.LossLimit[2], 20.0f);
         EXPECT_EQ(a.System.LossLimit[4], 20.0f);
         EXPECT_EQ(a.System.LossLimit[5], 6000.0f);
         EXPECT_EQ(a.System.LossLimit[54], 6000.0f);
       }},
      {"a band past the grid is clipped in the sums and the judging",
       [](RecordBuilder& b) {
         b.Word(kFreqMin, 1000).Word(kFreqMax, 2000).Words(kNextMin, 12, 7000);
       },
       [](Dsl2ResultArea& a) {
         // Six points remain, indexes 49 to 54. The average does not depend on their number as
         // long as both terms use the clipped count: (10 log10(6) + 6) - 10 log10(6 x 10^6) is
         // again -54.
         EXPECT_EQ(a.System.BandStart + a.System.BandCount, 55);
         EXPECT_EQ(a.NextMaster.FailFlags[54], 1);
         EXPECT_EQ(TEXT(a.NextMasterAverage.Text), "-54.0");
       }},
      {"a text longer than its field is cut and leaves its neighbour alone",
       [](RecordBuilder& b) { b.SignedWord(kNextMin, -32000).SignedWord(kNextMin + 2, 1000); },
       [](Dsl2ResultArea& a) {
         // -320.0 needs six characters, and the field keeps five, so the last digit is lost. The
         // intact 10.0 in the next row shows that nothing was written past the field.
         EXPECT_EQ(TEXT(a.NextMin.Texts[0]), "-320.");
         EXPECT_EQ(TEXT(a.NextMin.Texts[1]), "10.0");
       }},
      {"a band without points leaves the averages and powers absent",
       [](RecordBuilder& b) { b.Word(kFreqMin, 100).Word(kFreqMax, 20); },
       [](Dsl2ResultArea& a) {
         // The curves are present but no point falls in the band, so the averages are empty,
         // unlike the 6.0 given for an absent curve when the band has points. The capacity still
         // reads 0.
         EXPECT_EQ(a.System.BandCount, 0);
         EXPECT_EQ(a.CrosstalkPresent, 1u);
         EXPECT_EQ(TEXT(a.FextMasterAverage.Text), "");
         EXPECT_EQ(TEXT(a.Lines[1].SnrSlave.Text), "");
         EXPECT_EQ(TEXT(a.Lines[1].CapacitySlaveToMaster.Text), "0");
       }},
  };
  // Each row decodes a new record, so the order of the table has no effect, and the trace names
  // the row in which a check fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Decode(c.change));
  }
}

}  // namespace
}  // namespace transfer
