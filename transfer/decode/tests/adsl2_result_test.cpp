/*
 * Checks the decoding of ADSL2 records: capacities, bit loading, limits and verdicts, tone ranges,
 * the transmit PSD and the version level. Each test starts from BaseRecord, overwrites single
 * fields through a RecordBuilder and decodes the result with the fixture's Decode. Arrays are
 * indexed from 0, so index k holds tone k + 1, and most fields in the record are scaled integers
 * such as 4000 for 40 dB. Many cases come in pairs that lie just on either side of a threshold.
 */
#include "transfer/decode/adsl2_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "testing/record_builder/adsl2_record.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;

using namespace testing_records::adsl2;

// The builder works on the array in place, so a test can go on changing the same record between
// two calls of Decode.
ResultRecord BaseRecord() {
  ResultRecord r{};
  BaseLine(r.data(), r.size());
  return r;
}

class Adsl2ResultTest : public AutoDecodeTest {
 protected:
  // Decodes the record in a fresh slot, as the dispatcher hands it over.
  const Adsl2ResultArea& Decode(const ResultRecord& record, bool fullToneRange = false) {
    // The reference leads into the slot. The tests read each result before they decode the next
    // record and do not return to an earlier one.
    return DecodeInSlot<const Adsl2ResultArea>(record, [fullToneRange] { PrepareAdsl2Result(fullToneRange); });
  }
};

struct CapacityCase {
  const char* name;
  std::function<void(RecordBuilder&)> change;
  uint32_t dsCapacity, usCapacity;
};

TEST_F(Adsl2ResultTest, CapacitiesFollowTheSystemAndLineCodes) {
  // The first two rows fix the rounding to steps of 32: a bit sum of 100 counts as 400, which is
  // 12.5 steps and goes up to 13 (416); 99 counts as 396, or 12.4 steps, and goes down to 12
  // (384).
  const CapacityCase cases[] = {
      {"bit sum 100 rounds to 416", [](RecordBuilder&) {}, 416, 416},
      {"bit sum 99 rounds to 384", [](RecordBuilder& b) { b.Word(kDsLast, 65).Word(kDsMaxBits, 3); }, 384, 416},
      {"a single bit becomes none", [](RecordBuilder& b) { b.Word(kDsMaxBits, 1).Word(kUsMaxBits, 1); }, 0, 0},
      // Flat system: tones up to 39 carry at most 2 bits upstream (sum 50).
      {"flat, line 250", [](RecordBuilder& b) { b.Byte(kSystemCode, 147).Byte(kLineCode, 250); }, 416, 96},
      {"flat, line 248, sum 80",
       [](RecordBuilder& b) { b.Byte(kSystemCode, 147).Byte(kLineCode, 248).Word(kUsFirst, 40).Word(kUsLast, 59); },
       160, 192},
      {"flat, line 248, sum 81",
       [](RecordBuilder& b) {
         // The upstream range starts at tone 40, above the tones held to 2 bits, so the sum is
         // simply tones times bits: 40 to 66 are 27 tones of 3 bits, 81. The case before has 20
         // tones of 4 bits, 80.
         b.Byte(kSystemCode, 147).Byte(kLineCode, 248).Word(kUsFirst, 40).Word(kUsLast, 66).Word(kUsMaxBits, 3);
       },
       160, 224},
      {"flat, line 249, sum 32",
       [](RecordBuilder& b) {
         // 16 tones of 2 bits make 32, and the next case has 11 tones of 3 bits, 33: the capacity
         // jumps from 0 to 64 between them.
         b.Byte(kSystemCode, 147).Byte(kLineCode, 249).Word(kUsFirst, 40).Word(kUsLast, 55).Word(kUsMaxBits, 2);
       },
       160, 0},
      {"flat, line 249, sum 33",
       [](RecordBuilder& b) {
         b.Byte(kSystemCode, 147).Byte(kLineCode, 249).Word(kUsFirst, 40).Word(kUsLast, 50).Word(kUsMaxBits, 3);
       },
       160, 64},
      {"flat, line 247 at 448 kbit/s, sum 10",
       [](RecordBuilder& b) {
         b.Byte(kSystemCode, 147).Byte(kLineCode, 247).Word(kDsRate, 448).Word(kUsFirst, 40).Word(kUsLast, 44)
             .Word(kUsMaxBits, 2);
       },
       160, 0},
      {"flat, line 247 at 2560 kbit/s keeps the low tones",
       [](RecordBuilder& b) { b.Byte(kSystemCode, 147).Byte(kLineCode, 247).Word(kDsRate, 2560); }, 160, 256},
      {"flat, another line code",
       [](RecordBuilder& b) { b.Byte(kSystemCode, 147).Word(kUsFirst, 40).Word(kUsLast, 64); }, 96, 100},
  };
  for (const CapacityCase& c : cases) {
    // A new record for each case keeps one case's changes out of the next.
    ResultRecord r = BaseRecord();
    RecordBuilder b(r.data(), r.size());
    c.change(b);
    const Adsl2ResultArea& a = Decode(r);
    EXPECT_EQ(a.DsCapacity, c.dsCapacity) << c.name;
    EXPECT_EQ(a.UsCapacity, c.usCapacity) << c.name;
  }
}

