/*
 * Converts the system and cable blocks of the two DSL families and the voice family to editable
 * values and back. Functions take a DslMember, which points to the family's blocks and value sets
 * and holds what differs between families, so one set of code serves all three. Unpacking
 * overwrites the value set from the block, and packing overwrites the block from the value set.
 * SortRows works on the value set alone, so it has to run before PackCable for the block to
 * receive the new order.
 */
#include "pareditor/pages/dsl_family.h"

#include <cstdlib>
#include <iterator>

#include "common/byte_order.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

DslSystemValueSet Dsl1SystemValues;
DslSystemValueSet Dsl2SystemValues;
DslSystemValueSet VoiceSystemValues;
DslCableValueSet Dsl1CableValues;
DslCableValueSet Dsl2CableValues;
DslCableValueSet VoiceCableValues;

// The first number is the page kind by which DslMemberOfPage finds the member; the two must agree.
const DslMember kDsl1Member{1, Dsl1SystemBlock, Dsl1CableBlock, &Dsl1SystemValues, &Dsl1CableValues, 2, false,
                            false, 11, 59, 11, 6, &kDsl1RowLimits, CompareDsl1Freq};
const DslMember kDsl2Member{3, Dsl2SystemBlock, Dsl2CableBlock, &Dsl2SystemValues, &Dsl2CableValues, 2, false,
                            true, 17, 61, 17, 12, &kDsl2RowLimits, CompareDsl2Freq};
const DslMember kVoiceMember{7, VoiceSystemBlock, VoiceCableBlock, &VoiceSystemValues, &VoiceCableValues, 4, true,
                             false, 23, 63, 23, 20, &kVoiceRowLimits, CompareVoiceFreq};

namespace {

using common::ReadF32BE;
using common::ReadS16BE;
using common::ReadU16BE;
using common::WriteF32BE;
using common::WriteU16BE;

// System block offsets.
constexpr size_t kBitrateAt = 8;
constexpr size_t kFreqMinAt = 10;
constexpr size_t kFreqMaxAt = 12;
constexpr size_t kSystemLevelAt = 14;
constexpr size_t kCodingGainAt = 16;
constexpr size_t kNoiseMarginAt = 18;
constexpr size_t kImpedanceCodeAt = 20;
constexpr size_t kFilterCodeAt = 22;
// UnpackSystem does not read this code or the impedance code; PackSystem writes them on each call,
// whatever the block held.
constexpr uint16_t kSystemFilterCode = 100;

// Cable block columns of twelve words, and the two floats.
constexpr size_t kFreqColumn = 5;
// A column is 12 words or 24 bytes, so the one at 5 ends where this one starts. Bytes 53 to 76
// have no constant here, and PackCable leaves them as they are.
constexpr size_t kLossColumn = 29;
constexpr size_t kReturnLossColumn = 77;
constexpr size_t kImpMinColumn = 101;
constexpr size_t kImpMaxColumn = 125;
constexpr size_t kBalanceColumn = 149;
constexpr size_t kNextColumn = 173;
constexpr size_t kFextColumn = 197;
constexpr size_t kLoopResAt = 221;
constexpr size_t kInsulationAt = 225;

// Block words hold signed hundredths: 1250 reads as 12.5.
float Centi(const uint8_t* p) { return static_cast<float>(ReadS16BE(p) * 0.01); }
void WriteCenti(uint8_t* p, float value) { WriteU16BE(p, CentiWord(value)); }
void WriteWhole(uint8_t* p, float value) { WriteU16BE(p, TruncatedLowWord(value)); }
uint8_t* Cell(uint8_t* block, size_t column, size_t row) { return block + column + 2 * row; }

// Empty cells at the column's end are NoValue, not ListEndValue.
void MarkColumnEnd(uint8_t* block, size_t column) {
  // Runs upwards from the last row and stops at the first cell with another content, so a
  // ListEndValue between filled cells stays. With values in rows 0 and 2 only, rows 3 to 11 change
  // and row 1 does not.
  for (size_t row = kDslRows; row-- > 0;) {
    uint8_t* cell = Cell(block, column, row);
    if (ReadS16BE(cell) != ListEndValue) return;
    WriteU16BE(cell, static_cast<uint16_t>(NoValue));
  }
}

// Above every frequency the checks accept (2200 kHz, 5000 Hz): the first
// row without a frequency sorts before the others without one.
constexpr float kFirstEmptyMark = 19000.0f;
// Both marks are whole numbers that a float holds exactly, so SortRows can find them again with
// ==.
constexpr float kLaterEmptyMark = 20000.0f;

}  // namespace

