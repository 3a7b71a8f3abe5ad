/*
 * Decodes free-test records built in memory and checks the texts, presence flags and page flags
 * left in the result area. Each case takes a complete base record, changes a few words in it and
 * goes through Decode, so an expected value not explained by the change comes from the base line.
 * The cases cover which lines and curves count as present, how the range word sets the frequency
 * axis, and how the test's band is cut to that axis.
 */
#include "transfer/decode/free_result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "testing/record_builder/free_record.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;
using namespace testing_records::dsl1;
using testing_records::free_test::kRangeWord;

class FreeResultTest : public AutoDecodeTest {
 protected:
  // Decodes the base line changed as given in a fresh slot, as the
  // dispatcher hands it over.
  FreeResultArea& Decode(const std::function<void(RecordBuilder&)>& change = {}) {
    // Zero-filled, so bytes that the base line leaves alone have a known value.
    ResultRecord r{};
    RecordBuilder b = testing_records::free_test::BaseLine(r.data(), r.size());
    // Decode() without an argument passes an empty function, which must not be called: that would
    // throw std::bad_function_call.
    if (change) change(b);
    // The builder writes straight into r, so the changes are already in place. The caller uses the
    // returned area after r is gone, so nothing in it may point into r.
    return DecodeInSlot<FreeResultArea>(r, PrepareFreeResult);
  }
};

TEST_F(FreeResultTest, BaseLineDecodesBothLinesTheCrosstalkAndTheTestParameters) {
  const FreeResultArea& a = Decode();
  EXPECT_EQ(a.Page, 1u);
  EXPECT_EQ(TEXT(a.FreqMinText), "20");
  EXPECT_EQ(TEXT(a.FreqMaxText), "200");
  EXPECT_EQ(TEXT(a.LineImpedanceText), "100");
  EXPECT_EQ(a.FreeFirstPoint, 0);
  // The axis runs in steps of 20 kHz, so the band from 20 to 200 covers the points 20, 40 ... 200,
  // ten in all.
  EXPECT_EQ(a.FreePointCount, 10);
  EXPECT_EQ(TEXT(a.FreeFreqTexts[0]), "20");
  // The axis goes on past the band to its 55th point: 55 * 20 = 1100.
  EXPECT_EQ(TEXT(a.FreeFreqTexts[54]), "1100");
  EXPECT_EQ(a.GraphExtras().FreeFreqRange, 1000);
  // The second line is checked because its values lie behind those of the first, so a wrong
  // distance between the lines would show.
  const FreeLine& l = a.Lines[1];
  EXPECT_EQ(TEXT(l.Loss.Texts[0]), "10.0");
  EXPECT_EQ(TEXT(l.NoiseSlave.Texts[54]), "-100.0");
  EXPECT_EQ(TEXT(l.ReturnLossMaster.Texts[3]), "20.0");
  EXPECT_EQ(TEXT(l.ImpedanceSlave.Texts[3]), "100");
  EXPECT_EQ(TEXT(l.BalanceMaster.Texts[3]), "50.0");
  EXPECT_EQ(TEXT(a.FextSlave.Texts[9]), "60.0");
  EXPECT_TRUE(a.PagePresent(1) && a.PagePresent(3) && a.PagePresent(5));
  // The test delivers no DC values: their pages never show.
  EXPECT_FALSE(a.PagePresent(2) || a.PagePresent(4));
  EXPECT_EQ(TEXT(a.FreeDmm[0].CapacitanceText), "");
}

// One change to the base record and the checks that go with it; the name appears in the failure
// message.
struct Case {
  const char* name;
  std::function<void(RecordBuilder&)> change;
  std::function<void(FreeResultArea&)> check;
};