TEST_F(Adsl2ResultTest, BitLoadingRules) {
  ResultRecord r = BaseRecord();
  RecordBuilder b(r.data(), r.size());
  // The limit of 15 bits lets the computed loading show; a lower limit would hide the difference
  // between the noise floors. All 512 tones lose 40 dB.
  b.Word(kDsMaxBits, 15).Word(kUsMaxBits, 15).Words(kLoss, 512, 4000);
  const Adsl2ResultArea& normal = Decode(r);
  EXPECT_EQ(normal.BitsDown.Values[32], 9);
  EXPECT_EQ(normal.BitsUp.Values[6], 5);
  // The received level is -43.65, and taking off the noise of -140 gives 96.35 dB.
  EXPECT_FLOAT_EQ(normal.SnrDown.Values[32], -43.65f + 140) << "the floor does not enter the S/N";
  EXPECT_EQ(normal.BitsDown.Values[31], 0) << "tones outside the range keep 0 bits";
  EXPECT_EQ(normal.BitsDown.Present, 1u);
  // The noise powers of 25 equal tones add up: 10 log10(25) is 13.98 dB, so -140 becomes about
  // -126.02.
  EXPECT_NEAR(normal.DsWidebandNoise, -140 + 10 * std::log10(25.0), 1e-3);

  // The same record goes on with its limits and losses, so only the system code can explain the
  // changed bits.
  b.Byte(kSystemCode, 146);
  const Adsl2ResultArea& lowFloor = Decode(r);
  EXPECT_EQ(lowFloor.BitsDown.Values[32], 15) << "code 146 lowers the downstream noise floor";
  EXPECT_EQ(lowFloor.BitsUp.Values[6], 6) << "and the upstream one";

  // A gap far below 1 loads many bits even from a weak signal; with the
  // transmit PSD a received level below -78.6 dBm still carries none.
  ResultRecord weak = BaseRecord();
  RecordBuilder w(weak.data(), weak.size());
  w.SignedWord(kDsMargin, -2000).SignedWord(kDsGain, 1000).SignedWord(kMus, 0);
  // Losses of 75.00 and 74.90 dB put tones 33 and 34 just below and just above the threshold of
  // -78.6 dBm.
  w.SignedWord(kLoss + 2 * 32, 7500).SignedWord(kLoss + 2 * 33, 7490);
  const Adsl2ResultArea& plain = Decode(weak);
  EXPECT_EQ(plain.BitsDown.Values[32], 4);
  w.Byte(kSystemCode, 141);
  const Adsl2ResultArea& psd = Decode(weak);
  EXPECT_EQ(psd.BitsDown.Values[32], 0) << "received -78.65 dBm";
  EXPECT_EQ(psd.BitsDown.Values[33], 4) << "received -78.55 dBm";
}

