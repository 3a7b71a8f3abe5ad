// The single-edit checks, the cable-row rules, the frequency column and the
// raster refresh, on stand-in edits.
#include "pareditor/pages/field_checks.h"

#include <gtest/gtest.h>

#include <array>

#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/tests/check_fixture.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace pareditor {
namespace {

using Errors = std::vector<ErrorCode>;

class FieldChecksTest : public CheckTest {};

TEST_F(FieldChecksTest, SingleEditsReportTheirFirstFaultAndTakeTheFocus) {
  // The checks are lambdas without captures, so checks of different types and limits fit one plain
  // function pointer. Centi limits are hundredths: "12.34" counts as 1234 of 8000, while "80.01"
  // counts as 8001 and fails. 4294967297 is 2^32 + 1 and would pass as 1 if the digits were
  // gathered in 32 bits.
  const struct {
    const char* what;
    int (*check)(FakeEdit&);
    const char* text;
    int result;
    ErrorCode error;
  } kCases[] = {
      {"required empty", [](FakeEdit& e) { return CheckIntEdit(e, 0, 2200); }, "", 0, kErrorValueMissing},
      {"optional empty", [](FakeEdit& e) { return CheckOptionalIntEdit(e, 0, 2200); }, "", 1, kErrorNone},
      {"blanks are not empty", [](FakeEdit& e) { return CheckOptionalIntEdit(e, 0, 2200); }, " ", 0,
       kErrorInvalidCharacter},
      {"letter after digits", [](FakeEdit& e) { return CheckIntEdit(e, 0, 2200); }, "12a", 0, kErrorInvalidCharacter},
      {"letter, optional", [](FakeEdit& e) { return CheckOptionalCentiEdit(e, 0, 8000); }, "1x", 0,
       kErrorInvalidCharacter},
      {"minus in a whole number", [](FakeEdit& e) { return CheckIntEdit(e, 0, 2200); }, "-5", 0,
       kErrorInvalidCharacter},
      {"minus in a decimal", [](FakeEdit& e) { return CheckCentiEdit(e, -600, 0); }, "-5", 1, kErrorNone},
      {"above the limit", [](FakeEdit& e) { return CheckIntEdit(e, 1, 2200); }, "2201", 0, kErrorOutOfLimits},
      // 65537 would wrap to 1 in 16 bits.
      {"beyond 16 bits", [](FakeEdit& e) { return CheckIntEdit(e, 1, 2200); }, "65537", 0, kErrorOutOfLimits},
      {"beyond 32 bits", [](FakeEdit& e) { return CheckUIntEdit(e, 0, 64000); }, "4294967297", 0,
       kErrorOutOfLimits},
      {"hundredths inside", [](FakeEdit& e) { return CheckCentiEdit(e, 0, 8000); }, "12.34", 1, kErrorNone},
      {"hundredths just above", [](FakeEdit& e) { return CheckCentiEdit(e, 0, 8000); }, "80.01", 0,
       kErrorOutOfLimits},
      {"float empty", [](FakeEdit& e) { return CheckOptionalFloatEdit(e, 0.0f, 10.0f); }, "", 1, kErrorNone},
      {"float above", [](FakeEdit& e) { return CheckOptionalFloatEdit(e, 0.0f, 10.0f); }, "10.5", 0,
       kErrorOutOfLimits},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The reports add up across calls, so each case must start from an empty list for the
    // comparison below to see its own code alone.
    reported.clear();
    FakeEdit edit{c.text};
    EXPECT_EQ(c.check(edit), c.result);
    EXPECT_EQ(reported, c.error == kErrorNone ? Errors{} : Errors{c.error});
    // The focus is counted, not just flagged: a failing check must take it exactly once, and a
    // passing one must leave it where it was.
    EXPECT_EQ(edit.focused, c.result == 0 ? 1 : 0);
    // A refused text stays in the edit as typed, so the user can correct it.
    EXPECT_EQ(edit.text, c.text);
  }
}

// This variant answers for the caller to act on. An empty edit and a stray letter both count as
// outside the range, with no report. 67736 is 65536 + 2200, so a value cut to 16 bits would land
// exactly on the upper limit and pass.
TEST_F(FieldChecksTest, TheSilentRangeTestShowsNothing) {
  EXPECT_EQ(IsIntEditInRange(FakeEdit{"300"}, 1, 2200), 1);
  EXPECT_EQ(IsIntEditInRange(FakeEdit{""}, 1, 2200), 0);
  EXPECT_EQ(IsIntEditInRange(FakeEdit{"3x"}, 1, 2200), 0);
  EXPECT_EQ(IsIntEditInRange(FakeEdit{"67736"}, 1, 2200), 0);
  EXPECT_TRUE(reported.empty());
}

// A table of rows: frequency cells for rows 1 to 11, five value cells per
// row in the order loss, impedance min and max, balance, return loss.
struct Table {
  std::array<FakeEdit, 11> freq;
  std::array<std::array<FakeEdit, 5>, 12> v;
  // Kept apart from the five common values because Dsl2 alone passes these two cells on.
  std::array<std::array<FakeEdit, 2>, 12> crosstalk;
  // Rows count from 1, so row 0 must not be asked for: row - 1 would wrap. Row 12 yields null,
  // which is how the row checks learn that a row has no frequency cell.
  FakeEdit* Freq(size_t row) { return row <= 11 ? &freq[row - 1] : nullptr; }
  // The check also gets the frequency cell of the row before, or null for row 1, since a missing
  // frequency is judged by that neighbour. The values go in as loss, return loss, balance,
  // impedance max and min, which is not their order in the table.
  int Dsl1(size_t row) {
    auto& r = v[row - 1];
    return CheckDsl1Row(Freq(row), &r[0], row > 1 ? Freq(row - 1) : nullptr, &r[4], &r[3], &r[2], &r[1]);
  }
  int Voice(size_t row) {
    auto& r = v[row - 1];
    return CheckVoiceRow(Freq(row), &r[0], row > 1 ? Freq(row - 1) : nullptr, &r[4], &r[3], &r[2], &r[1]);
  }
  // The two crosstalk cells go in between return loss and balance; the other arguments match those
  // of the one-pair check.
  int Dsl2(size_t row) {
    auto& r = v[row - 1];
    auto& x = crosstalk[row - 1];
    return CheckDsl2Row(Freq(row), &r[0], row > 1 ? Freq(row - 1) : nullptr, &r[4], &x[0], &x[1], &r[3], &r[2],
                        &r[1]);
  }
};

TEST_F(FieldChecksTest, RowsHoldFrequenciesAndValuesTogether) {
  Table t;
  t.freq[3].text = "100";  // row 4
  t.v[4][0].text = "3.5";  // row 5, no frequency, after a filled one
  // Values without a frequency pass here because the row before, row 4, has one.
  EXPECT_EQ(t.Dsl1(5), 1);
  t.v[5][0].text = "3.5";  // row 6 after an empty row 5
  // Row 5 still holds a loss of 3.5, so it is its missing frequency, not a lack of values, that
  // makes row 6 fail. The focus goes to the empty frequency cell rather than to the value that
  // needs it.
  EXPECT_EQ(t.Dsl1(6), 0);
  EXPECT_EQ(reported, Errors{kErrorFreqEmpty});
  EXPECT_EQ(t.freq[5].focused, 1);
  EXPECT_EQ(t.v[5][0].focused, 0);

  reported.clear();
  // 300 lies inside the 1 to 2200 kHz limits, so the lack of values is the one fault this row can
  // report.
  t.freq[2].text = "300";  // row 3 without values
  EXPECT_EQ(t.Dsl1(3), 0);
  EXPECT_EQ(reported, Errors{kErrorOnlyFreq});
  EXPECT_EQ(t.freq[2].focused, 1);
  // Row 1 with values but no frequency has no row before it.
  t.v[0][1].text = "100";
  // The null passed for the previous frequency must not be taken for an empty cell, or this row
  // would fail as row 6 did.
  EXPECT_EQ(t.Dsl1(1), 1);

  reported.clear();
  // Row 12 has no frequency cell: its values pass while inside their limits.
  t.v[11][3].text = "20";
  t.v[11][4].text = "10";
  EXPECT_EQ(t.Dsl1(12), 1);
  // Row 12 skips the frequency rules but not the limits: a return loss of 10 passed above, 41 does
  // not.
  t.v[11][4].text = "41";
  EXPECT_EQ(t.Dsl1(12), 0);
  EXPECT_EQ(reported, Errors{kErrorOutOfLimits});
  EXPECT_EQ(t.v[11][4].focused, 1);
}

TEST_F(FieldChecksTest, EachTableHasItsOwnLimitsAndTheFirstFailingCellIsReported) {
  Table t;
  t.freq[0].text = "150";
  t.v[0][0].text = "1";
  // The same 150 is read as Hz by the voice check, where it is below 200, and as kHz by the DSL
  // check, where it fits. The single report below therefore comes from the voice call.
  EXPECT_EQ(t.Voice(1), 0);  // 200 to 5000 Hz
  EXPECT_EQ(t.Dsl1(1), 1);   // 1 to 2200 kHz
  EXPECT_EQ(reported, Errors{kErrorOutOfLimits});

  reported.clear();
  t.v[0][3].text = "55";  // balance: 50 dB on one pair, 60 on two
  t.v[0][1].text = "x";   // impedance min before balance
  // A balance of 55 is within the two-pair limit of 60, so the letter in impedance min is the
  // fault that must be found.
  EXPECT_EQ(t.Dsl2(1), 0);
  EXPECT_EQ(t.v[0][1].focused, 1);
  t.v[0][1].text = "";
  EXPECT_EQ(t.Dsl2(1), 1);
  // With the letter gone, 55 passes the two-pair check just above but exceeds the 50 dB of the
  // one-pair check.
  EXPECT_EQ(t.Dsl1(1), 0);
  t.crosstalk[0][1].text = "80.5";
  EXPECT_EQ(t.Dsl2(1), 0);
  EXPECT_EQ(t.crosstalk[0][1].focused, 1);
  // The codes stand in call order: the letter, the balance of 55, then the crosstalk of 80.5. The
  // extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(reported, (Errors{kErrorInvalidCharacter, kErrorOutOfLimits, kErrorOutOfLimits}));

  // A crosstalk value alone makes a frequency row complete.
  reported.clear();
  // A fresh table, so that no value left in row 1 of the first one can complete the row in place
  // of the crosstalk cell.
  Table u;
  u.freq[0].text = "40";
  u.crosstalk[0][0].text = "30";
  EXPECT_EQ(u.Dsl2(1), 1);
  // The UK check takes its row as six pointers with the frequency first. All six cells are blank
  // here, and a wholly blank row passes.
  FakeEdit* ukRow[6] = {&u.freq[1], &u.v[1][0], &u.v[1][1], &u.v[1][2], &u.v[1][3], &u.v[1][4]};
  EXPECT_EQ(CheckUkRow(ukRow), 1);
  EXPECT_TRUE(reported.empty());
}

class ColumnTest : public CheckTest {
 protected:
  std::array<FakeEdit, 11> cells;
  // The column check works on pointers to the edits; SetUp aims them at the fixture's own cells,
  // so tests change the texts and leave the pointers alone.
  FakeEdit* ptrs[11];
  void SetUp() override {
    CheckTest::SetUp();
    for (size_t i = 0; i < 11; ++i) ptrs[i] = &cells[i];
  }
  int Check(int32_t pageKind) { return CheckFrequencyColumn(pageKind, ptrs); }
};

TEST_F(ColumnTest, TheColumnStaysInsideTheBandUpToItsFirstEmptyCell) {
  // The band in force is global state that the column check reads. The cells are in kHz, so 1001
  // means 1001000 Hz and lies just above this band.
  RasterIndex = 1;  // 1000000 Hz
  cells[0].text = "100";
  cells[1].text = "1001";
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(reported, Errors{kErrorOutOfFreqRange});
  EXPECT_EQ(cells[1].focused, 1);
  // The same cells pass on page kinds 2 and 12, which this check does not hold to the band.
  EXPECT_EQ(Check(2), 1);
  EXPECT_EQ(Check(12), 1);

  reported.clear();
  cells[1].text = "";
  // 1500 is above the band as well, but the empty cell before it ends the check, so it goes
  // unnoticed.
  cells[2].text = "1500";
  EXPECT_EQ(Check(1), 1);

  RasterIndex = 0;  // the widest band reaches 2200 kHz
  // Filling the gap brings the 1500 in the third cell back into the check; it fits the wider band,
  // which leaves this cell to decide the result.
  cells[1].text = "2200";
  EXPECT_EQ(Check(3), 1);
  cells[1].text = "2201";
  EXPECT_EQ(Check(3), 0);

  // 70000 Hz would wrap to 4464 in 16 bits.
  reported.clear();
  // Page kind 7 takes its cells in Hz, so 5000 is 5 kHz here and sits on the upper end that still
  // passes.
  RasterIndex = 7;
  cells[1].text = "5000";
  EXPECT_EQ(Check(7), 1);
  cells[1].text = "70000";
  EXPECT_EQ(Check(7), 0);
  EXPECT_EQ(reported, Errors{kErrorOutOfFreqRange});
}

class RasterTest : public CheckTest {
 protected:
  std::string cells[11];
  const std::string* ptrs[11];
  // RefreshRaster writes the step through this variable. It lives in the fixture so that a test
  // can see whether a later refusal leaves the earlier step alone.
  uint32_t step = 0;
  void SetUp() override {
    CheckTest::SetUp();
    for (size_t i = 0; i < 11; ++i) ptrs[i] = &cells[i];
  }
  RasterView Refresh(int32_t pageKind, const std::string& freqMax) {
    return RefreshRaster(pageKind, freqMax, ptrs, step);
  }
};

TEST_F(RasterTest, FreqMaxChoosesTheBandAndTheStepShown) {
  // An upper end belongs to its band: 500 kHz gives index 2, while 501 moves up to index 1. The
  // text shows whole kHz, so the 200 Hz and 100 Hz steps read as "0 kHz" on cable pages. The voice
  // page shows Hz and stays at index 7 for both its values.
  const struct {
    int32_t pageKind;
    const char* freqMax;
    const char* text;
    int32_t index;
    uint32_t step;
  } kCases[] = {
      {1, "1104", "Frequency raster: 40 kHz", 0, 40000},  {3, "2200", "Frequency raster: 40 kHz", 0, 40000},
      {1, "1000", "Frequency raster: 20 kHz", 1, 20000},  {1, "501", "Frequency raster: 20 kHz", 1, 20000},
      {3, "500", "Frequency raster: 10 kHz", 2, 10000},   {1, "101", "Frequency raster: 4 kHz", 3, 4000},
      {1, "51", "Frequency raster: 2 kHz", 4, 2000},      {1, "11", "Frequency raster: 1 kHz", 5, 1000},
      {1, "8", "Frequency raster: 0 kHz", 6, 200},        {1, "0", "Frequency raster: 0 kHz", 7, 100},
      {7, "3400", "Frequency raster: 100 Hz", 7, 100},    {7, "5000", "Frequency raster: 100 Hz", 7, 100},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.freqMax);
    // Starting from the same index each time keeps a result of the case before from passing for
    // this one.
    RasterIndex = 3;
    const RasterView view = Refresh(c.pageKind, c.freqMax);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(RasterIndex, c.index);
    EXPECT_EQ(step, c.step);
  }
  EXPECT_TRUE(reported.empty());
}

