// The DSL one pair, DSL two pair and voice pages without the window: what
// the blocks show, what the edits pack into, the arrangement of the rows
// and the checks with each member's limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/pages/dsl_page.h"
#include "pareditor/pages/tests/check_fixture.h"
#include "pareditor/pages/tests/fake_dsl_page.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;

// Byte offsets into a cable block. A column is twelve 16-bit words, one per row, so the frequency
// column fills bytes 5 to 28 and the loss column starts right behind it at 29. NEXT runs from 173
// to 196 and FEXT from 197 to 220, just before the two resistance floats at 221 and 225. These
// numbers are the stored layout, so the tests notice when packing moves a field.
constexpr size_t kLossColumn = 29;
constexpr size_t kFreqColumn = 5;
constexpr size_t kNextColumn = 173;
constexpr size_t kFextColumn = 197;

// Reads signed, so a level written as the uint16_t bits of -1250 compares as -1250 again.
int16_t Word(const uint8_t* block, size_t offset) { return common::ReadS16BE(block + offset); }
// Returns twelve words even for the frequency column, although the page has one frequency cell
// fewer. The last word there has no edit behind it and is expected to be 0.
std::vector<int16_t> Column(const uint8_t* block, size_t column) {
  std::vector<int16_t> words;
  for (size_t r = 0; r < kDslRows; ++r) words.push_back(Word(block, column + 2 * r));
  return words;
}

class DslPageTest : public CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    BuildLimitTexts();
    // The blocks outlive a test, so bytes left by one would otherwise show up in the next. The
    // untouched crosstalk column of the one pair page, for one, is expected to read 0.
    for (const DslMember* m : {&kDsl1Member, &kDsl2Member, &kVoiceMember}) {
      std::memset(m->systemBlock, 0, 28);
      std::memset(m->cableBlock, 0, kCableBlockSize);
    }
  }
  // A valid system page: 100 to 1100, level 10.5, rate 2048, margin and
  // gain 3.0 (voice: 300 to 3400 Hz, -10.0 dBm, 2400 bit/s).
  void FillSystem(const DslMember& m) {
    // The strings stand in the order of the system edits: lower and upper frequency, level, bit
    // rate, noise margin, gain. The words in the block are ordered differently, with the bit rate
    // at 8 before the frequencies at 10 and 12.
    const char* dsl[] = {"100", "1100", "10.5", "2048", "3.0", "3.0"};
    const char* voice[] = {"300", "3400", "-10.0", "2400", "3.0", "3.0"};
    for (int i = 0; i < kDslSystemFields; ++i) page.system[i].text = m.voice ? voice[i] : dsl[i];
  }
  std::vector<std::string> Frequencies() {
    std::vector<std::string> f;
    for (auto& cell : page.freq) f.push_back(cell.text);
    return f;
  }
  StandInDslPage<FakeEdit> page;
};

TEST_F(DslPageTest, ASystemBlockWithoutLevelShowsSixEmptyEdits) {
  // A level of NoValue marks the whole system block as empty. ShowSystem then returns true and
  // clears the edits, even though the block holds a lower frequency of 300; the "x" texts prove
  // that old contents are wiped and not just left alone.
  common::WriteU16BE(Dsl1SystemBlock + 14, static_cast<uint16_t>(NoValue));
  common::WriteU16BE(Dsl1SystemBlock + 10, 300);
  for (auto& e : page.system) e.text = "x";
  EXPECT_TRUE(ShowSystem(kDsl1Member, page.View()));
  for (auto& e : page.system) EXPECT_EQ(e.text, "");
}