// Gives a null pointer for page kinds outside these families; test it before passing the result on
// by reference.
const DslMember* DslMemberOfPage(int32_t pageKind) {
  switch (pageKind) {
    case 1: return &kDsl1Member;
    case 3: return &kDsl2Member;
    case 7: return &kVoiceMember;
    default: return nullptr;
  }
}

void UnpackSystem(const DslMember& m) {
  const uint8_t* b = m.systemBlock;
  DslSystemValueSet& v = *m.system;
  v.freqMin = ReadU16BE(b + kFreqMinAt);
  v.freqMax = ReadU16BE(b + kFreqMaxAt);
  v.systemLevel = Centi(b + kSystemLevelAt);
  v.noiseMargin = Centi(b + kNoiseMarginAt);
  v.codingGain = Centi(b + kCodingGainAt);
  // The voice block stores the bit rate in tens: a word of 1440 becomes 14400.
  v.bitrate = ReadU16BE(b + kBitrateAt) * (m.voice ? 10u : 1u);
}

void PackSystem(const DslMember& m) {
  uint8_t* b = m.systemBlock;
  const DslSystemValueSet& v = *m.system;
  // Adding 5 rounds to the nearest ten: 14404 gives 1440 and 14405 gives 1441. The result is then
  // cut to 16 bits, so the rate must fit the word.
  const uint32_t rate = m.voice ? (v.bitrate + 5) / 10 : v.bitrate;
  WriteU16BE(b + kBitrateAt, static_cast<uint16_t>(rate));
  WriteWhole(b + kFreqMinAt, v.freqMin);
  WriteWhole(b + kFreqMaxAt, v.freqMax);
  WriteCenti(b + kSystemLevelAt, v.systemLevel);
  WriteCenti(b + kCodingGainAt, v.codingGain);
  WriteCenti(b + kNoiseMarginAt, v.noiseMargin);
  WriteU16BE(b + kImpedanceCodeAt, m.impedanceCode);
  WriteU16BE(b + kFilterCodeAt, kSystemFilterCode);
}

void UnpackCable(const DslMember& m) {
  uint8_t* b = m.cableBlock;
  DslCableValueSet& v = *m.cable;
  for (size_t r = 0; r < kDslRows; ++r) {
    CableLimitRow& row = v.rows[r];
    row.freq = ReadU16BE(Cell(b, kFreqColumn, r));
    row.lossMax = Centi(Cell(b, kLossColumn, r));
    row.returnLoss = Centi(Cell(b, kReturnLossColumn, r));
    row.balance = Centi(Cell(b, kBalanceColumn, r));
    row.impMin = ReadS16BE(Cell(b, kImpMinColumn, r));
    row.impMax = ReadS16BE(Cell(b, kImpMaxColumn, r));
    // Without crosstalk the next and fext values of the rows keep what they held before.
    if (m.crosstalk) {
      row.next = Centi(Cell(b, kNextColumn, r));
      row.fext = Centi(Cell(b, kFextColumn, r));
    }
  }
  // The block holds a thousand times the loop resistance and a million times the insulation value;
  // PackCable multiplies by the same factors.
  v.loopResMax = static_cast<float>(ReadF32BE(b + kLoopResAt) * 0.001);
  v.insulationMin = static_cast<float>(ReadF32BE(b + kInsulationAt) * 0.000001);
}

void PackCable(const DslMember& m) {
  uint8_t* b = m.cableBlock;
  const DslCableValueSet& v = *m.cable;
  for (size_t r = 0; r < kDslRows; ++r) {
    const CableLimitRow& row = v.rows[r];
    WriteWhole(Cell(b, kFreqColumn, r), row.freq);
    WriteCenti(Cell(b, kLossColumn, r), row.lossMax);
    WriteCenti(Cell(b, kReturnLossColumn, r), row.returnLoss);
    WriteCenti(Cell(b, kBalanceColumn, r), row.balance);
    WriteWhole(Cell(b, kImpMinColumn, r), row.impMin);
    WriteWhole(Cell(b, kImpMaxColumn, r), row.impMax);
    if (m.crosstalk) {
      WriteCenti(Cell(b, kNextColumn, r), row.next);
      WriteCenti(Cell(b, kFextColumn, r), row.fext);
    }
  }
  WriteF32BE(b + kLoopResAt, static_cast<float>(static_cast<double>(v.loopResMax) * 1000.0));
  WriteF32BE(b + kInsulationAt, static_cast<float>(static_cast<double>(v.insulationMin) * 1000000.0));
  // Has to follow the row loop, because it inspects the cells just written. The frequency column
  // is left out: an empty row has frequency 0 there.
  for (size_t column : {kLossColumn, kImpMinColumn, kImpMaxColumn, kBalanceColumn, kReturnLossColumn}) {
    MarkColumnEnd(b, column);
  }
  if (m.crosstalk) {
    MarkColumnEnd(b, kFextColumn);
    MarkColumnEnd(b, kNextColumn);
  }
}

