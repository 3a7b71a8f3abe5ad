/*
 * Table-driven checks of the ADSL result decoder. A case starts from the record that BaseLine
 * fills, overwrites a few big-endian words, decodes it into a fresh slot and reads the area that
 * PrepareAdslResult left there. The expectations follow the data from tone ranges and limits
 * through bits per tone and capacity to the verdicts per line and overall. Further tests cover the
 * full tone range, the row plan of the tone page and the bounds of the text fields.
 */
#include "transfer/decode/adsl_result.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/record_builder/adsl_record.h"
#include "testing/record_builder/record_builder.h"
#include "transfer/decode/adsl_texts.h"
#include "transfer/decode/tests/auto_decode_fixture.h"

namespace transfer {
namespace {

using testing_records::RecordBuilder;

using namespace testing_records::adsl;

class AdslResultTest : public AutoDecodeTest {
 protected:
  // Decodes the record in a fresh slot, as the dispatcher hands it over.
  static const AdslResultArea& Decode(const ResultRecord& record, bool fullToneRange = false) {
    // The returned area belongs to the slot, and the next Decode clears the slots first, so a test
    // has to finish with one result before it decodes another record.
    return DecodeInSlot<const AdslResultArea>(record, [fullToneRange] { PrepareAdslResult(fullToneRange); });
  }
};

// One row of the table: change edits the base record before decoding, check reads the decoded area
// afterwards, and name labels failures through SCOPED_TRACE.
struct DecodeCase {
  const char* name;
  std::function<void(RecordBuilder&)> change;
  std::function<void(const AdslResultArea&)> check;
};

// Byte offset of a tone's 16-bit value. t is an index into the tone axis, which starts at tone 6,
// so index 94 is tone 100; line is 0 or 1.
constexpr size_t Tone(size_t block, int line, int t) { return block + kToneStride * line + 2 * t; }
constexpr size_t Grid(size_t block, int line, int g) { return block + kGridStride * line + 2 * g; }

TEST_F(AdslResultTest, DecodesLinesRatesLimitsAndVerdicts) {
  const DecodeCase cases[] = {
      {"the base line: both lines, every tone at its maximum",
       [](RecordBuilder&) {},
       [](const AdslResultArea& a) {
         EXPECT_EQ(a.Page, 1u);
         EXPECT_EQ(a.UsFirstIndex, 0);
         EXPECT_EQ(a.UsToneCount, 26);
         EXPECT_EQ(a.DsFirstIndex, 26);
         EXPECT_EQ(a.DsToneCount, 224);
         EXPECT_EQ(a.ToneAxis[0], 6);
         EXPECT_EQ(a.GridAxis[42], 255);
         for (int l = 0; l < 2; ++l) {
           EXPECT_TRUE(a.PagePresent(1 + 3 * l));
           EXPECT_FALSE(a.PagePresent(2 + 3 * l));
           EXPECT_FALSE(a.PagePresent(3 + 3 * l));
           // Capacity is the bit sum times 4, cut down to a multiple of 32. Here 224 tones of 4
           // bits give 3584 downstream, and 26 tones give 104 * 4 = 416 upstream; both are already
           // multiples of 32.
           EXPECT_EQ(a.DsCapacity[l], 224u * 4 * 4 / 32 * 32);
           EXPECT_EQ(a.UsCapacity[l], 416u);
           EXPECT_EQ(a.BitsDown[l].Values[26], 4);
           EXPECT_EQ(a.BitsDown[l].Values[25], 0) << "outside the downstream range";
           EXPECT_EQ(a.SnrDown[l].Present, 1u);
         }
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"byte 195 = 1 decodes only line 2, whose verdict alone counts; the limits are still built",
       [](RecordBuilder& b) {
         b.Byte(kLines, 1).Word(kLimitTone, 100).SignedWord(kLossMax, 4000);
         b.SignedWord(Tone(kLoss, 0, 50), 6000);  // would fail on line 1, which is not measured
       },
       [](const AdslResultArea& a) {
         for (int page = 1; page <= 3; ++page) EXPECT_FALSE(a.PagePresent(page)) << page;
         EXPECT_TRUE(a.PagePresent(4));
         EXPECT_EQ(a.Loss[0].Present, 0u);
         EXPECT_EQ(a.DsCapacity[0], 0u);
         // Index 0 is tone 6, below the breakpoint at tone 100, and takes the 40 dB of the first
         // row. Index 200 is tone 206, past the breakpoint, and gets 11000 instead.
         EXPECT_EQ(a.LossLimit[0], 40.0f);
         EXPECT_EQ(a.LossLimit[200], 11000.0f);
         EXPECT_EQ(a.LineVerdict[0], 0u) << "line 1's capacity misses its rate";
         EXPECT_EQ(a.Verdict, 1u);
       }},
      {"a loss of 51.5 dB with 8 bits: 4 bits down, none up",
       [](RecordBuilder& b) {
         b.Word(kDsMaxBits, 8).Word(kUsMaxBits, 8).SignedWord(kDsLevel, -365).SignedWord(kUsLevel, -365);
         // The same loss goes to index 10 in the upstream range and index 100 in the downstream
         // range, so the two directions can be compared at one value.
         b.SignedWord(Tone(kLoss, 0, 10), 5150).SignedWord(Tone(kLoss, 0, 100), 5150);
       },
       [](const AdslResultArea& a) {
         EXPECT_EQ(a.BitsUp[0].Values[10], 0);
         EXPECT_EQ(a.BitsDown[0].Values[100], 4);
         EXPECT_EQ(a.BitsDown[0].Values[101], 8);
         EXPECT_EQ(a.BitsDown[1].Values[100], 8) << "line 2 keeps its own loss";
       }},
      {"one bit becomes none; the cap comes before the reductions",
       [](RecordBuilder& b) {
         b.Word(kUsMaxBits, 1);
         b.SignedWord(Tone(kLoss, 0, 100), 5050);  // 4 capped, then 2
       },
       [](const AdslResultArea& a) {
         // A single bit on a tone is dropped to 0. With a maximum of 1 that empties the whole
         // upstream band, so its capacity is 0, its rate verdict fails and the overall verdict
         // fails with it.
         EXPECT_EQ(a.BitsUp[0].Values[0], 0);
         EXPECT_EQ(a.UsCapacity[0], 0u);
         EXPECT_EQ(a.UsRateVerdict[0], 0u);
         EXPECT_EQ(a.BitsDown[0].Values[100], 2);
         EXPECT_EQ(a.Verdict, 0u);
       }},
      {"a bit sum of 100 gives 384 kbit/s, which meets 384",
       [](RecordBuilder& b) { b.Word(kDsLast, 56); },
       [](const AdslResultArea& a) {
         // Tone 56 is index 50, so the band runs over indices 26 to 50: 25 tones of 4 bits make
         // 100. Then 100 * 4 = 400 is cut to 12 * 32 = 384, and a capacity equal to the required
         // rate passes.
         EXPECT_EQ(a.DsToneCount, 25);
         EXPECT_EQ(a.DsCapacity[0], 384u);
         EXPECT_EQ(a.DsRateVerdict[0], 1u);
       }},
      {"values equal to their limits pass; one beyond fails",
       [](RecordBuilder& b) {
         b.Word(kLimitTone, 100).SignedWord(kLossMax, 3000).SignedWord(kLossMax + 2, 5000);
         b.SignedWord(kReturnLossMin, 2000).SignedWord(kReturnLossMin + 2, 2000);
         b.SignedWord(Tone(kLoss, 0, 94), 3000);   // tone 100 on the breakpoint: the smaller, 30 dB
         b.SignedWord(Tone(kLoss, 0, 95), 5000);   // tone 101: row 2
         b.SignedWord(Tone(kLoss, 1, 94), 3001);
         GridValues(b, 0, 2000);
         GridValues(b, 1, 2000);
         b.SignedWord(Grid(kReturnLossCentral, 1, 5), 1999);
       },
       [](const AdslResultArea& a) {
         EXPECT_EQ(a.LossVerdict[0], 1u);
         EXPECT_EQ(a.LossVerdict[1], 0u);
         EXPECT_EQ(a.LossFailFlags[1][94], 1);
         EXPECT_EQ(a.ReturnLossRemote[0].Verdict, 1u);
         EXPECT_EQ(a.ReturnLossCentral[1].FailFlags[5], 1);
         EXPECT_EQ(a.ReturnLossCentral[1].Verdict, 0u);
         EXPECT_EQ(a.LineVerdict[0], 1u);
         EXPECT_EQ(a.Verdict, 0u);
         EXPECT_TRUE(a.PagePresent(2));
         EXPECT_TRUE(a.PagePresent(5));
       }},
      {"an all-no-limit column is absent and blank; nothing fails against it",
       [](RecordBuilder& b) {
         b.Words(kBalanceMin, 12, -21000);
         GridValues(b, 0, 100);
       },
       [](const AdslResultArea& a) {
         // Present tells whether a column holds a limit at all. Without one its texts are a single
         // space, not an empty string.
         EXPECT_EQ(a.BalanceMin.Present, 0u);
         EXPECT_STREQ(a.BalanceMin.Texts[0], " ");
         EXPECT_STREQ(a.ImpedanceMax.Texts[11], " ");
         EXPECT_EQ(a.BalanceRemote[0].Verdict, 1u);
         EXPECT_EQ(a.LineVerdict[0], 1u);
       }},
      {"a breakpoint tone 0 ends the table with blank texts",
       [](RecordBuilder& b) { b.Word(kLimitTone, 64).Word(kLimitTone + 2, 0); },
       [](const AdslResultArea& a) {
         EXPECT_STREQ(a.LimitToneTexts[0], "64");
         // Tone spacing is 4.3125 kHz, so tone 64 lies at 64 * 4.3125 = 276.0 kHz.
         EXPECT_STREQ(a.LimitKHzTexts[0], "276.0");
         EXPECT_STREQ(a.LimitToneTexts[1], " ");
         EXPECT_STREQ(a.LimitKHzTexts[1], " ");
       }},
      {"a tone range past the axis is clipped to it; one that ends before it starts is empty",
       [](RecordBuilder& b) { b.Word(kDsLast, 400).Word(kUsFirst, 31).Word(kUsLast, 6); },
       [](const AdslResultArea& a) {
         // Tone 400 would be index 394, but the axis ends at index 249, which leaves 249 - 26 + 1
         // = 224 tones.
         EXPECT_EQ(a.DsToneCount, 224);
         EXPECT_EQ(a.UsToneCount, 0);
         EXPECT_EQ(a.UsCapacity[0], 0u);
         // The text keeps the tone number from the record; clipping affects the range used for
         // decoding, not what is shown.
         EXPECT_STREQ(a.DsLastToneText, "400");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so that no edit leaks from one row of the table into the next.
    ResultRecord record{};
    RecordBuilder b = BaseLine(record.data(), record.size());
    c.change(b);
    c.check(Decode(record));
  }
}

TEST_F(AdslResultTest, TheFullToneRangeCoversEveryToneFromIndexZero) {
  ResultRecord record{};
  BaseLine(record.data(), record.size());
  const AdslResultArea& a = Decode(record, true);
  EXPECT_EQ(a.DsFirstIndex, 0);
  EXPECT_EQ(a.UsFirstIndex, 0);
  EXPECT_EQ(a.DsToneCount, 250);
  EXPECT_EQ(a.UsToneCount, 250);
  // The axis has 250 tones but the loss rows end one earlier, so index 248 is the last row and the
  // span counts 249.
  EXPECT_EQ(AdslToneRow(a, true, 248), AdslRowKind::Tone);
  EXPECT_EQ(AdslToneRow(a, true, 249), AdslRowKind::None);
  const ToneSpan span = AdslLossSpan(a, true);
  EXPECT_EQ(span.First, 0);
  EXPECT_EQ(span.Count, 249);
}

TEST_F(AdslResultTest, TheTonePagePlanListsBothBandsAndNothingBetweenThem) {
  ResultRecord record{};
  RecordBuilder b = BaseLine(record.data(), record.size());
  // In axis indices the upstream band becomes 0 to 14 and the downstream band 34 to 54, which
  // leaves a gap of 15 to 33 between them.
  b.Word(kUsLast, 20).Word(kDsFirst, 40).Word(kDsLast, 60);
  const AdslResultArea& a = Decode(record);
  EXPECT_EQ(AdslToneRow(a, false, 14), AdslRowKind::Upstream);
  EXPECT_EQ(AdslToneRow(a, false, 15), AdslRowKind::None) << "loss rows stop at the smaller end";
  EXPECT_EQ(AdslToneRow(a, false, 34), AdslRowKind::Downstream);
  EXPECT_EQ(AdslToneRow(a, false, 55), AdslRowKind::None) << "past both bands";
  const ToneSpan span = AdslLossSpan(a, false);
  EXPECT_EQ(span.First, 0);
  // The span reaches from the first upstream row to the last downstream row, 0 to 54, and includes
  // the gap; AdslToneRow has to be asked which rows inside it are listed.
  EXPECT_EQ(span.Count, 55);
}

TEST_F(AdslResultTest, TextsAreBoundedToTheirFields) {
  ResultRecord record{};
  RecordBuilder b = BaseLine(record.data(), record.size());
  // Values chosen for their width: the longest unsigned 16-bit number, a negative noise level with
  // three digits before the point, and a five-digit tone number for a field with room for three
  // characters and the NUL.
  b.Word(kDsRate, 65535).SignedWord(Tone(kNoiseRemote, 1, 3), -32000).Word(kDsFirst, 65000);
  const AdslResultArea& a = Decode(record);
  EXPECT_STREQ(a.DsBitRateText, "65535");
  EXPECT_STREQ(a.NoiseRemote[1].Texts[3], "-320.0");
  EXPECT_STREQ(a.DsFirstToneText, "650") << "cut to its four bytes";
  EXPECT_STREQ(a.FilterText, "SYSTEM");
  EXPECT_STREQ(a.ToneKHzTexts[0], "25.875");
}

}  // namespace
}  // namespace transfer