TEST_F(DslPageTest, SystemValuesShowInTheirFormatsAndPackWithTheMembersCodes) {
  struct Case {
    const DslMember* member;
    uint16_t impedanceCode;
  };
  // Levels are stored in hundredths, so -1250 shows as "-12.5". The word 241 shows as it is on the
  // DSL pages but as "2410" on the voice page, which stores tens. The words at 16 and 18 show in
  // swapped order, 600 as "6.0" before 350 as "3.5".
  for (const Case& c : {Case{&kDsl1Member, 2}, Case{&kDsl2Member, 2}, Case{&kVoiceMember, 4}}) {
    uint8_t* b = c.member->systemBlock;
    common::WriteU16BE(b + 0, 77);  // the template's own words stay
    common::WriteU16BE(b + 8, 241);
    common::WriteU16BE(b + 10, 300);
    common::WriteU16BE(b + 12, 1100);
    common::WriteU16BE(b + 14, static_cast<uint16_t>(-1250));
    common::WriteU16BE(b + 16, 350);
    common::WriteU16BE(b + 18, 600);
    common::WriteU16BE(b + 20, 0);
    common::WriteU16BE(b + 22, 7);
    b[27] = 0x5A;
    EXPECT_FALSE(ShowSystem(*c.member, page.View()));
    std::vector<std::string> shown;
    for (auto& e : page.system) shown.push_back(e.text);
    EXPECT_THAT(shown, ElementsAre("300", "1100", "-12.5", c.member->voice ? "2410" : "241", "6.0", "3.5"));
    // Reading back replaces the 0 at 20 with the member's impedance code and the 7 at 22 with 100,
    // whatever the block held. The word at 0 and byte 27 have no edit and must survive.
    ReadSystem(*c.member, page.View());
    EXPECT_EQ(Word(b, 20), c.impedanceCode);
    EXPECT_EQ(Word(b, 22), 100);
    EXPECT_EQ(Word(b, 0), 77);
    EXPECT_EQ(b[27], 0x5A);
    EXPECT_EQ(Word(b, 14), -1250);
    EXPECT_EQ(Word(b, 8), 241);
  }
}

TEST_F(DslPageTest, TheVoiceBitRateIsStoredInTensRoundedToTheNearest) {
  FillSystem(kVoiceMember);
  // 2404 rounds down to 240 tens and 2405 up to 241. The highest rate, 64000, would not fit a
  // signed word in bit/s but does as 6400.
  for (auto [typed, stored] : {std::pair{"2404", 240}, {"2405", 241}, {"64000", 6400}}) {
    page.system[kBitrateField].text = typed;
    ReadSystem(kVoiceMember, page.View());
    EXPECT_EQ(Word(VoiceSystemBlock, 8), stored) << typed;
  }
  // The unpacked values hold the rate in bit/s, not in tens; this is the last rate typed by the
  // loop.
  EXPECT_EQ(VoiceSystemValues.bitrate, 64000u);
}

TEST_F(DslPageTest, TypedDecibelsTruncateTowardZero) {
  FillSystem(kDsl1Member);
  // In double arithmetic 0.29 times 100 comes out just below 29, so a bare cast would give 28. The
  // truncation must still yield 29 here, while 1.999 drops its third decimal and becomes 199, not
  // 200.
  page.system[kNoiseMarginField].text = "0.29";
  page.system[kSystemLevelField].text = "1.999";
  ReadSystem(kDsl1Member, page.View());
  EXPECT_EQ(Word(Dsl1SystemBlock, 18), 29);
  EXPECT_EQ(Word(Dsl1SystemBlock, 14), 199);
}