TEST_F(RasterTest, AnUnusableFreqMaxShowsQuestionMarksAndKeepsTheBand) {
  // 800 kHz falls between 501 and 1000, which sets index 1 and a 20000 Hz step. The refusals below
  // must leave both in place.
  Refresh(1, "800");
  ASSERT_EQ(RasterIndex, 1);
  // 4295000 kHz would wrap to 32704 Hz in 32 bits.
  for (const char* freqMax : {"", "2201", "4295000", "12k"}) {
    SCOPED_TRACE(freqMax);
    EXPECT_EQ(Refresh(1, freqMax).text, "Frequency raster: ????");
    EXPECT_EQ(RasterIndex, 1);
    EXPECT_EQ(step, 20000u);
  }
  // Of the four texts, "12k" alone is reported. The empty one and the two above the range just
  // turn the line into question marks.
  EXPECT_EQ(reported, Errors{kErrorInvalidCharacter});
  // The voice page has its own upper end, 5000 Hz, where the cable pages refused 2201 kHz.
  EXPECT_EQ(Refresh(7, "5001").text, "Frequency raster: ????");

  // The next set's column check runs against the band left in force.
  reported.clear();
  FakeEdit column[11];
  FakeEdit* ptrsOfColumn[11];
  for (size_t i = 0; i < 11; ++i) ptrsOfColumn[i] = &column[i];
  // 1500 kHz is above the 1000 kHz of the band that was kept. Had a refusal fallen back to index
  // 0, which reaches 2200 kHz, this cell would pass.
  column[0].text = "1500";
  EXPECT_EQ(CheckFrequencyColumn(3, ptrsOfColumn), 0);
  EXPECT_EQ(reported, Errors{kErrorOutOfFreqRange});
}

