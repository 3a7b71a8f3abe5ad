// The UK page without the window: the system words shown, checked and
// packed back with the carried ones, and the 25-row cable table shown over
// 23 edits, checked for storable values, arranged and packed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "pareditor/pages/tests/check_fixture.h"
#include "pareditor/pages/tests/fake_uk_page.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"

namespace pareditor {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Each;

// Byte offsets of columns in the cable block. Each column holds 25 rows of two bytes, so columns
// lie 50 bytes apart and row r, counted from 0, is at column + 2 * r. The noise level is the word
// at 7, just before the first column.
constexpr size_t kFreqColumn = 9;
constexpr size_t kLossColumn = 59;
constexpr size_t kImpMinColumn = 109;
constexpr size_t kBalanceColumn = 259;

// Words are read as signed, so a test that stores a code such as 0xFFFF must convert it back
// before comparing.
int16_t Word(const uint8_t* block, size_t offset) { return common::ReadS16BE(block + offset); }
void SetWord(uint8_t* block, size_t offset, int value) {
  common::WriteU16BE(block + offset, static_cast<uint16_t>(value));
}
// Reads all 25 stored rows, including the two that have no edits.
std::vector<int16_t> Column(size_t column) {
  std::vector<int16_t> words;
  for (size_t r = 0; r < kUkRows; ++r) words.push_back(Word(UkCableBlock, column + 2 * r));
  return words;
}

class UkPageTest : public CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    BuildLimitTexts();
    std::memset(UkSystemBlock, 0, sizeof UkSystemBlock);
    // An empty table, as the page writes one.
    for (size_t i = 7; i + 1 < kCableBlockSize; i += 2) SetWord(UkCableBlock, i, ListEndValue);
    // The view points into the fixture's page. Tests may assign a new value to page, which keeps
    // the addresses, without building the view again.
    view = page.View();
  }
  void Open() {
    ShowUkSystem(view);
    FillUkCable(view, 1);
    ShowUkHints(view, [](FakeEdit* e, const std::string& r, const std::string& w) { e->SetRange(r, w); });
  }
  // Arranging must come first: it sorts the rows in the edits and in the values behind them, and
  // the read then packs that order into the block.
  void Save() {
    ArrangeUkChecked(view);
    ReadUkSystem(view);
    ReadUkCable(view);
  }
  // Covers the 23 rows that have edits; the hidden rows have to be read from the block.
  std::vector<std::string> ShownFrequencies() {
    std::vector<std::string> f;
    for (auto& row : page.rows) f.push_back(row[0].text);
    return f;
  }
  StandInUkPage<FakeEdit> page;
  UkPage<FakeEdit> view{};
};

TEST_F(UkPageTest, SystemWordsShowAndComeBackWithTheCarriedOnes) {
  // The first twelve bytes have no edit. A pattern that differs in each byte shows that they come
  // back unchanged and in place.
  for (size_t i = 0; i < 12; ++i) UkSystemBlock[i] = static_cast<uint8_t>(0xA0 + i);
  // Words from offset 12 on. The fifth, 125, is 12.5 Ohm/km but shows as 12, so it returns as 120.
  // The sixth, 35, shows as 3.5 and returns whole. The third and fourth are codes that unpack to
  // 600 Ohm and filter index 10.
  const int words[] = {7, 1234, 4, 100, 125, 35, -150, 7, 3, 250};
  for (size_t i = 0; i < std::size(words); ++i) SetWord(UkSystemBlock, 12 + 2 * i, words[i]);
  Open();
  EXPECT_EQ(page.rWireMax.text, "12");
  EXPECT_EQ(page.rLoadingCoil.text, "3.5");
  EXPECT_EQ(UkSystemValues.LineImpedance, 600);
  EXPECT_EQ(UkSystemValues.FilterIndex, 10);
  EXPECT_EQ(page.rWireMax.hint, "0 - 100 Ohm/km");
  EXPECT_EQ(page.rLoadingCoil.hint, "0.0 - 100.0 Ohm");
  // The table has no ranges to show, so its edits get no hint.
  EXPECT_EQ(page.rows[0][0].hint, "");
  ASSERT_EQ(ValidateUkSystem(view), 1);
  Save();
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(UkSystemBlock[i], 0xA0 + i) << i;
  // R Wire max keeps whole Ohm/km; the ground temperature's 0.7 lies just
  // below 0.7 and truncates, while the word at 12 is rounded first.
  const int expected[] = {7, 1234, 4, 100, 120, 35, -150, 6, 3, 250};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Word(UkSystemBlock, 12 + 2 * i), expected[i]) << i;
}