TEST_F(DslPageTest, EmptyCellsPackAsListEndAboveAFilledCellAndNoValueBelow) {
  page.freq[0].text = "100";
  page.freq[1].text = "200";
  page.freq[2].text = "300";
  page.cells[0][kLossField].text = "10.0";
  page.cells[2][kLossField].text = "30.0";
  ReadCable(kDsl1Member, page.View());
  // What an empty loss cell packs into depends on the rows below it. Row 1 is empty with 30.0
  // beneath it and becomes ListEndValue; from row 3 down nothing follows, so those rows become
  // NoValue. Empty frequencies pack as plain 0 instead.
  EXPECT_THAT(Column(Dsl1CableBlock, kLossColumn),
              ElementsAre(1000, ListEndValue, 3000, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue, NoValue,
                          NoValue, NoValue));
  EXPECT_THAT(Column(Dsl1CableBlock, kFreqColumn), ElementsAre(100, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  // The crosstalk columns belong to the two pair page only.
  EXPECT_THAT(Column(Dsl1CableBlock, kNextColumn), Each(0));
}

TEST_F(DslPageTest, TheTwoPairCrosstalkColumnsCarryTheirOwnMarkers) {
  page.freq[0].text = "100";
  page.freq[1].text = "200";
  page.freq[2].text = "300";
  page.cells[0][kNextField].text = "45.5";
  page.cells[1][kNextField].text = "40.0";
  ReadCable(kDsl2Member, page.View());
  // Markers are worked out per column, not per row: row 2 has a frequency, yet its NEXT word is
  // NoValue because no NEXT value follows. The FEXT column has no value at all and is NoValue from
  // the top.
  const std::vector<int16_t> next = Column(Dsl2CableBlock, kNextColumn);
  EXPECT_EQ(next[0], 4550);
  EXPECT_EQ(next[1], 4000);
  EXPECT_THAT(std::vector<int16_t>(next.begin() + 2, next.end()), Each(NoValue));
  EXPECT_THAT(Column(Dsl2CableBlock, kFextColumn), Each(NoValue));

  // A FEXT gap between two filled cells is ListEndValue and shows empty.
  page.cells[0][kFextField].text = "50.0";
  page.cells[2][kFextField].text = "52.0";
  ReadCable(kDsl2Member, page.View());
  EXPECT_EQ(Column(Dsl2CableBlock, kFextColumn)[1], ListEndValue);
  FillCable(kDsl2Member, page.View(), 1);
  EXPECT_EQ(page.cells[1][kFextField].text, "");
  EXPECT_EQ(page.cells[2][kFextField].text, "52.0");
}

TEST_F(DslPageTest, TheUnseenResistancesTravelWithOneDecimal) {
  // The block holds ohms, the edits kOhm and MOhm with one decimal. 1234 shows as "1.2" and is
  // read back as 1200, so digits past the first decimal are lost on a read back.
  common::WriteF32BE(Dsl1CableBlock + 221, 1234.0f);
  common::WriteF32BE(Dsl1CableBlock + 225, 2340000.0f);
  FillCable(kDsl1Member, page.View(), 1);
  EXPECT_EQ(page.loopRes.text, "1.2");
  EXPECT_EQ(page.insRes.text, "2.3");
  ReadCable(kDsl1Member, page.View());
  EXPECT_FLOAT_EQ(common::ReadF32BE(Dsl1CableBlock + 221), 1200.0f);
  EXPECT_FLOAT_EQ(common::ReadF32BE(Dsl1CableBlock + 225), 2300000.0f);

  // -20000 stands for a resistance that is not set. It shows as an empty edit, and an empty edit
  // packs into the same number again, so an unset value stays unset.
  common::WriteF32BE(Dsl1CableBlock + 221, -20000.0f);
  common::WriteF32BE(Dsl1CableBlock + 225, -20000.0f);
  FillCable(kDsl1Member, page.View(), 1);
  EXPECT_EQ(page.loopRes.text, "");
  ReadCable(kDsl1Member, page.View());
  EXPECT_FLOAT_EQ(common::ReadF32BE(Dsl1CableBlock + 221), -20000.0f);
  EXPECT_FLOAT_EQ(common::ReadF32BE(Dsl1CableBlock + 225), -20000.0f);
}

TEST_F(DslPageTest, ArrangeSortsTheRowsByFrequencyWithTheirValues) {
  struct Case {
    std::vector<const char*> freqs;
    std::vector<const char*> losses;
    std::vector<const char*> shownFreqs;
    std::vector<const char*> shownLosses;
  };
  const Case kCases[] = {
      // A row with only a loss goes behind the rows with a frequency.
      {{"300", "100", ""}, {"3.0", "1.0", "9.0"}, {"100", "300", ""}, {"1.0", "3.0", "9.0"}},
      {{"500", "100", "300"}, {"5.0", "1.0", "3.0"}, {"100", "300", "500"}, {"1.0", "3.0", "5.0"}},
      // A repeated frequency loses it and keeps its values behind them all.
      {{"150", "150", "100"}, {"1.5", "2.5", "1.0"}, {"100", "150", ""}, {"1.0", "1.5", "2.5"}},
  };
  for (const Case& c : kCases) {
    // A fresh page per case, so texts arranged in the previous case cannot pass for results of
    // this one.
    page = StandInDslPage<FakeEdit>{};
    for (size_t i = 0; i < c.freqs.size(); ++i) {
      page.freq[i].text = c.freqs[i];
      page.cells[i][kLossField].text = c.losses[i];
    }
    page.loopRes.text = "1.5";
    page.insRes.text = "2.0";
    // The arrangement is meant for a table that has passed its check. The check takes unsorted
    // rows, a repeated frequency and a loss just below the last frequency; sorting them out is
    // left to ArrangeChecked.
    ASSERT_EQ(ValidateCable(kDsl1Member, page.View()), 1);
    ArrangeChecked(kDsl1Member, page.View());
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(page.freq[i].text, c.shownFreqs[i]) << c.freqs[0] << " row " << i;
      EXPECT_EQ(page.cells[i][kLossField].text, c.shownLosses[i]) << c.freqs[0] << " row " << i;
    }
    // Rows past the three typed ones must stay empty, so no moved row leaves a copy of its
    // frequency behind.
    for (size_t i = 3; i < kFrequencyCells; ++i) EXPECT_EQ(page.freq[i].text, "");
    EXPECT_EQ(page.loopRes.text, "1.5");
    EXPECT_EQ(page.insRes.text, "2.0");
  }
}

TEST_F(DslPageTest, ArrangeKeepsTheCrosstalkOfAMovedRow) {
  page.freq[0].text = "500";
  page.cells[0][kNextField].text = "45.5";
  page.cells[0][kFextField].text = "40.0";
  page.freq[1].text = "100";
  page.cells[1][kLossField].text = "1.0";
  // The row at 500 swaps places with the one at 100. Its NEXT and FEXT must go along to row 1, and
  // the old NEXT cell must be emptied, or the value would then belong to 100. The two pair member
  // is used because its page carries the crosstalk columns.
  ArrangeChecked(kDsl2Member, page.View());
  EXPECT_EQ(page.freq[1].text, "500");
  EXPECT_EQ(page.cells[1][kNextField].text, "45.5");
  EXPECT_EQ(page.cells[1][kFextField].text, "40.0");
  EXPECT_EQ(page.cells[0][kNextField].text, "");
}

TEST_F(DslPageTest, EachMemberChecksWithItsOwnLimits) {
  struct Case {
    const DslMember* member;
    DslSystemField field;
    const char* text;
    ErrorCode error;  // 0: passes
  };
  // The same text can pass on one page and fail on another: -5.5 is refused as a one pair level
  // but lies within the voice range of -16.0 to 0.0. Several cases sit just past a limit, such as
  // 30001 against 30000 and 5001 against 5000.
  const Case kSystem[] = {
      {&kDsl1Member, kSystemLevelField, "-5.5", kErrorOutOfLimits},
      {&kDsl2Member, kSystemLevelField, "5.5", 0},
      {&kVoiceMember, kSystemLevelField, "-5.5", 0},
      {&kVoiceMember, kSystemLevelField, "0.5", kErrorOutOfLimits},
      {&kVoiceMember, kFreqMaxField, "5001", kErrorOutOfLimits},
      {&kDsl1Member, kFreqMaxField, "2300", kErrorOutOfLimits},
      {&kVoiceMember, kBitrateField, "64000", 0},
      {&kDsl1Member, kBitrateField, "30001", kErrorOutOfLimits},
      {&kDsl1Member, kNoiseMarginField, "", kErrorValueMissing},
  };
  for (const Case& c : kSystem) {
    // Codes pile up in reported, so it is emptied before each case. A refused edit must return 0
    // and report exactly one code; a passing one returns 1 and reports nothing.
    reported.clear();
    FakeEdit edit{c.text};
    EXPECT_EQ(CheckSystemEdit(*c.member, c.field, edit), c.error ? 0 : 1) << c.text;
    EXPECT_EQ(reported, c.error ? std::vector<ErrorCode>{c.error} : std::vector<ErrorCode>{}) << c.text;
  }
  // Return loss and balance are accepted on the two pair page and refused on the one pair page,
  // with the same texts. A refusal also puts the focus on the edit.
  for (auto [member, ok] : {std::pair{&kDsl1Member, false}, {&kDsl2Member, true}}) {
    reported.clear();
    FakeEdit returnLoss{"45"};
    FakeEdit balance{"55.0"};
    EXPECT_EQ(CheckCableEdit(*member, kReturnLossField, returnLoss), ok ? 1 : 0);
    EXPECT_EQ(CheckCableEdit(*member, kBalanceField, balance), ok ? 1 : 0);
    EXPECT_EQ(returnLoss.focused, ok ? 0 : 1);
  }
}

TEST_F(DslPageTest, TheSystemPageRefusesAnInvertedInterval) {
  for (const DslMember* m : {&kDsl1Member, &kVoiceMember}) {
    FillSystem(*m);
    reported.clear();
    // Equal bounds are a valid interval, so 300 to 300 passes and 301 to 300 is the first pair
    // refused. Both values lie within the member's limits, which leaves the interval as the sole
    // error.
    page.system[kFreqMinField].text = "300";
    page.system[kFreqMaxField].text = "300";
    EXPECT_EQ(ValidateSystem(*m, page.View()), 1);
    page.system[kFreqMinField].text = "301";
    EXPECT_EQ(ValidateSystem(*m, page.View()), 0);
    EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorInvalidInterval});
    EXPECT_EQ(page.system[kFreqMinField].focused, 1);
    // FillSystem replaces just the texts, so the focus left by the first member has to be cleared
    // before the voice page is checked.
    page.system[kFreqMinField].focused = 0;
  }
}