TEST_F(Adsl2ResultTest, LimitsAtBreakpointsTakeTheStricterRowAndEqualValuesPass) {
  ResultRecord r = BaseRecord();
  RecordBuilder b(r.data(), r.size());
  // 50 dB loss and 10 dB return loss below tone 39, 40 dB and 20 dB from
  // there up to tone 100; the third row ends the table.
  b.Word(kLimitTone, 39).Word(kLimitTone + 2, 100).Word(kLimitTone + 4, 0);
  b.SignedWord(kLossMax, 5000).SignedWord(kLossMax + 2, 4000);
  b.SignedWord(kReturnLossMin, 1000).SignedWord(kReturnLossMin + 2, 2000);
  // A loss of 45 dB at tones 38 and 39 passes under the 50 dB limit and fails under the 40 dB one.
  // Tone 40 loses exactly its limit of 40 dB.
  b.SignedWord(kLoss + 2 * 37, 4500).SignedWord(kLoss + 2 * 38, 4500).SignedWord(kLoss + 2 * 39, 4000);
  b.SignedWord(kLoss + 2 * 199, 9000);
  // Grid points 12, 13 and 14 are the tones 36, 39 and 42.
  b.Words(kReturnLossRemote, 88, 3000);
  b.SignedWord(kReturnLossRemote + 2 * 12, 1500).SignedWord(kReturnLossRemote + 2 * 13, 2000);
  b.SignedWord(kReturnLossRemote + 2 * 14, 1999);
  const Adsl2ResultArea& a = Decode(r);

  EXPECT_EQ(a.LossLimit[37], 50);
  EXPECT_EQ(a.LossLimit[38], 40) << "tone 39 lies on the breakpoint";
  // Tone 100 lies on the last breakpoint and still takes the 40 dB row; the limit ends with the
  // tone after it.
  EXPECT_EQ(a.LossLimit[99], 40);
  EXPECT_EQ(a.LossLimit[100], 11000) << "past the table's end no limit";
  EXPECT_EQ(a.LossFailFlags[37], 0);
  EXPECT_EQ(a.LossFailFlags[38], 1);
  EXPECT_EQ(a.LossFailFlags[39], 0) << "a loss equal to its maximum passes";
  EXPECT_EQ(a.LossFailFlags[199], 0);
  EXPECT_EQ(a.LossVerdict, 0u);

  // Grid point i is tone 3 * i, so the 18 points from 2 on are the tones 6 to 57.
  EXPECT_EQ(a.GridFirst, 2);
  EXPECT_EQ(a.GridCount, 18);
  EXPECT_EQ(a.ReturnLossLimit[12], 10);
  // For a minimum the stricter row is the higher one, for the loss maximum above it was the lower.
  EXPECT_EQ(a.ReturnLossLimit[13], 20) << "grid tone 39 lies on the breakpoint";
  EXPECT_EQ(a.ReturnLossRemote.FailFlags[12], 0);
  EXPECT_EQ(a.ReturnLossRemote.FailFlags[13], 0) << "a value equal to its minimum passes";
  EXPECT_EQ(a.ReturnLossRemote.FailFlags[14], 1);
  EXPECT_EQ(a.ReturnLossRemote.Verdict, 0u);
  EXPECT_EQ(a.ReturnLossCentral.Present, 0u);
  EXPECT_EQ(a.ReturnLossCentral.Verdict, 1u) << "an absent block passes";
  EXPECT_EQ(a.LineHasGrid, 1u);
  EXPECT_EQ(a.Verdict, 0u);
  EXPECT_EQ(a.ImpedanceMin.Present, 0u) << "an ohm column of 20000 marks holds no limit";
}

TEST_F(Adsl2ResultTest, CapacityBelowTheRequiredRateAloneFails) {
  ResultRecord r = BaseRecord();
  const Adsl2ResultArea& pass = Decode(r);
  EXPECT_EQ(pass.Verdict, 1u);
  EXPECT_EQ(pass.LineHasTones, 1u);
  EXPECT_EQ(pass.LineHasGrid, 0u);
  EXPECT_FALSE(pass.PagePresent(2));
  // 448 lies above the upstream capacity of 416 that this record gives. The record passed just
  // before, so the rate alone turns the overall and the line verdict.
  RecordBuilder(r.data(), r.size()).Word(kUsRate, 448);
  const Adsl2ResultArea& a = Decode(r);
  EXPECT_EQ(a.LossVerdict, 1u);
  EXPECT_EQ(a.DsRateVerdict, 1u);
  EXPECT_EQ(a.UsRateVerdict, 0u);
  EXPECT_EQ(a.Verdict, 0u);
  EXPECT_EQ(a.LineVerdict, 0u);
}

