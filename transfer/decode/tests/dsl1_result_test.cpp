/*
 * Builds synthetic one-pair DSL and voice records, decodes each in a slot and compares levels,
 * rates, limits, texts and verdicts with values worked out by hand. Each case starts from the same
 * base line, changes a few record words and inspects the decoded area, so an expectation depends
 * on the base values as well as on the change. Levels, losses and their limits are stored in
 * hundredths, so 3001 stands for 30.01. Point i of the type 1 grid lies at 20 x (i + 1) kHz, which
 * makes index 2 the 60 kHz point and index 54 the last one, at 1100 kHz.
 */
#include "transfer/decode/dsl1_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "testing/record_builder/dsl1_record.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::dsl1;

// Runs the decoder on one record per call. The area comes back by mutable reference, so a check
// can alter decoded values and have them judged again.
class Dsl1ResultTest : public AutoDecodeTest {
 protected:
  // Decodes a base-line record of the type, changed as given, in a fresh
  // slot as the dispatcher hands it over.
  Dsl1ResultArea& Decode(uint8_t type, const std::function<void(RecordBuilder&)>& change = {}) {
    // The record starts zeroed, then the base line is written and the change comes last, so a case
    // overrides base values and whatever neither of them writes stays zero.
    ResultRecord r{};
    RecordBuilder b = BaseLine(r.data(), r.size(), type);
    if (change) change(b);
    // Type 8 goes through the voice preparation and other types through the DSL one; both fill the
    // same area type.
    return DecodeInSlot<Dsl1ResultArea>(r, type == 8 ? PrepareVoiceResult : PrepareDsl1Result);
  }
};

// Without loss the received level is the system level; -100 dBm over ten
// points is -90 dBm of wideband noise; the 100 dB of S/N are capped at 6
// bits per hertz: 6 x 180 kHz rounds to 1080 kbit/s.
TEST_F(Dsl1ResultTest, BaseLineGivesTheSystemLevelAndTheCappedRate) {
  const Dsl1ResultArea& a = Decode(1);
  EXPECT_EQ(a.System.BandStart, 0);
  EXPECT_EQ(a.System.BandCount, 10);
  const DslLine& l = a.Lines[1];
  EXPECT_NEAR(l.SignalLevelMaster.Value, 10.0, 1e-3);
  EXPECT_NEAR(l.WidebandNoiseSlave.Value, -90.0, 1e-3);
  EXPECT_EQ(TEXT(l.SnrMaster.Text), "100.0");
  EXPECT_EQ(TEXT(l.CapacitySlaveToMaster.Text), "1080");
  EXPECT_EQ(a.Verdict, 1u);
  EXPECT_EQ(a.Page, 1u);
  EXPECT_EQ(TEXT(a.System.FreqAxisTexts[2]), "60");
  EXPECT_EQ(TEXT(a.System.FilterText), "SYSTEM");
}

// One table row: change edits the record before decoding and check reads the area afterwards. An
// empty change is allowed, since Decode tests it before the call, and leaves the plain base line.
struct Case {
  const char* name;
  uint8_t type;
  std::function<void(RecordBuilder&)> change;
  std::function<void(Dsl1ResultArea&)> check;
};

