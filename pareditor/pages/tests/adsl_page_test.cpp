// The ADSL pages without the window: what the 44-byte system block and the
// cable block show, the frequencies beside the tones, what the edits pack
// into, the checks and the arrangement of the rows by tone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/pages/adsl_page.h"
#include "pareditor/pages/tests/check_fixture.h"
#include "pareditor/pages/tests/fake_adsl_page.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Offsets into the cable block. A column holds twelve big-endian words, 24 bytes, so the losses
// start at 5 + 24 = 29.
constexpr size_t kToneColumn = 5;
constexpr size_t kLossColumn = 29;

// Tones 6, 6, 255, 32; levels -3.65 and -1.65; rates 8000 and 800;
// margins 6.0; bit loads 15; gains 3.0; line standard 150; template words.
void WriteTemplateSystem() {
  // Levels, margins and gains are stored in hundredths, so -365 shows as -3.65; tones, rates and
  // bit loads are stored as they show.
  const int16_t words[kAdslFields] = {6, 6, 255, 32, -365, -165, 8000, 800, 600, 600, 15, 15, 300, 300};
  common::WriteU16BE(AdslSystemBlock + 0, 10);
  for (int i = 0; i < kAdslFields; ++i) common::WriteU16BE(AdslSystemBlock + 8 + 2 * i, static_cast<uint16_t>(words[i]));
  common::WriteU16BE(AdslSystemBlock + 36, 3);   // a foreign impedance code
  common::WriteU16BE(AdslSystemBlock + 38, 7);   // and filter code
  // This word and the last byte have no field on the page; nonzero values let the read-back test
  // notice a change to them.
  common::WriteU16BE(AdslSystemBlock + 40, 0x1234);
  AdslSystemBlock[42] = 150;
  AdslSystemBlock[43] = 0x5A;
}

class AdslPageTest : public CheckTest {
 protected:
  // The base goes first because it sets up the shell, the pages and the error list. Both blocks
  // are globals that outlive a test, so they are reset here.
  void SetUp() override {
    CheckTest::SetUp();
    BuildLimitTexts();
    std::memset(AdslSystemBlock, 0, sizeof AdslSystemBlock);
    std::memset(AdslCableBlock, 0, kCableBlockSize);
    // Eight value columns follow the tones, at 29, 53 and so on to 197. Their empty cells hold
    // NoValue, while an empty tone is the zero left by the memset.
    for (size_t column = 29; column < 221; column += 24) {
      for (size_t r = 0; r < kDslRows; ++r) common::WriteU16BE(AdslCableBlock + column + 2 * r, static_cast<uint16_t>(NoValue));
    }
    // An empty text and -20000 stand for each other in these floats.
    common::WriteF32BE(AdslCableBlock + 221, -20000.0f);
    common::WriteF32BE(AdslCableBlock + 225, -20000.0f);
  }
  // A valid system page.
  void FillSystem() {
    const char* texts[kAdslFields] = {"6", "6", "255", "32", "-3.65", "-1.65", "8000",
                                      "800", "6.0", "6.0", "15", "15", "3.0", "3.0"};
    for (int i = 0; i < kAdslFields; ++i) page.system[i].text = texts[i];
  }
  void Row(size_t r, const char* tone, const char* loss) {
    page.cable.freq[r].text = tone;
    page.cable.cells[r][kLossField].text = loss;
  }
  // Joins each row as tone/frequency/loss, so an empty row reads "//" and one with a loss alone
  // reads "//2.0".
  std::vector<std::string> Rows(size_t n) {
    std::vector<std::string> rows;
    for (size_t r = 0; r < n; ++r) {
      rows.push_back(page.cable.freq[r].text + "/" + page.cableFreq[r].text + "/" +
                     page.cable.cells[r][kLossField].text);
    }
    return rows;
  }
  StandInAdslPage<FakeEdit> page;
};

TEST_F(AdslPageTest, ASystemBlockShowsItsValuesWithTheFrequenciesOfItsTones) {
  WriteTemplateSystem();
  EXPECT_EQ(ShowAdslSystem(page.View()), AdslShown::kToneLevelHidden);
  std::vector<std::string> texts;
  for (auto& e : page.system) texts.push_back(e.text);
  EXPECT_THAT(texts, ElementsAre("6", "6", "255", "32", "-3.65", "-1.65", "8000", "800", "6.0", "6.0", "15", "15",
                                 "3.0", "3.0"));
  // Tones lie 4.3125 kHz apart, so tone 6 gives 25.875 and tone 255 gives 1099.6875, shown rounded
  // as 1099.688.
  EXPECT_THAT(std::vector<std::string>({page.systemFreq[0].text, page.systemFreq[1].text, page.systemFreq[2].text,
                                        page.systemFreq[3].text}),
              ElementsAre("25.875", "25.875", "1099.688", "138.000"));
}

