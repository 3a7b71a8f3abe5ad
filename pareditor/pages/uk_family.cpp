/*
 * Decodes the UK system and cable blocks into UkSystemValues and UkCableValues and encodes them
 * back. The functions share these globals, so an unpack drops value changes that were not packed.
 * Most words are big-endian numbers with a fixed scale, while the impedance and filter words go
 * through code conversions. The cable block is stored column by column and gathered into rows
 * here. SortUkRows touches only the decoded rows, so PackUkCable must follow before the block
 * shows the new order.
 */
#include "pareditor/pages/uk_family.h"

#include <cstdlib>
#include <cstring>

#include "common/byte_order.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

UkSystemValueSet UkSystemValues;
UkCableValueSet UkCableValues;

namespace {

using common::ReadS16BE;
using common::ReadU16BE;
using common::WriteU16BE;

constexpr size_t kWord12At = 12;
constexpr size_t kWord14At = 14;
constexpr size_t kImpedanceCodeAt = 16;
constexpr size_t kFilterCodeAt = 18;
constexpr size_t kRWireMaxAt = 20;
constexpr size_t kRLoadingCoilAt = 22;
constexpr size_t kWord24At = 24;
constexpr size_t kGroundTemperatureAt = 26;
constexpr size_t kCoilsAt = 28;
constexpr size_t kCableLengthAt = 30;

constexpr size_t kNoiseLevelAt = 7;
constexpr size_t kFreqColumn = 9;
// A column is 25 words, so each starts 50 bytes after the one before, and the last ends at byte
// 308. The offsets are odd, so the words must be reached through byte pointers.
constexpr size_t kLossColumn = 59;
constexpr size_t kImpMinColumn = 109;
constexpr size_t kImpMaxColumn = 159;
constexpr size_t kReturnLossColumn = 209;
constexpr size_t kBalanceColumn = 259;

// Above every frequency a 16-bit word holds: the first row without a
// frequency sorts before the others without one.
constexpr float kFirstEmptyMark = 20000.0f;
constexpr float kLaterEmptyMark = 21000.0f;

// The third loss cell, row 2, lies at 59 + 4 = byte 63.
uint8_t* Cell(size_t column, size_t row) { return UkCableBlock + column + 2 * row; }
float Centi(const uint8_t* p) { return static_cast<float>(ReadS16BE(p) * 0.01); }
// Truncated as computed, in double precision.
void WriteScaled(uint8_t* p, float value, double scale) {
  WriteU16BE(p, TruncatedLowWord(static_cast<double>(value) * scale));
}
// Rounded to single precision first, then truncated.
void WriteSingle(uint8_t* p, float value) { WriteU16BE(p, TruncatedLowWord(value)); }

// The two code conversions take the record's bytes as they lie in memory.
uint16_t RecordWord(const uint8_t* p) {
  // On a little-endian machine the stored bytes 00 04 come out as 0x0400, not 4. PutRecordWord has
  // to stay the exact counterpart, or the code would go back with its bytes swapped.
  uint16_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}
void PutRecordWord(uint8_t* p, uint16_t word) { std::memcpy(p, &word, sizeof word); }

bool KnownImpedanceCode(uint16_t code) { return code <= 4; }
bool KnownFilterCode(uint16_t code) { return code <= 9 || code == 100; }

}  // namespace

void UnpackUkSystem() {
  const uint8_t* b = UkSystemBlock;
  UkSystemValueSet& v = UkSystemValues;
  v.Word12 = static_cast<float>(ReadU16BE(b + kWord12At) * 0.1);
  v.Word14 = static_cast<float>(ReadU16BE(b + kWord14At) * 0.1);
  v.LineImpedance = static_cast<uint16_t>(ImpedanceFromCode(RecordWord(b + kImpedanceCodeAt)));
  v.FilterIndex = FilterFromCode(RecordWord(b + kFilterCodeAt));
  // Integer division drops the tenths: raw 905 gives 90, which packs back as 900.
  v.RWireMax = static_cast<uint16_t>(ReadU16BE(b + kRWireMaxAt) / 10);
  v.RLoadingCoil = static_cast<float>(ReadS16BE(b + kRLoadingCoilAt) * 0.1);
  v.Word24 = Centi(b + kWord24At);
  v.GroundTemperature = static_cast<float>(ReadU16BE(b + kGroundTemperatureAt) * 0.1);
  v.Coils = ReadU16BE(b + kCoilsAt);
  v.CableLength = static_cast<float>(ReadU16BE(b + kCableLengthAt) * 10.0);
}