TEST_F(RasterTest, CellsAreTestedAgainstTheRasterWithoutAMark) {
  // 80 kHz is two steps of the 40 kHz raster that 1104 selects, so it does not count as off the
  // raster.
  cells[0] = "80";
  cells[1] = "100";  // off a 40 kHz raster
  cells[2] = "3000";  // above the cable range: not tested
  cells[3] = "1x";    // reported, then missing
  const RasterView view = Refresh(1, "1104");
  EXPECT_EQ(view.offRaster, 1);
  EXPECT_EQ(reported, Errors{kErrorInvalidCharacter});
  // Both arguments are in Hz: 120000 is three steps of 40000, while 100000 is two and a half.
  EXPECT_EQ(IsOnRaster(120000, 40000), 1);
  EXPECT_EQ(IsOnRaster(100000, 40000), 0);
}

TEST_F(RasterTest, TheAdslAndUkPagesHaveNoRaster) {
  // A letter that a cable page would report goes unreported here, which shows that the cells are
  // not read on these page kinds. The band must survive as well.
  cells[0] = "x";
  RasterIndex = 4;
  for (int32_t pageKind : {2, 8, 12, 0}) EXPECT_FALSE(Refresh(pageKind, "1104").shown);
  EXPECT_EQ(RasterIndex, 4);
  EXPECT_TRUE(reported.empty());
}

TEST_F(RasterTest, TheRasterLineFollowsTheLanguage) {
  common::LangIndex = 2;
  EXPECT_EQ(Refresh(1, "1104").text, "Frequenzraster: 40 kHz");
}

}  // namespace
}  // namespace pareditor
