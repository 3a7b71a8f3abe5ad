/*
 * Checks the rows that the break, sweep and group list fillers produce for single-test results.
 * Break cases build a raw record, decode it into a slot and pass that slot to the filler; sweep
 * and group cases skip decoding and use a slot with numbered point texts, so a misplaced point
 * shows up by name. The filler hands its rows to a recording list, whose cells are compared with
 * the expected layout.
 */
#include "transfer/decode/single_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "transfer/decode/tests/single_record.h"

namespace transfer {
namespace {

namespace sb = single_body;

class RecordedList : public SingleResultList {
 public:
  // Copies just the first Count cells into strings of its own, so a short row stays short and the
  // record outlives the row passed in.
  void AddRow(const SingleListRow& row) override {
    std::vector<std::string> cells;
    for (int c = 0; c < row.Count; ++c) cells.emplace_back(row.Cells[c]);
    Rows.push_back(cells);
  }
  std::vector<std::vector<std::string>> Rows;
};

// A micro-interruption record of a test of the given minutes.
SingleRecord BreakRecord(uint16_t minutes, uint32_t elapsedSeconds) {
  // The elapsed field counts ten-thousandths of a second, so 100 s is stored as 1000000; the
  // product fits 32 bits up to 429496 s.
  SingleRecord record(28);
  record.Word(sb::kBreakDuration, minutes).Long(sb::kBreakElapsed, elapsedSeconds * 10000);
  return record;
}

// A slot whose points are named by their numbers: X "xN", Y "yN", delay "dN".
std::unique_ptr<SingleResultSlot> NamedPoints(uint8_t code, int points) {
  auto slot = std::make_unique<SingleResultSlot>();
  slot->SingleTestCode = code;
  slot->PointCount = static_cast<uint16_t>(points);
  // Points count from 1, leaving index 0 unused. Delays share YTexts with the Y values, 40 entries
  // further on, so point 19 has its delay at 59.
  for (int i = 1; i <= points; ++i) {
    common::FormatText(slot->XTexts[i], sizeof(ValueCell), "x%d", i);
    common::FormatText(slot->YTexts[i], sizeof(ValueCell), "y%d", i);
    if (i < 40) common::FormatText(slot->YTexts[i + 40], sizeof(ValueCell), "d%d", i);
  }
  return slot;
}

std::vector<std::string> Column(const RecordedList& list, size_t cell) {
  std::vector<std::string> column;
  // A row too short for the cell yields an empty string, which keeps the column index equal to the
  // row index.
  for (const auto& row : list.Rows) column.push_back(cell < row.size() ? row[cell] : "");
  return column;
}

class SingleListsTest : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
};

TEST_F(SingleListsTest, IntervalsFollowTheElapsedTime) {
  struct Case {
    uint16_t minutes;
    uint32_t elapsed;
    int rows;
  };
  // The counts agree with a step of minutes / 4 seconds and a limit of 240 rows: 60 min gives 15
  // s, so 100 s holds 6 whole intervals and 14 s none; 1440 min gives 360 s, so 3600 s holds 10; 3
  // min rounds down to no step and no rows.
  for (const Case& c : {Case{60, 3601, 240}, Case{60, 100, 6}, Case{60, 14, 0}, Case{3, 3600, 0},
                        Case{4, 3600, 240}, Case{1440, 3600, 10}}) {
    auto slot = BreakRecord(c.minutes, c.elapsed).Decode();
    RecordedList list;
    FillBreakResultList(*slot, list);
    EXPECT_EQ(slot->IntervalRows, c.rows) << c.minutes << " min, " << c.elapsed << " s";
    EXPECT_EQ(list.Rows.size(), static_cast<size_t>(c.rows));
  }
  // Times count in seconds from 01.01.2000, so one day and one hour lands on 02.01. at 01:00.
  // Event 5 starts 5 x 15 = 75 s later.
  auto slot = BreakRecord(60, 100).Long(sb::kBreakStartTime, 86400 + 3600).Decode();
  RecordedList list;
  FillBreakResultList(*slot, list);
  EXPECT_EQ(list.Rows[0][0], "02.01.2000 01:00:00");
  EXPECT_EQ(list.Rows[1][0], "02.01.2000 01:00:15");
  EXPECT_EQ(slot->Break.EventTimes[5], 86400u + 3600 + 75);
}

TEST_F(SingleListsTest, IntervalCountsAndRates) {
  auto record = BreakRecord(60, 3601);
  // Interval 0: category 1 mantissa 7 exponent 2, category 2 1 x 10^2,
  // category 3 3 x 10^0, category 4 2 x 10^1, category 5 9 x 10^3.
  const uint32_t packed = 0x7 | (2u << 4) | (2u << 6) | (1u << 8) | (3u << 12) | (0u << 16) | (1u << 18) |
                          (2u << 20) | (9u << 24) | (3u << 28);
  // Each interval takes four bytes, low word first, so interval 1 begins at offset 4 and its high
  // word at 6.
  record.Word(sb::kBreakIntervalRecords, packed & 0xFFFF).Word(sb::kBreakIntervalRecords + 2, packed >> 16);
  // Interval 1 is not valid; interval 2 has nothing.
  record.Word(sb::kBreakIntervalRecords + 4 + 2, 0x4000);
  auto slot = record.Decode();
  RecordedList list;
  FillBreakResultList(*slot, list);
  EXPECT_EQ(list.Rows[0], (std::vector<std::string>{"01.01.2000 00:00:00", "700", "100", "3", "20", "9000",
                                                    "1.00E+00"}))
      << "(1 + 0.3 + 86) / 15 is capped at 1";
  EXPECT_EQ(list.Rows[1], (std::vector<std::string>{"01.01.2000 00:00:15", "-", "-", "-", "-", "-", "-"}));
  // The invalid interval shows dashes, yet its numbers are still set: the largest signed 32-bit
  // value as count, indexed by category then interval, and a relative duration of 1.
  EXPECT_EQ(slot->Break.CategoryCounts[0][1], 2147483647u);
  EXPECT_FLOAT_EQ(slot->Break.RelDurations[1], 1.0f);
  EXPECT_EQ(list.Rows[2][6], "0.00E+00");

  // Category 2 alone: 100 x 0.01 / 15.
  record.Word(sb::kBreakIntervalRecords, (1u << 8) | (2u << 6)).Word(sb::kBreakIntervalRecords + 2, 0);
  slot = record.Decode();
  // The list still holds the earlier rows, as AddRow appends; the check therefore reads the new
  // slot's text.
  FillBreakResultList(*slot, list);
  EXPECT_EQ(slot->Break.RelDurationTexts[0], std::string("6.67E-02"));
}

TEST_F(SingleListsTest, SweepColumns) {
  struct Case {
    uint8_t code;
    int points;
    std::vector<std::vector<std::string>> rows;
  };
  // Points run down each column before the next one starts. Code 13 has three columns, so 10
  // points need 4 rows, and the last two rows end early instead of being padded. Code 27 yields no
  // sweep rows.
  const Case cases[] = {
      {13, 10,
       {{"x1", "y1", "x5", "y5", "x9", "y9"},
        {"x2", "y2", "x6", "y6", "x10", "y10"},
        {"x3", "y3", "x7", "y7"},
        {"x4", "y4", "x8", "y8"}}},
      {24, 5, {{"x1", "y1", "x3", "y3", "x5", "y5"}, {"x2", "y2", "x4", "y4"}}},
      {26, 11,
       {{"x1", "y1", "x4", "y4", "x7", "y7", "x10", "y10"},
        {"x2", "y2", "x5", "y5", "x8", "y8", "x11", "y11"},
        {"x3", "y3", "x6", "y6", "x9", "y9"}}},
      {11, 2, {{"x1", "y1"}, {"x2", "y2"}}},
      {26, 1, {{"x1", "y1"}}},
      {13, 0, {}},
      {27, 4, {}},
  };
  for (const Case& c : cases) {
    RecordedList list;
    FillSweepResultList(*NamedPoints(c.code, c.points), list);
    EXPECT_EQ(list.Rows, c.rows) << int{c.code} << " with " << c.points;
  }
}

TEST_F(SingleListsTest, GroupRowsListEveryPoint) {
  struct Case {
    int points;
    size_t rows;
    const char* lastLeft;
    const char* firstRight;
  };
  // Two halves of three cells each: 35 points need 18 rows, x19 starts the right half, and the
  // last row has its left half only.
  for (const Case& c : {Case{36, 18, "x18", "x19"}, Case{35, 18, "x18", "x19"}, Case{10, 5, "x5", "x6"},
                        Case{1, 1, "x1", ""}}) {
    RecordedList list;
    FillGroupResultList(*NamedPoints(27, c.points), list);
    ASSERT_EQ(list.Rows.size(), c.rows) << c.points;
    EXPECT_EQ(list.Rows.back()[0], c.lastLeft) << c.points;
    EXPECT_EQ(Column(list, 3)[0], c.firstRight) << c.points;
    size_t listed = 0;
    // Three cells make one point, so 17 full rows and one half row count as 35.
    for (const auto& row : list.Rows) listed += row.size() / 3;
    EXPECT_EQ(listed, static_cast<size_t>(c.points));
  }
  RecordedList list;
  FillGroupResultList(*NamedPoints(27, 36), list);
  EXPECT_EQ(list.Rows[0], (std::vector<std::string>{"x1", "y1", "d1", "x19", "y19", "d19"}));
  list.Rows.clear();
  FillGroupResultList(*NamedPoints(27, 0), list);
  EXPECT_TRUE(list.Rows.empty());
}

}  // namespace
}  // namespace transfer