TEST_F(AdslPageTest, OnlyLineStandards148To155HideTheToneLevel) {
  WriteTemplateSystem();
  // 147 and 156 lie just outside the range and 148 and 155 are its ends, so a limit off by one
  // fails here.
  for (uint8_t code : {147, 148, 155, 156, 0}) {
    AdslSystemBlock[42] = code;
    const bool hides = code == 148 || code == 155;
    EXPECT_EQ(ShowAdslSystem(page.View()), hides ? AdslShown::kToneLevelHidden : AdslShown::kToneLevelShown) << +code;
  }
}

TEST_F(AdslPageTest, ABlockWithoutToneLevelEmptiesThePageTheFrequenciesAndTheName) {
  WriteTemplateSystem();
  // Offset 16 is 8 + 2 * 4, the first of the two levels. NoValue there empties the page although
  // the other fields still hold values.
  common::WriteU16BE(AdslSystemBlock + 16, static_cast<uint16_t>(NoValue));
  for (auto& e : page.system) e.text = "x";
  for (auto& e : page.systemFreq) e.text = "x";
  page.name.text = "MY SET";
  EXPECT_EQ(ShowAdslSystem(page.View()), AdslShown::kEmpty);
  for (auto& e : page.system) EXPECT_EQ(e.text, "");
  for (auto& e : page.systemFreq) EXPECT_EQ(e.text, "");
  EXPECT_EQ(page.name.text, "");
}

TEST_F(AdslPageTest, TheReadBackTruncatesWritesTheFixedCodesAndKeepsWhatThePageDoesNotUse) {
  WriteTemplateSystem();
  uint8_t loaded[44];
  std::memcpy(loaded, AdslSystemBlock, sizeof loaded);
  ShowAdslSystem(page.View());
  // Neither 4.35 nor -0.29 is exact in binary, so times 100 either can land just beside a whole
  // number; the packed words must still be 435 and -29.
  page.system[kNoiseMarginDown].text = "4.35";
  page.system[kToneLevelUp].text = "-0.29";
  ReadAdslSystem(page.View());
  // The expected block starts from the loaded bytes, so whatever is not rewritten below has to
  // survive the round trip, the line standard 150 included.
  uint8_t expected[44];
  std::memcpy(expected, loaded, sizeof expected);
  common::WriteU16BE(expected + 8 + 2 * kNoiseMarginDown, 435);
  common::WriteU16BE(expected + 8 + 2 * kToneLevelUp, static_cast<uint16_t>(-29));
  // These two codes are fixed: the foreign 3 and 7 of the template are replaced by 0 and 100
  // rather than kept.
  common::WriteU16BE(expected + 36, 0);
  common::WriteU16BE(expected + 38, 100);
  EXPECT_EQ(0, std::memcmp(expected, AdslSystemBlock, sizeof expected));
  CapabilityValues v{};
  AdslCapabilityValues(&v);
  EXPECT_EQ(v.boundCount, 4u);
  EXPECT_THAT(v.bounds, ElementsAre(6.0f, 6.0f, 255.0f, 32.0f));
}

TEST_F(AdslPageTest, TheSystemPageIsCheckedInOrderAndTheUpTonesOnlyAfterTheDownTones) {
  struct Case {
    std::vector<std::pair<AdslField, const char*>> texts;
    bool hidden;
    std::vector<ErrorCode> errors;
    int focused;  // the field that got the focus, -1 none
  };
  // Equal ends such as 33 and 33 are a valid interval. With 34 over 33 the down tones fail first,
  // and the bad up tones of the next case go unreported. An up minimum of 40 is within its limits
  // but above the maximum of 32; 100 is past the limits, which is reported instead of the
  // interval.
  const Case cases[] = {
      {{}, false, {}, -1},
      {{{kTonesMinDown, "33"}, {kTonesMaxDown, "33"}}, false, {}, -1},
      {{{kTonesMinDown, "34"}, {kTonesMaxDown, "33"}}, false, {kErrorInvalidInterval}, kTonesMinDown},
      {{{kTonesMinDown, "34"}, {kTonesMaxDown, "33"}, {kTonesMinUp, "40"}}, false, {kErrorInvalidInterval},
       kTonesMinDown},
      {{{kTonesMinUp, "40"}}, false, {kErrorInvalidInterval}, kTonesMinUp},
      {{{kTonesMinUp, "100"}}, false, {kErrorOutOfLimits}, kTonesMinUp},
      {{{kBitrateUp, ""}}, false, {kErrorValueMissing}, kBitrateUp},
      {{{kBitloadDown, "1.5"}}, false, {kErrorInvalidCharacter}, kBitloadDown},
      {{{kToneLevelUp, "-6.5"}}, false, {kErrorOutOfLimits}, kToneLevelUp},
      // A hidden tone level is checked as well, without the focus.
      {{{kToneLevelUp, "-6.5"}}, true, {kErrorOutOfLimits}, -1},
  };
  for (const Case& c : cases) {
    page = StandInAdslPage<FakeEdit>{};
    reported.clear();
    FillSystem();
    page.toneLevelHidden = c.hidden;
    for (auto& [field, text] : c.texts) page.system[field].text = text;
    EXPECT_EQ(ValidateAdslSystem(page.View()), c.errors.empty() ? 1 : 0);
    EXPECT_THAT(reported, ElementsAreArray(c.errors));
    // SetFocus counts its calls, so the value 1 also proves that the field got the focus just
    // once.
    for (int f = 0; f < kAdslFields; ++f) EXPECT_EQ(page.system[f].focused, f == c.focused ? 1 : 0) << f;
  }
}

