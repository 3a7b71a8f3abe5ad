/*
 * Checks the in-place conversion of older record layouts to the current one. Each test fills the
 * global CurrentRecord at the older offsets, calls ConvertAltRecordLayout and reads the same data
 * back at the current offsets. The automatic, single and bridge families are covered, and a record
 * of a current family must come through unchanged. The family byte keeps its older value after
 * conversion where the tests look at it.
 */
#include "transfer/decode/alt_record_layout.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "transfer/record/result_record.h"

namespace transfer {
namespace {

// These helpers work on the global CurrentRecord, whose words are big-endian whatever the host's
// byte order.
uint16_t Word(size_t offset) { return common::ReadU16BE(&CurrentRecord[offset]); }
void SetWord(size_t offset, uint16_t value) { common::WriteU16BE(&CurrentRecord[offset], value); }
// Limit cells are signed, so the cast is needed before a cell can be compared with NoValue or a
// negative limit.
int16_t Cell(int column, int row) { return static_cast<int16_t>(Word(rec::LimitCell(column, row))); }

class AltRecordLayoutTest : public ::testing::Test {
 protected:
  // CurrentRecord outlives a test, so it is reset here to keep one test's bytes out of the next.
  void SetUp() override { InitResultRecord(); }

  // An older automatic record of a type with ten limit rows below the
  // system's upper frequency of 1100 kHz.
  void OldAutoRecord(AutoTestType type) {
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::OldAuto);
    CurrentRecord[rec::kKind] = static_cast<uint8_t>(type);
    CurrentRecord[rec::kOldEntry] = 0x42;
    // The field has the same distance from the start of its parameter block in both layouts, so
    // its older offset is the older block's start plus that distance.
    SetWord(rec::kOldAutoTestParams + (rec::kSystemUpperFrequency - rec::kAutoTestParams), 1100);
    for (int r = 0; r < 10; ++r) {
      SetWord(rec::kOldRowFrequency + 2 * r, static_cast<uint16_t>(100 * (r + 1)));
      for (int j = 0; j < 7; ++j) {
        // Each value names its origin: 1000 times the column number counted from 1, plus the row.
        // 4008 is therefore the fourth older column, row 8.
        SetWord(rec::kOldLimitColumns + j * rec::kOldLimitColumnStride + 2 * r, static_cast<uint16_t>(1000 * (j + 1) + r));
      }
    }
    CurrentRecord[rec::kOldBodyVersion] = '3';
  }
};

TEST_F(AltRecordLayoutTest, OlderLimitTableGetsItsClosingRow) {
  OldAutoRecord(AutoTestType::Dsl1);
  ConvertAltRecordLayout();
  EXPECT_EQ(FamilyOf(CurrentRecord), ResultFamily::OldAuto);
  EXPECT_EQ(CurrentRecord[rec::kEntry], 0x42);
  EXPECT_EQ(Word(rec::kSystemUpperFrequency), 1100);
  EXPECT_EQ(Cell(0, 9), 1000);
  EXPECT_EQ(Cell(1, 9), 1009);  // loss max from the first older column
  // The older table has no source for this column, so it is filled with NoValue rather than left
  // at zero.
  EXPECT_EQ(Cell(2, 9), NoValue);
  EXPECT_EQ(Cell(3, 9), 2009);
  // Row r of this column comes from older row r - 1, so row 9 holds 4008. Column 6 is shifted too
  // and reaches row 10 with 5009, which is why neither is in the list of columns copied from row 9
  // below.
  EXPECT_EQ(Cell(5, 0), 4000);  // impedance max moved down one row; row 0 keeps its value
  EXPECT_EQ(Cell(5, 1), 4000);
  EXPECT_EQ(Cell(5, 9), 4008);
  EXPECT_EQ(Cell(6, 10), 5009);
  // Row 10 closes the table at the upper frequency with the limits of row 9.
  EXPECT_EQ(Cell(0, 10), 1100);
  for (int c : {1, 3, 4, 7, 8}) EXPECT_EQ(Cell(c, 10), Cell(c, 9)) << c;
  EXPECT_EQ(Cell(2, 10), NoValue);
  // A frequency of 0 follows the closing row and ends the table; the limits beside it are NoValue.
  EXPECT_EQ(Cell(0, 11), 0);
  EXPECT_EQ(Cell(1, 11), NoValue);
  EXPECT_EQ(CurrentRecord[rec::kSoftwareVersion], '3');
  // From here on, values the conversion fills in itself: the test sets none of these three fields.
  EXPECT_EQ(Word(rec::kMaxFrequency), 2100);
  EXPECT_EQ(Word(rec::kInstrumentFlags), 19);
  EXPECT_EQ(Word(rec::kUserImpedance), 0);
}

TEST_F(AltRecordLayoutTest, NoClosingRowWithoutAnUpperLimitOrARowAbove) {
  OldAutoRecord(AutoTestType::Free);
  ConvertAltRecordLayout();
  // The free test gets no closing row, even though the record carries an upper frequency of 1100
  // kHz.
  EXPECT_EQ(Cell(0, 10), 0);

  // The first half left a converted record behind; it has to be wiped before the second one is
  // built at the older offsets.
  InitResultRecord();
  OldAutoRecord(AutoTestType::Adsl);
  // With 0 as its first frequency the table is empty, so there is no row whose limits a closing
  // row could repeat.
  SetWord(rec::kOldRowFrequency, 0);
  ConvertAltRecordLayout();
  EXPECT_EQ(Cell(0, 0), 0);
  EXPECT_EQ(Cell(1, 0), NoValue);
}

TEST_F(AltRecordLayoutTest, OlderDslCurvesKeepTheirLastThreeCurrentPoints) {
  OldAutoRecord(AutoTestType::Voice);
  // An older curve has 52 points in 104 bytes, a current one 55 points in 110. This fills the
  // second curve of the third pair, so a wrong stride in the conversion would show up as shifted
  // values.
  for (int p = 0; p < 52; ++p) SetWord(rec::kOldBody + 14 + 208 * 2 + 104 + 2 * p, static_cast<uint16_t>(p + 1));
  const size_t line = rec::kBody + 14 + 220 * 2 + 110;
  // Markers in the three points that have no older counterpart; the conversion must copy 52 points
  // and stop.
  for (int p = 52; p < 55; ++p) SetWord(line + 2 * p, 0xBEEF);
  ConvertAltRecordLayout();
  EXPECT_EQ(Word(line), 1);
  EXPECT_EQ(Word(line + 2 * 51), 52);
  for (int p = 52; p < 55; ++p) EXPECT_EQ(Word(line + 2 * p), 0xBEEF) << p;
}

TEST_F(AltRecordLayoutTest, OlderSingleRecordMovesItsBody) {
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::OldSingle);
  CurrentRecord[rec::kOldEntry] = 27;
  CurrentRecord[rec::kOldBodyCode] = 27;
  SetWord(6498, 0x1234);
  CurrentRecord[6542] = 0x77;
  // Filled with 0xFF to tell bytes the conversion writes from those it skips: 945 and 958 end as
  // 0, while 950 keeps its 0xFF.
  for (size_t at = 945; at <= 958; ++at) CurrentRecord[at] = 0xFF;
  ConvertAltRecordLayout();
  EXPECT_EQ(CurrentRecord[rec::kResultKind], 27);
  EXPECT_EQ(CurrentRecord[rec::kBodyCode], 27);
  // Both checked fields move down by the same distance: 6498 - 915 and 6542 - 959 are each 5583.
  EXPECT_EQ(Word(915), 0x1234);
  EXPECT_EQ(CurrentRecord[959], 0x77);
  EXPECT_EQ(static_cast<int16_t>(Word(1381)), NoValue);
  EXPECT_EQ(CurrentRecord[945], 0);
  EXPECT_EQ(CurrentRecord[950], 0xFF);
  EXPECT_EQ(CurrentRecord[958], 0);
  EXPECT_EQ(FamilyOf(CurrentRecord), ResultFamily::OldSingle);
}

TEST_F(AltRecordLayoutTest, OlderBridgeRecordMovesItsFields) {
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(ResultFamily::OldBridgeDmm);
  CurrentRecord[6720] = 0x5A;
  CurrentRecord[1140] = 0xFF;
  ConvertAltRecordLayout();
  // The distance is again 5583, as 6720 - 1137 shows.
  EXPECT_EQ(CurrentRecord[1137], 0x5A);
  EXPECT_EQ(CurrentRecord[1140], 0);
}

TEST_F(AltRecordLayoutTest, CurrentRecordsAreLeftAlone) {
  CurrentRecord[rec::kFamily] = 0;
  // A value at the older entry offset must be ignored here: the current entry stays 0 and no
  // default of 2100 is filled in for the maximum frequency.
  CurrentRecord[rec::kOldEntry] = 9;
  ConvertAltRecordLayout();
  EXPECT_EQ(CurrentRecord[rec::kEntry], 0);
  EXPECT_EQ(Word(rec::kMaxFrequency), 0);
}

}  // namespace
}  // namespace transfer
