/*
 * Rearranges CurrentRecord in place, copying fields from their older offsets to the current ones
 * and blanking current fields that get no older value. ConvertAltRecordLayout picks the path by
 * family: automatic records go through the cable block, the limit table and the curves of their
 * type, single and bridge records through a few fixed byte ranges. The limit table is closed only
 * after its rows are in their current places. The family byte is left alone, so a second call
 * would convert again.
 */
#include "transfer/decode/alt_record_layout.h"

#include <cstring>

#include "common/byte_order.h"
#include "transfer/record/result_record.h"

namespace transfer {

namespace {

uint8_t* At(size_t offset) { return &CurrentRecord[offset]; }

// memmove, because the older and the current place of a field may overlap.
void Move(size_t from, size_t to, size_t size) { memmove(At(to), At(from), size); }

// The last offset is included: Clear(945, 949) zeroes five bytes.
void Clear(size_t first, size_t last) { memset(At(first), 0, last - first + 1); }

void SetNoValue(size_t offset) { common::WriteU16BE(At(offset), static_cast<uint16_t>(NoValue)); }

// Body offsets of the current body (884) and of the older one (6467).
void MoveBody(size_t oldBodyOffset, size_t bodyOffset, size_t size) {
  // Body offset 14 is copied from 6481 to 898. The body ranges written here end below 6467, so no
  // body move overwrites older body bytes that a later one still has to read.
  Move(rec::kOldBody + oldBodyOffset, rec::kBody + bodyOffset, size);
}

// The limit columns of the older block become the current columns 1, 3..8;
// column 2 has no older counterpart.
constexpr int kOldColumnTargets[7] = {1, 3, 4, 5, 6, 7, 8};

void ConvertOldCableBlock() {
  Move(rec::kOldCableReplyCode, rec::kCableReplyCode, 2);
  Move(rec::kOldCableReplyStatus, rec::kCableReplyStatus, 2);
  Move(rec::kOldLineCode, rec::kLineCode, 1);
  for (int r = 0; r < rec::kLimitRows; ++r) {
    uint16_t frequency = 0;
    // The current table may have more rows than the older one; the extra rows get frequency 0,
    // which marks a row as empty.
    if (r < rec::kOldLimitRows) frequency = common::ReadU16BE(At(rec::kOldRowFrequency + 2 * r));
    common::WriteU16BE(At(rec::LimitCell(0, r)), frequency);
    if (frequency != 0) {
      for (int j = 0; j < 7; ++j) {
        Move(rec::kOldLimitColumns + j * rec::kOldLimitColumnStride + 2 * r, rec::LimitCell(kOldColumnTargets[j], r), 2);
      }
      SetNoValue(rec::LimitCell(2, r));
    } else {
      // The older cells of an empty row are not copied, whatever they hold.
      for (int c = 1; c < rec::kLimitColumns; ++c) SetNoValue(rec::LimitCell(c, r));
    }
  }
  Move(rec::kOldLimitLong1, rec::kLimitLong1, 4);
  Move(rec::kOldLimitLong2, rec::kLimitLong2, 4);
  // Needs the finished table, since it shifts columns and looks for the first row with frequency
  // 0.
  CloseLimitRows();
  Clear(rec::kLimitClearedBytes, rec::kLimitClearedBytes + rec::kLimitClearedBytesSize - 1);
}

// DSL, voice and free curves: 52 points per line in the older body, 55 now;
// the points 52..54 of each current line keep what they held.
void MoveSweepCurves(int arrays) {
  for (int k = 0; k < arrays; ++k) {
    for (int l = 0; l < 2; ++l) {
      MoveBody(14 + 208 * k + 104 * l, 14 + 220 * k + 110 * l, 52 * 2);
    }
  }
  for (int l = 0; l < 2; ++l) {
    // The per-line values start behind room for 11 arrays (14 + 11 * 208 = 2302, 14 + 11 * 220 =
    // 2434), also for the types that move just 9.
    MoveBody(2302 + 4 * l, 2434 + 4 * l, 4);
    MoveBody(2310 + 4 * l, 2442 + 4 * l, 4);
    MoveBody(2318 + 12 * l, 2450 + 12 * l, 4);
    MoveBody(2322 + 12 * l, 2454 + 12 * l, 4);
    MoveBody(2326 + 12 * l, 2458 + 12 * l, 4);
  }
  Clear(rec::kBody + 2474, rec::kBody + 2476);
  Clear(rec::kBody + 2486, rec::kBody + 2490);
}

// ADSL and calibration curves sit at the same body offsets in both layouts.
void MoveToneCurves() {
  for (int l = 0; l < 2; ++l) {
    // The two lines of a curve lie next to each other, 500 bytes each, so the next base is 1000
    // higher; the shorter curves below follow the same pattern with 172 and 344.
    for (size_t base : {14u, 1014u, 2014u}) MoveBody(base + 500 * l, base + 500 * l, 500);
    for (size_t base : {3014u, 3358u, 3702u}) MoveBody(base + 172 * l, base + 172 * l, 172);
    MoveBody(4046 + 4 * l, 4046 + 4 * l, 4);
    MoveBody(4054 + 4 * l, 4054 + 4 * l, 4);
    MoveBody(4062 + 12 * l, 4062 + 12 * l, 12);
  }
  Clear(rec::kBody + 4086, rec::kBody + 4088);
  Clear(rec::kBody + 4090, rec::kBody + 4094);
}

void ConvertOldAuto() {
  // The entry and the test parameters go first, before CloseLimitRows and the switch below ask the
  // record for its type.
  Move(rec::kOldEntry, rec::kEntry, rec::kAutoTestEntrySize);
  Move(rec::kOldAutoTestParams, rec::kAutoTestParams, rec::kAutoTestParamsSize);
  ConvertOldCableBlock();
  MoveBody(0, 0, 2);
  MoveBody(2, 2, 2);
  MoveBody(4, 4, rec::kBodyVersionSize);
  MoveBody(12, 12, 2);
  switch (AutoTypeOf(CurrentRecord)) {
    case AutoTestType::Dsl1:
    case AutoTestType::Voice:
      MoveSweepCurves(9);
      break;
    case AutoTestType::Dsl2:
    case AutoTestType::Free:
      MoveSweepCurves(11);
      break;
    case AutoTestType::Adsl:
    case AutoTestType::Calibration:
      MoveToneCurves();
      break;
    default:
      break;
  }
  Move(rec::kOldBodyVersion, rec::kSoftwareVersion, rec::kSoftwareVersionSize);
  Move(rec::kOldInstrument1Identity, rec::kInstrument1Identity, 2);
  Move(rec::kOldInstrument2Identity, rec::kInstrument2Identity, 2);
  Move(rec::kOldInstrument1Serial, rec::kInstrument1Serial, rec::kSerialSize);
  Move(rec::kOldInstrument2Serial, rec::kInstrument2Serial, rec::kSerialSize);
}

void ConvertOldSingleOrBridge(ResultFamily family) {
  Move(rec::kOldEntry, rec::kEntry, rec::kResultEntrySize);
  // The first 31 body bytes: reply header, version, identity, serial, code.
  MoveBody(0, 0, 2);
  MoveBody(2, 2, 2);
  MoveBody(4, 4, rec::kBodyVersionSize);
  MoveBody(12, 12, 2);
  MoveBody(14, 14, rec::kSerialSize);
  MoveBody(30, 30, 1);
  if (family == ResultFamily::OldSingle) {
    // Settings words and bytes 915..944, then the values from 959 on.
    MoveBody(31, 31, 30);
    Clear(945, 949);
    Clear(951, 958);
    MoveBody(75, 75, 1008);
    // Has to follow the move above, which fills 959 to 1966 and would overwrite this mark.
    SetNoValue(1381);
  } else {
    // The bridge/DMM fields 915..1137 keep their body offsets.
    MoveBody(31, 31, 223);
    Clear(1138, 1158);
  }
  Move(rec::kOldBodyVersion, rec::kSoftwareVersion, rec::kSoftwareVersionSize);
}

}  // namespace

void CloseLimitRows() {
  // Runs from the last row upwards so that each row is read before it is overwritten. Row 0 keeps
  // its own values and those of the last row drop out. This happens for each type, even those that
  // return below without a closing row, and a second call would shift the columns again.
  for (int r = rec::kLimitRows - 1; r >= 1; --r) {
    Move(rec::LimitCell(5, r - 1), rec::LimitCell(5, r), 2);
    Move(rec::LimitCell(6, r - 1), rec::LimitCell(6, r), 2);
  }
  uint16_t upper;
  switch (AutoTypeOf(CurrentRecord)) {
    case AutoTestType::Dsl1:
    case AutoTestType::Dsl2:
    case AutoTestType::Voice:
      upper = common::ReadU16BE(At(rec::kSystemUpperFrequency));
      break;
    case AutoTestType::Adsl:
      upper = 255;
      break;
    case AutoTestType::Adsl2:
      upper = 511;
      break;
    default:
      // No closing row is defined for the other types.
      return;
  }
  int row = 0;
  while (row < rec::kLimitRows && common::ReadU16BE(At(rec::LimitCell(0, row))) != 0) ++row;
  // An empty table has no row to repeat, and a full one has no room for another.
  if (row == 0 || row == rec::kLimitRows) return;
  if (common::ReadU16BE(At(rec::LimitCell(0, row - 1))) >= upper) return;
  common::WriteU16BE(At(rec::LimitCell(0, row)), upper);
  // The new row repeats the limits of the last one up to the band's end. For ADSL with rows at 6
  // and 100, row 2 becomes 255 with the limits of row 1; columns 5 and 6 already got theirs from
  // the shift.
  for (int c : {1, 3, 4, 7, 8}) Move(rec::LimitCell(c, row - 1), rec::LimitCell(c, row), 2);
}

void ConvertAltRecordLayout() {
  const ResultFamily family = FamilyOf(CurrentRecord);
  switch (family) {
    case ResultFamily::OldAuto:
      ConvertOldAuto();
      break;
    case ResultFamily::OldSingle:
    case ResultFamily::OldBridgeDmm:
      ConvertOldSingleOrBridge(family);
      break;
    default:
      return;
  }
  // Fixed values for the converted families; other records have returned above and keep their own.
  common::WriteU16BE(At(rec::kMaxFrequency), 2100);
  common::WriteU16BE(At(rec::kInstrumentFlags), 19);
  common::WriteU16BE(At(rec::kUserImpedance), 0);
}

}  // namespace transfer