TEST_F(AdslPageTest, CableRowsTieTonesAndValuesWithoutABandOrInterval) {
  struct Case {
    std::vector<std::tuple<size_t, const char*, const char*>> rows;
    ErrorCode error;
    size_t focusedTone;  // kFrequencyCells: none
  };
  // Tones may fall or repeat, since no interval is checked here. One loss without a tone passes,
  // but with two the focus goes to the second. A tone without a value is refused at the tone, and
  // so are 0 and 600, which lie outside the limits.
  const Case cases[] = {
      {{{0, "300", "1.0"}, {1, "100", "2.0"}, {2, "100", "3.0"}}, kErrorNone, kFrequencyCells},
      {{{0, "600", "1.0"}}, kErrorOutOfLimits, 0},
      {{{0, "0", "1.0"}}, kErrorOutOfLimits, 0},
      {{{0, "", "1.0"}, {1, "", "2.0"}}, kErrorFreqEmpty, 1},
      {{{0, "50", "1.0"}, {1, "", "2.0"}}, kErrorNone, kFrequencyCells},
      {{{0, "50", ""}}, kErrorOnlyFreq, 0},
  };
  for (const Case& c : cases) {
    page = StandInAdslPage<FakeEdit>{};
    reported.clear();
    for (auto& [r, tone, loss] : c.rows) Row(r, tone, loss);
    EXPECT_EQ(ValidateAdslCable(page.View()), c.error == kErrorNone ? 1 : 0);
    if (c.error == kErrorNone) {
      EXPECT_THAT(reported, IsEmpty());
    } else {
      EXPECT_THAT(reported, ElementsAre(c.error));
    }
    for (size_t r = 0; r < kFrequencyCells; ++r) EXPECT_EQ(page.cable.freq[r].focused, r == c.focusedTone ? 1 : 0);
  }
}

TEST_F(AdslPageTest, ArrangeOrdersTheRowsByToneWithTheirOwnValuesAndFrequencies) {
  struct Case {
    std::vector<std::tuple<size_t, const char*, const char*>> rows;
    std::vector<std::string> shown;
  };
  // Rows move as a whole: the loss 1.0 follows tone 300 to the third row. Of two equal tones the
  // first row keeps its tone, and the second loses the tone but not its loss. A loss without a
  // tone goes behind the sorted rows, as 9.0 does.
  const Case cases[] = {
      {{{0, "300", "1.0"}, {1, "100", "2.0"}, {2, "200", "3.0"}},
       {"100/431.250/2.0", "200/862.500/3.0", "300/1293.750/1.0", "//"}},
      {{{0, "100", "1.0"}, {1, "100", "2.0"}}, {"100/431.250/1.0", "//2.0", "//"}},
      {{{0, "", "9.0"}, {1, "50", "1.0"}, {2, "60", "2.0"}, {3, "70", "3.0"}},
       {"50/215.625/1.0", "60/258.750/2.0", "70/301.875/3.0", "//9.0", "//"}},
  };
  for (const Case& c : cases) {
    page = StandInAdslPage<FakeEdit>{};
    for (auto& [r, tone, loss] : c.rows) Row(r, tone, loss);
    // A stale frequency beside a tone that moves away goes.
    page.cableFreq[1].text = "stale";
    ASSERT_EQ(ValidateAdslCable(page.View()), 1);
    ArrangeAdslChecked(page.View());
    EXPECT_THAT(Rows(c.shown.size()), ElementsAreArray(c.shown));
    // The arranged rows must pass again, also where a repeated tone was removed and its loss now
    // stands alone.
    EXPECT_EQ(ValidateAdslCable(page.View()), 1);
  }
}