TEST_F(DslPageTest, AnUnseenResistanceOutOfLimitsFailsWithoutTakingTheFocus) {
  // The limit is 10.0 kOhm. The resistance still fails the page and reports its code, but the user
  // cannot see this edit, so the focus must not go there.
  page.loopRes.text = "12.0";
  EXPECT_EQ(ValidateCable(kDsl1Member, page.View()), 0);
  EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorOutOfLimits});
  EXPECT_EQ(page.loopRes.focused, 0);
}

TEST_F(DslPageTest, HintsAreTheRangesOfEachMember) {
  // The callback receives the range text and the widest value for an edit. Row 11, the last one,
  // has cable cells but no frequency cell and must get its hints as well.
  ShowHints(kDsl2Member, page.View(), [](FakeEdit* e, const std::string& r, const std::string& w) { e->SetRange(r, w); });
  EXPECT_EQ(page.cells[11][kNextField].hint, "0.0 - 80.0 dB");
  EXPECT_EQ(page.cells[0][kBalanceField].hint, "0.0 - 60.0 dB");
  EXPECT_EQ(page.loopRes.hint, "0.0 - 10.0 kOhm");
  EXPECT_EQ(page.insRes.hint, "0.0 - 10.0 MOhm");
  ShowHints(kVoiceMember, page.View(), [](FakeEdit* e, const std::string& r, const std::string& w) { e->SetRange(r, w); });
  EXPECT_EQ(page.system[kSystemLevelField].hint, "-16.0 - 0.0 dBm");
  EXPECT_EQ(page.freq[0].hint, "200 - 5000 Hz");
}