void PackUkSystem() {
  uint8_t* b = UkSystemBlock;
  const UkSystemValueSet& v = UkSystemValues;
  WriteSingle(b + kWord12At, v.Word12 * 10.0f);
  WriteSingle(b + kWord14At, v.Word14 * 10.0f);
  // The test reads the code still in the block, not the edited value, so the block must hold a
  // known code before a new impedance can be written. It reads big-endian, unlike the conversion,
  // because the known codes are plain numbers.
  if (KnownImpedanceCode(ReadU16BE(b + kImpedanceCodeAt))) {
    PutRecordWord(b + kImpedanceCodeAt, ImpedanceToCode(static_cast<int16_t>(v.LineImpedance)));
  }
  if (KnownFilterCode(ReadU16BE(b + kFilterCodeAt))) PutRecordWord(b + kFilterCodeAt, FilterToCode(v.FilterIndex));
  // Values up to 6553 fit the word after scaling; the cast keeps only the low 16 bits.
  WriteU16BE(b + kRWireMaxAt, static_cast<uint16_t>(v.RWireMax * 10u));
  // The product is rounded to single precision before truncation: 0.7 as a float lies just below
  // 0.7, yet gives 7 here, where a double product would truncate to 6.
  WriteSingle(b + kRLoadingCoilAt, v.RLoadingCoil * 10.0f);
  WriteU16BE(b + kWord24At, CentiWord(v.Word24));
  WriteScaled(b + kGroundTemperatureAt, v.GroundTemperature, 10.0);
  WriteU16BE(b + kCoilsAt, v.Coils);
  // The word counts tens of metres, so 3000 m is stored as 300.
  WriteScaled(b + kCableLengthAt, v.CableLength, 0.1);
}

void UnpackUkCable() {
  UkCableValueSet& v = UkCableValues;
  for (size_t r = 0; r < kUkRows; ++r) {
    CableLimitRow& row = v.rows[r];
    // Frequencies and impedances are whole signed words without a scale; the dB columns are signed
    // hundredths, so raw 450 is 4.5.
    row.freq = ReadS16BE(Cell(kFreqColumn, r));
    row.lossMax = Centi(Cell(kLossColumn, r));
    row.impMin = ReadS16BE(Cell(kImpMinColumn, r));
    row.impMax = ReadS16BE(Cell(kImpMaxColumn, r));
    row.returnLoss = Centi(Cell(kReturnLossColumn, r));
    row.balance = Centi(Cell(kBalanceColumn, r));
  }
  v.noiseLevel = Centi(UkCableBlock + kNoiseLevelAt);
}

void PackUkCable() {
  const UkCableValueSet& v = UkCableValues;
  for (size_t r = 0; r < kUkRows; ++r) {
    const CableLimitRow& row = v.rows[r];
    WriteSingle(Cell(kFreqColumn, r), row.freq);
    WriteU16BE(Cell(kLossColumn, r), CentiWord(row.lossMax));
    WriteSingle(Cell(kImpMinColumn, r), row.impMin);
    WriteSingle(Cell(kImpMaxColumn, r), row.impMax);
    WriteU16BE(Cell(kReturnLossColumn, r), CentiWord(row.returnLoss));
    WriteU16BE(Cell(kBalanceColumn, r), CentiWord(row.balance));
  }
  WriteU16BE(UkCableBlock + kNoiseLevelAt, CentiWord(v.noiseLevel));
}

void SortUkRows() {
  CableLimitRow* rows = UkCableValues.rows;
  // The first row with a frequency keeps it; a later equal one loses only the frequency, not its
  // limits. 100, 200, 100 becomes 100, 200, none.
  for (size_t i = 0; i < kUkRows; ++i) {
    for (size_t j = i + 1; j < kUkRows; ++j) {
      if (rows[j].freq == rows[i].freq) rows[j].freq = kUkNoFreq;
    }
  }
  bool first = true;
  for (size_t r = 0; r < kUkRows; ++r) {
    if (rows[r].freq != kUkNoFreq) continue;
    // The empty value is -21000 and would sort to the front, so marks stand in for it during the
    // sort. Two different marks are needed because qsort does not keep the order of equal
    // elements: the lower one holds the first empty row ahead of the others.
    rows[r].freq = first ? kFirstEmptyMark : kLaterEmptyMark;
    first = false;
  }
  std::qsort(rows, kUkRows, sizeof *rows, CompareUkFreq);
  for (size_t r = 0; r < kUkRows; ++r) {
    // The marks must be gone before the rows are shown or packed, or they would pass for real
    // frequencies.
    if (rows[r].freq == kFirstEmptyMark || rows[r].freq == kLaterEmptyMark) rows[r].freq = kUkNoFreq;
  }
}

// This sets the values to 0, which is not the empty mark of a frequency or a dB cell, and leaves
// the blocks alone.
void InitUkFamily() {
  UkSystemValues = UkSystemValueSet{};
  UkCableValues = UkCableValueSet{};
}

}  // namespace pareditor