TEST_F(UkPageTest, CodesTheEditorDoesNotKnowAreWrittenBackAsLoaded) {
  const struct {
    int impedance, filter;
    uint16_t shownOhm, shownFilter;
  } kCases[] = {{7, 55, 0, 0}, {2, 5, 135, 5}, {0xFFFF, 100, 0, 10}};
  // An unknown code is shown as 0, yet packing must not store a code for that 0. The middle case
  // is a known pair, 135 Ohm and filter 5, which has to survive as well.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.impedance);
    SetWord(UkSystemBlock, 16, c.impedance);
    SetWord(UkSystemBlock, 18, c.filter);
    Open();
    EXPECT_EQ(UkSystemValues.LineImpedance, c.shownOhm);
    EXPECT_EQ(UkSystemValues.FilterIndex, c.shownFilter);
    // Packs straight from the unpacked values, without reading the edits first, so nothing but the
    // unpacking can have changed a code.
    PackUkSystem();
    // The word reads as -1 for 0xFFFF; the cast brings it back to the 65535 that was stored.
    EXPECT_EQ(static_cast<uint16_t>(Word(UkSystemBlock, 16)), c.impedance);
    EXPECT_EQ(Word(UkSystemBlock, 18), c.filter);
  }
}

TEST_F(UkPageTest, SystemChecksReportTheFirstFaultOnItsEdit) {
  // The wire edit is judged first: in the first case both edits are wrong and the wire's fault is
  // the one reported. It takes whole numbers, so its minus sign is an invalid character, while the
  // coil accepts the sign and refuses -0.5 by its limits.
  const struct {
    const char* wire;
    const char* coil;
    ErrorCode code;  // 0: passes
    bool onWire;
  } kCases[] = {
      {"12.5", "", kErrorInvalidCharacter, true},
      {"-1", "1.0", kErrorInvalidCharacter, true},
      {"101", "1.0", kErrorOutOfLimits, true},
      {"", "1.0", kErrorValueMissing, true},
      {"100", "", kErrorValueMissing, false},
      {"100", "1,5", kErrorInvalidCharacter, false},
      {"100", "100.1", kErrorOutOfLimits, false},
      {"0", "-0.5", kErrorOutOfLimits, false},
      {"100", "100.0", 0, false},
      {"0", "3.5", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.wire) + " / " + c.coil);
    reported.clear();
    // Assigning new edits also resets their focus counts, which a change of text alone would leave
    // from the case before.
    page.rWireMax = FakeEdit(c.wire);
    page.rLoadingCoil = FakeEdit(c.coil);
    EXPECT_EQ(ValidateUkSystem(view), c.code == 0 ? 1 : 0);
    if (c.code == 0) {
      EXPECT_TRUE(reported.empty());
      continue;
    }
    EXPECT_THAT(reported, ElementsAre(c.code));
    EXPECT_EQ(page.rWireMax.focused, c.onWire ? 1 : 0);
    EXPECT_EQ(page.rLoadingCoil.focused, c.onWire ? 0 : 1);
  }
}

TEST_F(UkPageTest, CellsShowTheirFormatsAndOnlyListEndBlanksTheFrequency) {
  // The columns scale their words differently: noise and balance are hundredths shown with one
  // decimal, loss is hundredths shown with two, and the frequency is whole kHz shown with one.
  SetWord(UkCableBlock, 7, 1250);
  SetWord(UkCableBlock, kFreqColumn, 150);
  SetWord(UkCableBlock, kLossColumn, 123);
  SetWord(UkCableBlock, kImpMinColumn, 600);
  SetWord(UkCableBlock, kBalanceColumn, 4550);
  // NoValue blanks a loss but not a frequency, where it appears as -20000.0. In the frequency
  // column the list end is what leaves the cell empty.
  SetWord(UkCableBlock, kFreqColumn + 2, NoValue);
  SetWord(UkCableBlock, kLossColumn + 2, NoValue);
  // Row 13 opens table page 2; row 24 is never shown.
  SetWord(UkCableBlock, kFreqColumn + 24, 900);
  // Byte 46 of the column is the row with index 23, the first one beyond the 23 edits.
  SetWord(UkCableBlock, kFreqColumn + 46, 800);
  Open();
  EXPECT_EQ(page.noiseLevel.text, "12.5");
  EXPECT_EQ(page.rows[0][0].text, "150.0");
  EXPECT_EQ(page.rows[0][1].text, "1.23");
  EXPECT_EQ(page.rows[0][2].text, "600");
  EXPECT_EQ(page.rows[0][3].text, "");
  EXPECT_EQ(page.rows[0][5].text, "45.5");
  EXPECT_EQ(page.rows[1][0].text, "-20000.0");
  EXPECT_EQ(page.rows[1][1].text, "");
  EXPECT_EQ(page.rows[12][0].text, "900.0");
  // Saved: the row of -20000 kHz sorts first, its NoValue loss becomes
  // the page's empty cell; the rest stays.
  page.rWireMax.text = "1";
  page.rLoadingCoil.text = "1";
  Save();
  const std::vector<int16_t> freqs = Column(kFreqColumn);
  // The hidden row's 800 moves up between 150 and 900, so sorting covers all 25 rows and not just
  // those with edits.
  EXPECT_THAT(std::vector<int16_t>(freqs.begin(), freqs.begin() + 5), ElementsAre(-20000, 150, 800, 900, ListEndValue));
  EXPECT_EQ(Word(UkCableBlock, kLossColumn), ListEndValue);
  // The loss of 123 follows its frequency of 150 from the first row to the second.
  EXPECT_EQ(Word(UkCableBlock, kLossColumn + 2), 123);
  EXPECT_EQ(Word(UkCableBlock, 7), 1250);
}

