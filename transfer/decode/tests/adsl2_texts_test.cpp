/*
 * Checks how an ADSL2 result is laid out in lists and graphs and how its values become texts. The
 * layout tests build a result from two tone bands with Bands and ask for row kinds, listed tones
 * and graph spans, with and without the full tone range. The format tests set single fields, call
 * FormatAdsl2Texts once and compare the text fields. They use the common language state, which
 * their fixture sets up and puts back.
 */
#include "transfer/decode/adsl2_texts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/common_init.h"
#include "common/lang_text.h"

namespace transfer {
namespace {

// Takes zero-based first indexes and tone counts, not tone numbers: (32, 479, 6, 25) is downstream
// 33 to 511 and upstream 7 to 31. Fields not set here keep their initial values.
std::unique_ptr<Adsl2ResultArea> Bands(int ds0, int dsCount, int us0, int usCount) {
  auto a = std::make_unique<Adsl2ResultArea>();
  a->DsFirstIndex = static_cast<uint16_t>(ds0);
  a->DsToneCount = static_cast<uint16_t>(dsCount);
  a->UsFirstIndex = static_cast<uint16_t>(us0);
  a->UsToneCount = static_cast<uint16_t>(usCount);
  return a;
}

TEST(Adsl2TextsTest, TheTonePageListsEachRangeAndTheLossBetween) {
  // Downstream tones 33 to 511, upstream 7 to 31 (index k is tone k + 1).
  const auto a = Bands(32, 479, 6, 25);
  const struct {
    int k;
    Adsl2RowKind row;
    Adsl2RowKind full;
  } cases[] = {
      {0, Adsl2RowKind::None, Adsl2RowKind::Tone},         {5, Adsl2RowKind::None, Adsl2RowKind::Tone},
      {6, Adsl2RowKind::Upstream, Adsl2RowKind::Tone},     {30, Adsl2RowKind::Upstream, Adsl2RowKind::Tone},
      {31, Adsl2RowKind::Loss, Adsl2RowKind::Tone},        {32, Adsl2RowKind::Downstream, Adsl2RowKind::Tone},
      {510, Adsl2RowKind::Downstream, Adsl2RowKind::Tone}, {511, Adsl2RowKind::None, Adsl2RowKind::None},
  };
  // Index 31, tone 32, lies between the bands and shows only the loss. With the full range the
  // rows run from index 0 to 510, so 511 has none even then.
  for (const auto& c : cases) {
    EXPECT_EQ(Adsl2ToneRow(*a, false, c.k), c.row) << "index " << c.k;
    EXPECT_EQ(Adsl2ToneRow(*a, true, c.k), c.full) << "index " << c.k << " with the full tone range";
  }
  // Overlapping bands share tone rows.
  EXPECT_EQ(Adsl2ToneRow(*Bands(10, 20, 20, 20), false, 25), Adsl2RowKind::Tone);
}

// A row lists the tone index the filler put there: from the lower band on,
// or from index 0 with the full tone range; past the list there is none.
TEST(Adsl2TextsTest, AListRowIsTheToneItShows) {
  const auto a = Bands(32, 479, 6, 25);
  const struct {
    int row, tone, full;
  } cases[] = {{0, 6, 0}, {25, 31, 25}, {26, 32, 26}, {504, 510, 504}, {505, -1, 505}, {511, -1, -1}, {-1, -1, -1},
               {100000, -1, -1}};
  // The bands reach from index 6 to 510, which makes 505 rows: row 504 is the last and 505 gives
  // -1. With the full range row and index are the same up to 510. Negative and far too large rows
  // must give -1 as well.
  for (const auto& c : cases) {
    EXPECT_EQ(Adsl2ListedTone(*a, false, c.row), c.tone) << "row " << c.row;
    EXPECT_EQ(Adsl2ListedTone(*a, true, c.row), c.full) << "row " << c.row << " with the full tone range";
  }
}

TEST(Adsl2TextsTest, TheLossGraphSpansBothBands) {
  const struct {
    int ds0, dsCount, us0, usCount;
    bool full;
    int first, count;
  } cases[] = {
      {32, 223, 5, 26, false, 5, 250},   // tones 6 to 255
      {32, 479, 6, 25, false, 6, 505},
      {32, 223, 5, 26, true, 0, 511},
      {500, 12, 6, 25, false, 6, 506},  // held inside the axis
  };
  // The span runs from the lower first index to the end of the upper band, gap included: 32 + 223
  // = 255, less 5, gives 250. In the last case 500 + 12 ends at 512, so 506 points remain from
  // index 6.
  for (const auto& c : cases) {
    const ToneSpan s = Adsl2LossSpan(*Bands(c.ds0, c.dsCount, c.us0, c.usCount), c.full);
    EXPECT_EQ(s.First, c.first) << c.ds0 << "+" << c.dsCount;
    EXPECT_EQ(s.Count, c.count) << c.ds0 << "+" << c.dsCount;
  }
}

class Adsl2FormatTest : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
  // LangIndex is global and one test sets it to 2; without the reset, later tests would run in
  // that language.
  void TearDown() override { common::LangIndex = 0; }
};

TEST_F(Adsl2FormatTest, ValuesLimitsAndBlanks) {
  auto a = std::make_unique<Adsl2ResultArea>();
  a->DsFirstTone = 33;
  a->DsFirstKHz = 142.3125f;
  a->DsNoiseMargin = 6;
  a->TovaValue = -7;
  a->DsCapacity = 24544;
  a->UsWidebandNoise = -62.04f;
  a->LimitTone[0] = 64;
  a->LimitKHz[0] = 276;
  // Tone 0 ends the limit table, so both the tone and the frequency of this row must turn out
  // blank.
  a->LimitTone[1] = 0;
  a->LossMax.Values[0] = 40;
  // Loss limits of 200 and 210 stand for no limit and print as a blank, as do 20000 and 21000 for
  // the impedances.
  a->LossMax.Values[1] = 200;
  a->LossMax.Values[2] = 210;
  a->ImpedanceMin.Values[0] = 20000;
  a->ImpedanceMax.Values[0] = 21000;
  a->ImpedanceMax.Values[1] = 150.4f;
  a->ToneAxis[32] = 33;
  a->ToneKHz[32] = 142.3125f;
  a->Loss.Present = 1;
  a->Loss.Values[32] = 12.26f;
  a->NoiseRemote.Present = 0;
  // The value is set although the block is marked absent, to show that the mark decides and the
  // text stays empty.
  a->NoiseRemote.Values[32] = -130;
  a->BitsDown.Values[32] = 11.6f;
  a->ImpedanceRemote.Present = 1;
  a->ImpedanceRemote.Values[3] = 120.6f;
  a->DsTxPsd[32] = -36.54f;
  FormatAdsl2Texts(*a);
  // The expected texts are std::string, so the comparison goes by content and not by pointer.
  // 142.3125 lies exactly between two values of three decimals, and the even digit wins: 142.312.
  const struct {
    const char* field;
    std::string expected;
  } cases[] = {
      {a->DsFirstToneText, "33"},       {a->DsFirstKHzText, "142.3"},   {a->DsNoiseMarginText, "6.0"},
      {a->TovaValueText, "-7"},         {a->DsCapacityText, "24544"},   {a->UsWidebandNoiseText, "-62.0"},
      {a->FilterText, "SYSTEM"},        {a->LimitToneTexts[0], "64"},   {a->LimitKHzTexts[0], "276.0"},
      {a->LimitToneTexts[1], " "},      {a->LimitKHzTexts[1], " "},     {a->LossMax.Texts[0], "40.0"},
      {a->LossMax.Texts[1], " "},       {a->LossMax.Texts[2], " "},     {a->ImpedanceMin.Texts[0], " "},
      {a->ImpedanceMax.Texts[0], " "},  {a->ImpedanceMax.Texts[1], "150"}, {a->ToneAxisTexts[32], "33"},
      {a->ToneKHzTexts[32], "142.312"}, {a->Loss.Texts[32], "12.3"},    {a->NoiseRemote.Texts[32], ""},
      {a->BitsDown.Texts[32], "12"},    {a->ImpedanceRemote.Texts[3], "121"}, {a->DsTxPsdTexts[32], "-36.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.field, c.expected);
}

TEST_F(Adsl2FormatTest, TheFilterIsTheSystemTextInEveryLanguageAndLongValuesAreCut) {
  auto a = std::make_unique<Adsl2ResultArea>();
  a->FilterIndex = 3;
  // The values are too long for their fields on purpose, apart from -100, which just shows in
  // full. A cut drops characters from the end and does not round: -300.0 becomes "-300.".
  a->DsNoiseMargin = -300;
  a->TovaValue = -100;
  a->UsCapacity = 4294967295u;
  a->DsWidebandNoise = -123456.0f;
  a->NoiseCentral.Present = 1;
  a->NoiseCentral.Values[0] = -1234567.0f;
  // The language is changed before formatting, because the texts are made in that call.
  common::LangIndex = 2;
  FormatAdsl2Texts(*a);
  EXPECT_STREQ(a->FilterText, "SYSTEM");
  EXPECT_STREQ(a->DsNoiseMarginText, "-300.");
  EXPECT_STREQ(a->TovaValueText, "-100");
  EXPECT_STREQ(a->UsCapacityText, "4294967");
  EXPECT_STREQ(a->DsWidebandNoiseText, "-12345");
  EXPECT_STREQ(a->NoiseCentral.Texts[0], "-12345");
  // The last byte of the field must still be the terminator.
  EXPECT_EQ(a->TovaValueText[sizeof a->TovaValueText - 1], '\0');
}

}  // namespace
}  // namespace transfer