TEST_F(Adsl2ResultTest, ToneRangesStayOnTheAxis) {
  ResultRecord r = BaseRecord();
  RecordBuilder b(r.data(), r.size());
  // Tones 500 to 512 remain of the downstream range, 13 in all. The upstream range runs backwards,
  // and its count must come out as 0, not as a negative number wrapped to a large one.
  b.Word(kDsFirst, 500).Word(kDsLast, 600).Word(kUsFirst, 31).Word(kUsLast, 7);
  const Adsl2ResultArea& a = Decode(r);
  EXPECT_EQ(a.DsFirstIndex, 499);
  EXPECT_EQ(a.DsToneCount, 13) << "tones past 512 are cut";
  EXPECT_EQ(a.UsToneCount, 0) << "a last tone below the first is an empty range";
  EXPECT_EQ(a.UsCapacity, 0u);
  EXPECT_EQ(a.HighestToneCount, 13);

  // With the full range the counts no longer follow the bands, but the PSD does: index 31 is the
  // last tone before the downstream band.
  const Adsl2ResultArea& full = Decode(BaseRecord(), true);
  EXPECT_EQ(full.DsFirstIndex, 0);
  EXPECT_EQ(full.UsFirstIndex, 0);
  EXPECT_EQ(full.DsToneCount, 512);
  EXPECT_EQ(full.DsTxPsd[31], 0.0f) << "the PSD still starts at the first downstream tone";
  EXPECT_NE(full.DsTxPsd[32], 0.0f);
}

TEST_F(Adsl2ResultTest, TransmitPsdModel) {
  ResultRecord r = BaseRecord();
  RecordBuilder b(r.data(), r.size());
  b.Byte(kSystemCode, 141).SignedWord(kMus, -200);
  const Adsl2ResultArea& none = Decode(r);
  DsTxPsdModel model = SetDsTxPsdModel(none);
  // The model is set up from the result first; the search then takes it and leaves the tone it
  // found in RampEndTone.
  FindMusTone(none, model);
  EXPECT_EQ(model.RampEndTone, 554) << "no tone reaches the MUS threshold";
  EXPECT_NEAR(none.DsTxPsd[99], -3.6527090072631836 - 36.35, 1e-4) << "flat part of the template";
  // The slope starts at tone 256, so tone 300 lies 44 steps down: about 3.66 dB below the flat
  // part.
  EXPECT_NEAR(none.DsTxPsd[299], -3.6527090072631836 - 0.08321120589971542 * 44 - 36.35, 1e-4);

  b.SignedWord(kMus, -40);
  const Adsl2ResultArea& first = Decode(r);
  model = SetDsTxPsdModel(first);
  FindMusTone(first, model);
  EXPECT_EQ(model.RampEndTone, 33);

  // A Tova value of -7 leaves no Tova gain: the level falls to the floor,
  // and neither the PSD nor the bits see a NaN.
  b.Byte(kTova, static_cast<uint8_t>(-7)).SignedWord(kMus, 0);
  const Adsl2ResultArea& a = Decode(r);
  // The loop starts at the first downstream tone, since the PSD is 0 below it. ASSERT stops at the
  // first bad tone, where EXPECT could report hundreds.
  for (int k = 32; k < kAdsl2Tones; ++k) {
    ASSERT_TRUE(std::isfinite(a.DsTxPsd[k])) << k;
    ASSERT_GE(a.DsTxPsd[k], -58.65f - 36.35f - 1e-3f) << k;
    ASSERT_TRUE(std::isfinite(a.BitsDown.Values[k])) << k;
  }
}

TEST_F(Adsl2ResultTest, VersionLevelFollowsTheSoftwareVersion) {
  const struct {
    int8_t tova;
    const char* version;
    int level;
  } cases[] = {{0, "6.00", 0}, {3, "4.99", 1}, {3, "5.39", 1}, {3, "5.44", 1}, {3, "5.45", 2}, {3, "6.00", 2}};
  // Tova 0 gives level 0 even with version 6.00. With another Tova value the level changes between
  // 5.44 and 5.45.
  for (const auto& c : cases) {
    ResultRecord r = BaseRecord();
    RecordBuilder(r.data(), r.size()).Byte(kTova, static_cast<uint8_t>(c.tova)).Chars(rec::kSoftwareVersion, c.version);
    // Decode is called for its effect: Adsl2VersionLevel takes no argument and answers for the
    // record decoded last.
    Decode(r);
    // The braces turn the int8_t into an int, which would otherwise be printed as a character.
    EXPECT_EQ(Adsl2VersionLevel(), c.level) << c.version << " tova " << int{c.tova};
  }
}

}  // namespace
}  // namespace transfer