TEST_F(UkPageTest, ArrangeSortsClearsRepeatsAndSavesInThatOrder) {
  Open();
  const char* freqs[] = {"300", "150", "100", "150", "", "200"};
  for (size_t r = 0; r < std::size(freqs); ++r) {
    page.rows[r][0].text = freqs[r];
    // The loss numbers the rows as typed, from 1 to 6, so the order after sorting can be traced
    // back: 100 kHz was row 3 and shows 3.00.
    page.rows[r][1].text = std::to_string(r + 1);
  }
  page.noiseLevel.text = "12.5";
  page.rWireMax.text = "10";
  page.rLoadingCoil.text = "0.0";
  // The cells are checked before they are arranged, the order in which a save must go, as
  // arranging expects texts that can be read as numbers.
  ASSERT_EQ(ValidateUkCable(view), 1);
  ArrangeUkChecked(view);
  std::vector<std::string> shown = ShownFrequencies();
  EXPECT_THAT(std::vector<std::string>(shown.begin(), shown.begin() + 7),
              ElementsAre("100.0", "150.0", "200.0", "300.0", "", "", ""));
  // The repeated 150 (loss 4) and the row without a frequency (loss 5)
  // keep their values behind the rows with a frequency.
  std::vector<std::string> losses;
  for (size_t r = 0; r < 6; ++r) losses.push_back(page.rows[r][1].text);
  EXPECT_THAT(std::vector<std::string>(losses.begin(), losses.begin() + 4),
              ElementsAre("3.00", "2.00", "6.00", "1.00"));
  EXPECT_THAT(std::vector<std::string>(losses.begin() + 4, losses.end()),
              ::testing::UnorderedElementsAre("4.00", "5.00"));
  EXPECT_EQ(page.noiseLevel.text, "12.5");
  Save();
  std::vector<int16_t> words = Column(kFreqColumn);
  EXPECT_THAT(std::vector<int16_t>(words.begin(), words.begin() + 4), ElementsAre(100, 150, 200, 300));
  // The second 150 and the row without a frequency both leave the list end in this column, so the
  // stored list has no gaps and no repeats.
  EXPECT_THAT(std::vector<int16_t>(words.begin() + 4, words.end()), Each(ListEndValue));
  EXPECT_EQ(Word(UkCableBlock, 7), 1250);
  page.noiseLevel.text = "";
  // Reading alone is enough to pack the noise level; an empty edit is stored as the list end.
  ReadUkCable(view);
  EXPECT_EQ(Word(UkCableBlock, 7), ListEndValue);
}