TEST_F(AdslPageTest, TheCableTableFillsWithFrequenciesAndStoresEmptyCellsAndRow12sTone) {
  common::WriteU16BE(AdslCableBlock + kToneColumn, 64);
  common::WriteU16BE(AdslCableBlock + kToneColumn + 2, 511);
  common::WriteU16BE(AdslCableBlock + kToneColumn + 22, 77);  // row 12 has no cell
  common::WriteU16BE(AdslCableBlock + kLossColumn, 1000);
  common::WriteU16BE(AdslCableBlock + kLossColumn + 4, 3000);
  // 1234 shows with one decimal in kOhm as 1.2, so reading it back gives 1200: showing and storing
  // a block can lose digits.
  common::WriteF32BE(AdslCableBlock + 221, 1234.0f);
  FillAdslCable(page.View(), 1);
  EXPECT_THAT(Rows(3), ElementsAre("64/276.000/10.0", "511/2203.688/", "//30.0"));
  EXPECT_EQ(page.cable.loopRes.text, "1.2");
  EXPECT_EQ(page.cable.insRes.text, "");
  ReadAdslCable(page.View());
  std::vector<int16_t> loss, tones;
  for (size_t r = 0; r < kDslRows; ++r) {
    loss.push_back(common::ReadS16BE(AdslCableBlock + kLossColumn + 2 * r));
    tones.push_back(common::ReadS16BE(AdslCableBlock + kToneColumn + 2 * r));
  }
  // The second row has no loss but the third has one. The first empty cell is stored as
  // ListEndValue, and the empty cells after the last value as NoValue.
  EXPECT_THAT(loss, ElementsAre(1000, ListEndValue, 3000, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue,
                                NoValue, NoValue, NoValue));
  // Empty tones go back as 0, and the 77 of row 12 stays because no cell could supply it.
  EXPECT_THAT(tones, ElementsAre(64, 511, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77));
  EXPECT_EQ(common::ReadF32BE(AdslCableBlock + 221), 1200.0f);
  EXPECT_EQ(common::ReadF32BE(AdslCableBlock + 225), -20000.0f);
}

TEST_F(AdslPageTest, ATonesFrequencyFollowsOnlyAValidTone) {
  struct Case {
    const char* tone;
    int kind;
    bool towardsClose;
    std::vector<ErrorCode> errors;
    const char* companion;
    int focused;
  };
  const Case cases[] = {
      {"12", kSystemTone, false, {}, "51.750", 0},
      {"100", kSystemTone, false, {}, "431.250", 0},
      {"32", kCableTone, false, {}, "138.000", 0},
      {"", kSystemTone, false, {}, "????", 0},
      {"", kCableTone, false, {}, "", 0},
      {"0", kSystemTone, false, {kErrorOutOfLimits}, "????", 1},
      {"512", kCableTone, false, {kErrorOutOfLimits}, "", 1},
      {"1a", kSystemTone, false, {kErrorInvalidCharacter}, "????", 1},
      {"600", kSystemTone, true, {}, "????", 0},
      {"100", kCableTone, true, {}, "431.250", 0},
  };
  for (const Case& c : cases) {
    reported.clear();
    // The companion starts at 276.000, which no case expects, so each case shows that it was
    // rewritten.
    FakeEdit tone(c.tone), companion("276.000");
    MarkToneCompanion(companion, c.kind);
    UpdateToneCompanion(tone, companion, c.kind, c.towardsClose);
    EXPECT_THAT(reported, ElementsAreArray(c.errors)) << c.tone;
    EXPECT_EQ(companion.text, c.companion) << c.tone;
    EXPECT_EQ(tone.focused, c.focused) << c.tone;
  }
}

TEST_F(AdslPageTest, HintsShowEachRangeAndTheFrequenciesNone) {
  ShowAdslHints(page.View(), [](FakeEdit* e, const std::string& r, const std::string& w) { e->SetRange(r, w); });
  EXPECT_EQ(page.system[kTonesMaxUp].hint, LimitHintTexts[1]);
  EXPECT_EQ(page.system[kCodingGainUp].hint, LimitHintTexts[10]);
  // Tones have eleven cells and values twelve rows, so 10 and 11 are the last indexes of each.
  EXPECT_EQ(page.cable.freq[10].hint, CableLimitHintTexts[0]);
  EXPECT_EQ(page.cable.cells[11][kReturnLossField].hint, CableLimitHintTexts[5]);
  EXPECT_EQ(page.cable.loopRes.hint, "0.0 - 10.0 kOhm");
  EXPECT_EQ(page.systemFreq[0].hint, "");
  EXPECT_EQ(page.cableFreq[0].hint, "");
  EXPECT_EQ(page.system[kToneLevelUp].widest, "-6.00");
  EXPECT_EQ(page.system[kTonesMaxDown].widest, "511");
  EXPECT_EQ(page.system[kBitrateDown].widest, "30000");
  EXPECT_EQ(page.cable.cells[0][kLossField].widest, "180.0");
}

}  // namespace
}  // namespace pareditor