// The widest value of each range with the decimals the page shows it with:
// the lower end where it is longer, the one pair level with one decimal
// although its hint prints two.
TEST_F(DslPageTest, EachEditIsSizedForTheWidestValueOfItsRange) {
  const auto show = [](FakeEdit* e, const std::string& r, const std::string& w) { e->SetRange(r, w); };
  ShowHints(kDsl1Member, page.View(), show);
  EXPECT_EQ(page.system[kSystemLevelField].widest, "16.0");
  EXPECT_EQ(page.system[kBitrateField].widest, "30000");
  EXPECT_EQ(page.freq[0].widest, "2200");
  EXPECT_EQ(page.cells[0][kImpMinField].widest, "2400");
  EXPECT_EQ(page.cells[0][kLossField].widest, "80.0");
  EXPECT_EQ(page.loopRes.widest, "10.0");
  // Showing the voice ranges on the same page replaces the DSL ones, so the frequency width goes
  // from "2200" to "5000". The voice level runs from -16.0 to 0.0, and its lower end is the longer
  // text, so that one sets the width.
  ShowHints(kVoiceMember, page.View(), show);
  EXPECT_EQ(page.system[kSystemLevelField].widest, "-16.0");
  EXPECT_EQ(page.system[kBitrateField].widest, "64000");
  EXPECT_EQ(page.freq[0].widest, "5000");
}

}  // namespace
}  // namespace pareditor