TEST_F(UkPageTest, RowsBeyondThePageAreNeitherLostNorDoubled) {
  // 25 distinct frequencies, falling: the sort moves the hidden rows up.
  for (size_t r = 0; r < kUkRows; ++r) {
    // Frequencies fall from 2500 to 100 while losses rise from 0 to 2400. The two hidden rows hold
    // 200 and 100, the lowest, so sorting must bring them to the top and push 2400 and 2500 out of
    // view.
    SetWord(UkCableBlock, kFreqColumn + 2 * r, static_cast<int>(2500 - 100 * r));
    SetWord(UkCableBlock, kLossColumn + 2 * r, static_cast<int>(100 * r));
  }
  Open();
  page.rWireMax.text = "1";
  page.rLoadingCoil.text = "1";
  Save();
  std::vector<int16_t> expected;
  for (size_t r = kUkRows; r-- > 0;) expected.push_back(static_cast<int16_t>(2500 - 100 * r));
  EXPECT_THAT(Column(kFreqColumn), ElementsAreArray(expected));
  std::vector<int16_t> losses = Column(kLossColumn);
  // Each loss must travel with its frequency: 100 kHz, now first, had the largest loss, 2400, and
  // 2500 kHz, now last, had 0.
  for (size_t r = 0; r < kUkRows; ++r) EXPECT_EQ(losses[r], static_cast<int16_t>(100 * (kUkRows - 1 - r))) << r;
  // Arranging again changes nothing.
  Save();
  EXPECT_THAT(Column(kFreqColumn), ElementsAreArray(expected));
}

TEST_F(UkPageTest, AFrequencyOnTheSortMarksIsClearedAndNoMarkIsSetWithoutGaps) {
  // Fills all 25 rows with 1 to 25, so there is no empty row at the start. Replacing the 4 and the
  // 5 by the two mark values leaves 23 frequencies, which puts 25 at index 22 and two cleared rows
  // behind it.
  for (size_t r = 0; r < kUkRows; ++r) UkCableValues.rows[r].freq = static_cast<float>(r + 1);
  UkCableValues.rows[3].freq = 20000.0f;
  UkCableValues.rows[4].freq = 21000.0f;
  SortUkRows();
  EXPECT_EQ(UkCableValues.rows[22].freq, 25.0f);
  EXPECT_EQ(UkCableValues.rows[23].freq, kUkNoFreq);
  EXPECT_EQ(UkCableValues.rows[24].freq, kUkNoFreq);
}

// The system edits are sized for their ranges; the table, which has none,
// for its lowest storable word as each column shows it.
TEST_F(UkPageTest, EditsAreSizedForTheWidestValueTheyCanHold) {
  Open();
  EXPECT_EQ(page.rWireMax.widest, "100");
  EXPECT_EQ(page.rLoadingCoil.widest, "100.0");
  // The lowest word is -32768. As a whole number with one decimal it reads -32768.0, and as
  // hundredths it reads -327.68, or -327.7 where the column rounds to one decimal.
  EXPECT_EQ(page.rows[0][0].widest, "-32768.0");
  EXPECT_EQ(page.rows[22][1].widest, "-327.68");
  EXPECT_EQ(page.rows[4][2].widest, "-32768");
  EXPECT_EQ(page.rows[4][5].widest, "-327.7");
  EXPECT_EQ(page.noiseLevel.widest, "-327.7");
}

TEST_F(UkPageTest, CellsThatWouldNotStoreAreRefusedOnTheirEdit) {
  // The bounds are those of a signed 16-bit word after scaling: 327.67 becomes 32767 and fits,
  // 327.69 becomes 32769 and does not. In a whole-number column 32767.9 passes and 32768 is
  // refused. An exponent such as 1e3 counts as an invalid character.
  const struct {
    size_t row, column;
    const char* text;
    ErrorCode code;  // 0: passes
  } kCases[] = {
      {0, 0, "abc", kErrorInvalidCharacter}, {22, 5, "1e3", kErrorInvalidCharacter},
      {3, 1, "327.69", kErrorOutOfLimits},    {3, 1, "-327.68", 0},
      {3, 1, "327.67", 0},                    {5, 2, "32768", kErrorOutOfLimits},
      {5, 0, "-32768", 0},                    {5, 3, "32767.9", 0},
      {12, 4, "-1000", kErrorOutOfLimits},    {0, 0, "", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    reported.clear();
    // Clears the texts and focus counts of the case before, so the one cell set next is the only
    // one that can fail.
    page = StandInUkPage<FakeEdit>{};
    page.rows[c.row][c.column].text = c.text;
    EXPECT_EQ(ValidateUkCable(view), c.code == 0 ? 1 : 0);
    if (c.code == 0) {
      EXPECT_TRUE(reported.empty());
    } else {
      EXPECT_THAT(reported, ElementsAre(c.code));
      EXPECT_EQ(page.rows[c.row][c.column].focused, 1);
    }
  }
  // The noise level is checked along with the table. The rows are blank again, so the fault must
  // be found on its edit.
  page = StandInUkPage<FakeEdit>{};
  page.noiseLevel.text = "x";
  EXPECT_EQ(ValidateUkCable(view), 0);
  EXPECT_EQ(page.noiseLevel.focused, 1);
}

}  // namespace
}  // namespace pareditor