// Orders the rows through the family's compare function, with empty rows at the end. Frequencies
// 40, 0, 40, 10 first become 40, 0, 0, 10, then 40, 19000, 20000, 10, and end as 10, 40, 0, 0.
void SortRows(const DslMember& m) {
  CableLimitRow* rows = m.cable->rows;
  for (size_t i = 0; i < kDslRows; ++i) {
    for (size_t j = i + 1; j < kDslRows; ++j) {
      // The first row of a frequency keeps it. A later duplicate loses only its frequency; its
      // other values stay in the row and move with it.
      if (rows[j].freq == rows[i].freq) rows[j].freq = 0.0f;
    }
  }
  bool marked = false;
  for (size_t i = 0; i < kDslRows; ++i) {
    if (rows[i].freq != 0.0f) continue;
    rows[i].freq = marked ? kLaterEmptyMark : kFirstEmptyMark;
    marked = true;
  }
  // qsort does not keep the order of equal elements, so the rows with the later mark may change
  // places among themselves.
  std::qsort(rows, kDslRows, sizeof *rows, m.compare);
  for (size_t i = 0; i < kDslRows; ++i) {
    if (rows[i].freq == kFirstEmptyMark || rows[i].freq == kLaterEmptyMark) rows[i].freq = 0.0f;
  }
}

// The field number is an offset from the member's first entry in ParamLimits, so the enum order
// must match the table. The unsigned result suits only limits that are not negative;
// SignedSystemLimit serves the others.
uint32_t SystemLimitMin(const DslMember& m, DslSystemField field) {
  return static_cast<uint32_t>(ParamLimits[m.systemLimits + field].min);
}
uint32_t SystemLimitMax(const DslMember& m, DslSystemField field) {
  return static_cast<uint32_t>(ParamLimits[m.systemLimits + field].max);
}
int32_t SignedSystemLimit(const DslMember& m, DslSystemField field, bool max) {
  const ParamLimit& limit = ParamLimits[m.systemLimits + field];
  return static_cast<int32_t>(max ? limit.max : limit.min);
}
// Scaled by the same factor as in UnpackCable, so the limit compares directly with loopResMax. The
// insulation limit is the next table entry.
float LoopResLimit(const DslMember& m, bool max) {
  const ParamLimit& limit = ParamLimits[m.resistanceLimits];
  return static_cast<float>((max ? limit.max : limit.min) * 0.001);
}
float InsulationLimit(const DslMember& m, bool max) {
  const ParamLimit& limit = ParamLimits[m.resistanceLimits + 1];
  return static_cast<float>((max ? limit.max : limit.min) * 0.000001);
}

// Both impedance fields share one maximum. The enum's count value is no field and gives 0.
int16_t CableFieldMax(const DslMember& m, DslCableField field) {
  const CableRowLimits& l = *m.rowLimits;
  switch (field) {
    case kLossField: return l.lossMax;
    case kImpMinField:
    case kImpMaxField: return static_cast<int16_t>(l.impedanceMax);
    case kBalanceField: return l.balanceMax;
    case kReturnLossField: return l.returnLossMax;
    case kNextField: return l.nextMax;
    case kFextField: return l.fextMax;
    case kDslCableFields: break;
  }
  return 0;
}

void CapabilityValuesOfMember(const DslMember& m, CapabilityValues* values) {
  values->bounds[0] = m.system->freqMin;
  values->bounds[1] = m.system->freqMax;
  values->boundCount = 2;
  // The loop runs over the length of the target array, which must not exceed kDslRows.
  for (size_t r = 0; r < std::size(values->rows); ++r) values->rows[r] = m.cable->rows[r].freq;
}

// Resets the value sets only. The blocks keep their content, so packing before the next unpack
// would write the default values over it.
void InitDslFamilies() {
  for (DslSystemValueSet* v : {&Dsl1SystemValues, &Dsl2SystemValues, &VoiceSystemValues}) *v = DslSystemValueSet{};
  for (DslCableValueSet* v : {&Dsl1CableValues, &Dsl2CableValues, &VoiceCableValues}) *v = DslCableValueSet{};
}

}  // namespace pareditor