TEST_F(Dsl1ResultTest, EdgeCasesOfLinesPowersLimitsAndVerdicts) {
  const Case cases[] = {
      {"line 2 only", 1,
       [](RecordBuilder& b) {
         b.Byte(kLines, 1).SignedWord(LossAt(0, 0), 9000).SignedWord(LossAt(1, 3), 500);
         b.SignedWord(kLimitFreq, 1000).Words(kLossMax, 2, 100);
       },
       [](Dsl1ResultArea& a) {
         EXPECT_EQ(a.Lines[0].LinePresent, 0u);
         EXPECT_EQ(TEXT(a.Lines[0].Loss.Texts[0]), "");
         EXPECT_EQ(TEXT(a.Lines[0].CapacitySlaveToMaster.Text), "");
         EXPECT_EQ(a.Lines[1].LinePresent, 1u);
         EXPECT_EQ(a.Lines[1].Loss.FailFlags[3], 1);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"no line: nothing decoded, PASS", 1,
       [](RecordBuilder& b) { b.Byte(kLines, 3).Words(kLossMax, 12, 0); },
       [](Dsl1ResultArea& a) {
         // With neither line present there is nothing to fail, so the verdict stays at pass and
         // the pages of both lines disappear.
         EXPECT_EQ(a.Lines[0].LinePresent + a.Lines[1].LinePresent, 0u);
         EXPECT_EQ(a.System.LossLimit[0], 0.0f);
         EXPECT_EQ(a.Verdict, 1u);
         EXPECT_FALSE(a.PagePresent(1) || a.PagePresent(3));
       }},
      {"loss fails outside the band; the others are not compared there", 1,
       [](RecordBuilder& b) {
         // The base band covers indexes 0 to 9. Return loss 20.00, balance 50.00 and impedance 100
         // all miss these minima, but may be flagged only inside the band. The loss of 30.01 dB at
         // index 20, 420 kHz, exceeds 30.00 and must be flagged although it lies outside.
         b.Words(kLossMax, 12, 3000).Words(kReturnLossMin, 12, 3000).Words(kBalanceMin, 12, 6000);
         b.Words(kImpMin, 12, 200).SignedWord(LossAt(0, 20), 3001);
       },
       [](Dsl1ResultArea& a) {
         const DslLine& l = a.Lines[0];
         EXPECT_EQ(l.Loss.FailFlags[20], 1);
         EXPECT_EQ(l.Loss.Verdict, 0u);
         // Indexes 9 and 10 straddle the upper band edge: the same value fails at the last band
         // point and is not judged at the next.
         EXPECT_EQ(l.ReturnLossMaster.FailFlags[9], 1);
         EXPECT_EQ(l.ReturnLossMaster.FailFlags[10], 0);
         EXPECT_EQ(l.BalanceSlave.FailFlags[20], 0);
         EXPECT_EQ(l.ImpedanceMaster.FailFlags[30], 0);
         EXPECT_EQ(l.ImpedanceMaster.Verdict, 0u);
       }},
      {"equal values and an equal capacity pass", 1,
       [](RecordBuilder& b) {
         // Each limit is set to exactly the base value: loss 0, return loss 20.00, balance 50.00,
         // impedance 100 as both minimum and maximum, and a rate of 1080. The comparisons must
         // therefore be strict in both directions.
         b.Word(kBitRate, 1080).Words(kLossMax, 12, 0).Words(kReturnLossMin, 12, 2000);
         b.Words(kBalanceMin, 12, 5000).Words(kImpMin, 12, 100).Words(kImpMax, 12, 100);
       },
       [](Dsl1ResultArea& a) {
         EXPECT_EQ(a.Lines[0].CapacityMasterToSlave.Verdict, 1u);
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"one kbit/s more fails the capacity", 1, [](RecordBuilder& b) { b.Word(kBitRate, 1081); },
       [](Dsl1ResultArea& a) {
         // The decoded capacity is 1080 against a required 1081. One failed direction is enough to
         // fail the whole line.
         EXPECT_EQ(a.Lines[0].CapacitySlaveToMaster.Verdict, 0u);
         EXPECT_EQ(a.Lines[0].LineVerdict, 0u);
       }},
      {"line code 255: 51 points, tapered noise and its floor", 1,
       [](RecordBuilder& b) {
         b.Byte(kLineCode, 255).Word(kFreqMax, 1100);
         for (int line = 0; line < 2; ++line) b.Words(CurveAt(kNoiseMaster, line, 0), 55, -4000);
       },
       [](Dsl1ResultArea& a) {
         EXPECT_EQ(a.System.BandCount, 51);
         // The taper weights of 51 points sum to 33.7.
         EXPECT_NEAR(a.Lines[0].WidebandNoiseMaster.Value, 10 * std::log10(33.7e-4 + std::pow(10.0, -4.95)), 1e-3);
         // The 1080 kHz span at 6 bits per hertz gives 6480 kbit/s. That holds 101 whole steps of
         // 64, and 101 x 64 + 8 = 6472.
         EXPECT_EQ(a.Lines[0].CapacitySlaveToMaster.Kbps, std::trunc(1080 * 6 / 64.0) * 64 + 8);
       }},
      {"line code 254: 6 log10(S) - 16.9", 1,
       [](RecordBuilder& b) {
         // At -300 dBm the points add practically nothing, so the sum S is just the floor of
         // 10^-5.4 and the result is 6 x -5.4 - 16.9 = -49.3.
         b.Byte(kLineCode, 254).Words(CurveAt(kNoiseSlave, 0, 0), 55, -30000);
       },
       [](Dsl1ResultArea& a) { EXPECT_NEAR(a.Lines[0].WidebandNoiseSlave.Value, 6 * -5.4 - 16.9, 1e-3); }},
      {"added noise of 0 adds nothing", 1, [](RecordBuilder& b) { b.SignedWord(kAddedNoise, 0); },
       [](Dsl1ResultArea& a) { EXPECT_NEAR(a.Lines[0].WidebandNoiseMaster.Value, -90.0, 1e-3); }},
      {"added noise of -90 dBm doubles the noise", 1, [](RecordBuilder& b) { b.SignedWord(kAddedNoise, -9000); },
       [](Dsl1ResultArea& a) {
         // The added noise counts once for the whole band. Its -90 dBm equals the ten-point sum,
         // so the total rises by 3.01 dB to about -86.99 dBm; added at each point it would give
         // far more.
         EXPECT_NEAR(a.Lines[0].WidebandNoiseMaster.Value, -90.0 + 10 * std::log10(2.0), 1e-3);
       }},
      {"a boundary of 0 ends the table, its text is a blank; the point on a boundary takes the stricter", 1,
       [](RecordBuilder& b) {
         // The 500 kHz row with its 1.00 dB sits behind the terminating 0, so that limit must not
         // show up at any of the points checked.
         b.Word(kLimitFreq, 60).Word(kLimitFreq + 2, 0).Word(kLimitFreq + 4, 500);
         b.SignedWord(kLossMax, 1000).SignedWord(kLossMax + 2, 500).SignedWord(kLossMax + 4, 100);
         b.SignedWord(kReturnLossMin, 1000).SignedWord(kReturnLossMin + 2, 1500);
       },
       [](Dsl1ResultArea& a) {
         // Index 1 is 40 kHz and takes the first row. Index 2 is exactly 60 kHz, where stricter
         // means the smaller maximum for loss, 5.0 of 10.0 and 5.0, but the larger minimum for
         // return loss, 15.0 of 10.0 and 15.0.
         EXPECT_EQ(a.System.LossLimit[1], 10.0f);
         EXPECT_EQ(a.System.LossLimit[2], 5.0f);
         // The table ended at row 1; the points above take row 3, here none.
         EXPECT_EQ(a.System.LossLimit[54], 8000.0f);
         EXPECT_EQ(a.System.ReturnLossLimit[2], 15.0f);
         EXPECT_EQ(TEXT(a.System.LimitFreqTexts[1]), " ");
         EXPECT_EQ(TEXT(a.System.LimitFreqTexts[0]), "60");
       }},
      {"an all-no-limit column is absent, its texts blanks", 1,
       [](RecordBuilder& b) { b.Words(kBalanceMin, 6, -21000).Words(kBalanceMin + 12, 6, kNoValue); },
       [](Dsl1ResultArea& a) {
         // Both -21000 and kNoValue count as no limit. The values still hold 210.0, so Present,
         // not the number, tells whether the column applies.
         EXPECT_EQ(a.System.BalanceMin.Present, 0u);
         EXPECT_EQ(a.System.BalanceMin.Values[0], 210.0f);
         EXPECT_EQ(TEXT(a.System.BalanceMin.Texts[11]), " ");
         EXPECT_EQ(a.Lines[0].BalanceMaster.Verdict, 1u);
       }},
      {"maximum bits per hertz 2 caps the rate", 1, [](RecordBuilder& b) { b.Byte(kMaxBitsPerHz, 2); },
       [](Dsl1ResultArea& a) { EXPECT_EQ(TEXT(a.Lines[0].CapacityMasterToSlave.Text), "360"); }},
      {"a band past the grid is clipped to it", 1,
       [](RecordBuilder& b) { b.Word(kFreqMin, 1000).Word(kFreqMax, 2000).Words(kReturnLossMin, 12, 3000); },
       [](Dsl1ResultArea& a) {
         // The band begins at index 49, 1000 kHz, and ends at index 54 instead of running on to
         // 2000 kHz. The last grid point must still be judged: 20.00 is below 30.00.
         EXPECT_EQ(a.System.BandStart + a.System.BandCount, 55);
         EXPECT_EQ(a.Lines[0].ReturnLossSlave.FailFlags[54], 1);
       }},
      {"a band without points has no powers and no capacity", 1,
       [](RecordBuilder& b) { b.Word(kFreqMin, 100).Word(kFreqMax, 20); },
       [](Dsl1ResultArea& a) {
         // The upper frequency lies below the lower one, so no point qualifies. The S/N text is
         // then empty, while the capacity is a real 0 that misses the required rate and fails.
         EXPECT_EQ(a.System.BandCount, 0);
         EXPECT_EQ(TEXT(a.Lines[0].SnrSlave.Text), "");
         EXPECT_EQ(TEXT(a.Lines[0].CapacitySlaveToMaster.Text), "0");
         EXPECT_EQ(a.Lines[0].CapacitySlaveToMaster.Verdict, 0u);
       }},
      {"a NoValue word in a present noise curve reads -200.0", 1,
       [](RecordBuilder& b) { b.SignedWord(CurveAt(kNoiseMaster, 0, 4), kNoValue); },
       [](Dsl1ResultArea& a) { EXPECT_EQ(TEXT(a.Lines[0].NoiseMaster.Texts[4]), "-200.0"); }},
      {"voice: 3360 reads 33.6 and a capacity of 33.6 passes", 8,
       [](RecordBuilder& b) { b.SignedWord(kBitRate, 3360); },
       [](Dsl1ResultArea& a) {
         EXPECT_EQ(TEXT(a.System.BitRateText), "33.6");
         // The check overwrites the decoded rates and judges again, because the verdicts do not
         // follow a changed rate until EvaluateDsl1Result runs. A rate of 33.6f must count as
         // equal to the stored 3360 hundredths, and 33.5f must fall short.
         a.Lines[0].CapacitySlaveToMaster.Kbps = 33.6f;
         a.Lines[0].CapacityMasterToSlave.Kbps = 33.5f;
         EvaluateDsl1Result(a);
         EXPECT_EQ(a.Lines[0].CapacitySlaveToMaster.Verdict, 1u);
         EXPECT_EQ(a.Lines[0].CapacityMasterToSlave.Verdict, 0u);
       }},
      {"voice: Hz, kHz texts with one decimal, no cap of the capacity", 8, {},
       [](Dsl1ResultArea& a) {
         // The voice grid steps by 100 Hz: index 2 is 300 Hz, and 32 points reach 3400 Hz, a span
         // of 3.1 kHz.
         EXPECT_EQ(a.System.BandStart, 2);
         EXPECT_EQ(a.System.BandCount, 32);
         EXPECT_EQ(TEXT(a.System.FreqMinText), "300");
         EXPECT_EQ(TEXT(a.System.FreqAxisTexts[2]), "0.3");
         // 32 points of -100 dBm; the S/N against a gap of 9.8 dB gives
         // about 28 bits per hertz over 3.1 kHz, uncapped.
         const double snr = 110 - 10 * std::log10(32.0);
         // The noise sums to -100 + 15.05 = -84.95 dBm, so a 10 dBm signal gives an S/N of 94.95
         // dB. Less the gap that is about 28.29 bits per hertz, and 3.1 x 28.29 gives the 87.7
         // shown.
         EXPECT_NEAR(a.Lines[0].SnrMaster.Value, snr, 1e-3);
         const double bits = std::log10(1 + std::pow(10.0, 0.1 * snr - 0.98)) / std::log10(2.0);
         EXPECT_NEAR(a.Lines[0].CapacitySlaveToMaster.Kbps, 3.1 * bits, 1e-3);
         EXPECT_EQ(TEXT(a.Lines[0].CapacitySlaveToMaster.Text), "87.7");
       }},
  };
  // Every row decodes its own record, so no change carries over. The EXPECT checks do not stop the
  // loop, and the trace puts the row name into each failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Decode(c.type, c.change));
  }
}

}  // namespace
}  // namespace transfer