TEST_F(FreeResultTest, LinesCurvesAxesAndBands) {
  const Case cases[] = {
      {"second-pair byte 1: only line 2; line 1 stays empty",
       [](RecordBuilder& b) { b.Byte(kLines, 1); },
       [](FreeResultArea& a) {
         EXPECT_EQ(a.FreeLinePresent[0], 0u);
         EXPECT_EQ(a.Lines[0].Loss.Present, 0u);
         EXPECT_EQ(TEXT(a.Lines[0].Loss.Texts[0]), "");
         EXPECT_EQ(a.FreeLinePresent[1], 1u);
         EXPECT_FALSE(a.PagePresent(1));
         EXPECT_TRUE(a.PagePresent(3));
       }},
      {"second-pair byte 0: only line 1",
       [](RecordBuilder& b) { b.Byte(kLines, 0); },
       [](FreeResultArea& a) {
         EXPECT_EQ(a.FreeLinePresent[0], 1u);
         EXPECT_EQ(a.FreeLinePresent[1], 0u);
         EXPECT_EQ(TEXT(a.Lines[1].NoiseMaster.Texts[0]), "");
       }},
      {"each curve on its own first word: line-2 noise beside an absent line-1 noise",
       [](RecordBuilder& b) { b.SignedWord(CurveAt(kNoiseMaster, 0, 0), kNoValue); },
       [](FreeResultArea& a) {
         EXPECT_EQ(a.Lines[0].NoiseMaster.Present, 0u);
         // Point 1 still holds a reading; the missing first word alone makes the whole curve
         // absent.
         EXPECT_EQ(TEXT(a.Lines[0].NoiseMaster.Texts[1]), "");
         EXPECT_EQ(a.Lines[0].NoiseSlave.Present, 1u);
         EXPECT_EQ(a.Lines[1].NoiseMaster.Present, 1u);
         EXPECT_EQ(TEXT(a.Lines[1].NoiseMaster.Texts[1]), "-100.0");
       }},
      {"a line without a curve is absent; no crosstalk leaves page 5 absent",
       [](RecordBuilder& b) {
         // Loss and the eight curves below are all of this line's curves. The line byte keeps its
         // base value, so the line's absence must follow from the curves.
         b.SignedWord(LossAt(0, 0), kNoValue);
         for (size_t c : {kNoiseMaster, kNoiseSlave, kReturnLossMaster, kReturnLossSlave, kImpedanceMaster,
                          kImpedanceSlave, kBalanceMaster, kBalanceSlave}) {
           b.SignedWord(CurveAt(c, 0, 0), kNoValue);
         }
         using namespace testing_records::dsl2;
         // Crosstalk belongs to the pair of lines, so these offsets take no line index. The using
         // directive above ends with this lambda, which keeps the dsl2 names out of the other
         // cases.
         for (size_t c : {kFextMaster, kFextSlave, kNextMaster, kNextSlave}) b.SignedWord(c, kNoValue);
       },
       [](FreeResultArea& a) {
         EXPECT_EQ(a.FreeLinePresent[0], 0u);
         EXPECT_EQ(a.FreeCrosstalkPresent, 0u);
         EXPECT_FALSE(a.PagePresent(5));
       }},
      {"range word 20: a Hz axis shown in tenths of kHz, the test frequencies scaled to kHz",
       [](RecordBuilder& b) { b.Word(kRangeWord, 20).Word(kFreqMin, 300).Word(kFreqMax, 20000); },
       [](FreeResultArea& a) {
         // The step is a fiftieth of the range: 20 kHz / 50 = 400 Hz. The values stay in Hz while
         // the texts are in kHz, so point 49 is 50 * 400 = 20000 and reads "20.0".
         EXPECT_EQ(a.FreeFreq[0], 400.0f);
         EXPECT_EQ(TEXT(a.FreeFreqTexts[0]), "0.4");
         EXPECT_EQ(TEXT(a.FreeFreqTexts[49]), "20.0");
         EXPECT_FLOAT_EQ(a.FreqMin, 0.3f);
         EXPECT_EQ(TEXT(a.FreqMaxText), "20");
         EXPECT_EQ(a.FreeFirstPoint, 0);
         EXPECT_EQ(a.FreePointCount, 50);
       }},
      {"range word 21: whole kHz",
       [](RecordBuilder& b) { b.Word(kRangeWord, 21); },
       [](FreeResultArea& a) {
         EXPECT_EQ(TEXT(a.FreeFreqTexts[0]), "0");
         // One above the limit for the Hz axis, the test frequencies are taken as kHz and stay
         // unscaled.
         EXPECT_EQ(a.FreqMax, 200.0f);
       }},
      {"range word 1100: a 22 kHz axis",
       [](RecordBuilder& b) { b.Word(kRangeWord, 1100).Word(kFreqMin, 50); },
       [](FreeResultArea& a) {
         EXPECT_EQ(TEXT(a.FreeFreqTexts[1]), "44");
         // The band starts at the last point not above its lower edge: of 22, 44 and 66, that is
         // 44 for an edge of 50.
         EXPECT_EQ(a.FreeFirstPoint, 1);
       }},
      {"a band past the axis is cut at its 55th point",
       [](RecordBuilder& b) { b.Word(kFreqMin, 1000).Word(kFreqMax, 2000); },
       [](FreeResultArea& a) {
         // 1000 is the 50th point of the 20 kHz axis, at index 49, which leaves six points up to
         // the end at 1100.
         EXPECT_EQ(a.FreeFirstPoint, 49);
         EXPECT_EQ(a.FreeFirstPoint + a.FreePointCount, 55);
       }},
      {"the largest raw values fit their fields",
       [](RecordBuilder& b) {
         b.Words(CurveAt(kNoiseMaster, 0, 0), 55, -32768).Words(CurveAt(kImpedanceSlave, 1, 0), 55, -32768);
         b.Word(kRangeWord, 65535).Word(kFreqMax, 65535);
       },
       [](FreeResultArea& a) {
         // Noise is in hundredths, so -32768 is -327.68; impedance is in tenths, so the same word
         // gives -3276.8. Both are rounded for display.
         EXPECT_EQ(TEXT(a.Lines[0].NoiseMaster.Texts[0]), "-327.7");
         EXPECT_EQ(TEXT(a.Lines[1].ImpedanceSlave.Texts[0]), "-3277");
         EXPECT_EQ(TEXT(a.FreqMaxText), "65535");
         // The step is cut to a whole number, 65535 / 50 = 1310, and 55 * 1310 = 72050 no longer
         // fits in 16 bits.
         EXPECT_EQ(TEXT(a.FreeFreqTexts[54]), "72050");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Decode(c.change));
  }
}

}  // namespace
}  // namespace transfer
