/*
 * Moves the ADSL system values between the big-endian words of AdslSystemBlock and the shared
 * AdslSystemValues, and gives the pages the kind, limits and hint of each field. UnpackAdslSystem
 * decodes the block for display; after an edit the page fills the same values and PackAdslSystem
 * writes them back. The line standard has no edit, so it survives a save only because an earlier
 * unpack left it in the values. The cable table is handled by the shared DSL code through
 * kAdslMember.
 */
#include "pareditor/pages/adsl_family.h"

#include <iterator>

#include "common/byte_order.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

AdslSystemValueSet AdslSystemValues;
DslCableValueSet AdslCableValues;

// Its system values are AdslSystemValues; the shared code touches only the
// cable table, its hints (CableLimitHintTexts 0 to 5) and the resistance
// limits (ParamLimits 57 and 58).
const DslMember kAdslMember{2,     nullptr, AdslCableBlock, nullptr, &AdslCableValues, 0, false, false, 0, 57, 0, 0,
                            &kAdslRowLimits, CompareAdslFreq};

namespace {

using common::ReadS16BE;
using common::ReadU16BE;
using common::WriteU16BE;

// Field i of the block stands at offset 8 + 2i.
constexpr size_t kFirstValueAt = 8;
// The fourteen value words end at byte 35, so these codes follow them directly; the line standard
// is a single byte, not a word.
constexpr size_t kImpedanceCodeAt = 36;
constexpr size_t kFilterCodeAt = 38;
constexpr size_t kLineStandardAt = 42;
constexpr uint16_t kSystemFilterCode = 100;
constexpr uint16_t kImpedance100Ohm = 0;  // the line impedance code of 100 Ohm

// The ParamLimits entry of each field: the tone limits stand min down, max
// down, min up, max up there; both directions share the pairs of noise
// margin, bit load and coding gain.
constexpr size_t kLimitOf[kAdslFields] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 8, 9, 9, 10, 10};
// The LimitHintTexts entry of each field: both upstream tones show the
// range of tones minimum up.
constexpr size_t kHintOf[kAdslFields] = {0, 1, 2, 1, 4, 5, 6, 7, 8, 8, 9, 9, 10, 10};

// The enum order is the block layout: kBitrateDown is field 6 and so lies at 8 + 12 = 20.
// Reordering AdslField would move the values in the block.
uint8_t* FieldAt(AdslField field) { return AdslSystemBlock + kFirstValueAt + 2 * field; }
// Signed, since levels can be negative: the word F1BE hex is -3650 and gives -36.5. ShowAdslSystem
// compares the result with kNoValueDb for exact equality, so a change to this arithmetic can break
// its test for an empty block.
float Centi(AdslField field) { return static_cast<float>(ReadS16BE(FieldAt(field)) * 0.01); }
void WriteCenti(AdslField field, float value) {
  WriteU16BE(FieldAt(field), CentiWord(value));
}
void WriteWhole(AdslField field, float value) { WriteU16BE(FieldAt(field), TruncatedLowWord(value)); }

}  // namespace

// The first test relies on the four tones standing first in AdslField. Tone levels, noise margins
// and coding gains fall to the default.
AdslFieldKind KindOfAdslField(AdslField field) {
  if (field < kAdslToneFields) return AdslFieldKind::kTone;
  switch (field) {
    case kBitrateDown:
    case kBitrateUp:
    case kBitloadDown:
    case kBitloadUp: return AdslFieldKind::kWhole;
    default: return AdslFieldKind::kCenti;
  }
}

// For a kCenti field the limit is in hundredths, as in the block: an entry of 50 means 0.5 as
// typed.
int32_t AdslLimitMin(AdslField field) { return static_cast<int32_t>(ParamLimits[kLimitOf[field]].min); }
int32_t AdslLimitMax(AdslField field) { return static_cast<int32_t>(ParamLimits[kLimitOf[field]].max); }
size_t AdslHintOf(AdslField field) { return kHintOf[field]; }

// Both ends belong to the range: 148 and 155 hide the line, 147 and 156 do not.
bool HidesToneLevel(uint8_t lineStandardCode) { return lineStandardCode >= 148 && lineStandardCode <= 155; }

// Nothing is checked against the limits here. Tones are read unsigned into floats, which hold
// every 16-bit number exactly.
void UnpackAdslSystem() {
  AdslSystemValueSet& v = AdslSystemValues;
  v.tonesMinDown = ReadU16BE(FieldAt(kTonesMinDown));
  v.tonesMinUp = ReadU16BE(FieldAt(kTonesMinUp));
  v.tonesMaxDown = ReadU16BE(FieldAt(kTonesMaxDown));
  v.tonesMaxUp = ReadU16BE(FieldAt(kTonesMaxUp));
  v.toneLevelDown = Centi(kToneLevelDown);
  v.toneLevelUp = Centi(kToneLevelUp);
  v.bitrateDown = ReadU16BE(FieldAt(kBitrateDown));
  v.bitrateUp = ReadU16BE(FieldAt(kBitrateUp));
  v.noiseMarginDown = Centi(kNoiseMarginDown);
  v.noiseMarginUp = Centi(kNoiseMarginUp);
  v.bitloadDown = ReadU16BE(FieldAt(kBitloadDown));
  v.bitloadUp = ReadU16BE(FieldAt(kBitloadUp));
  v.codingGainDown = Centi(kCodingGainDown);
  v.codingGainUp = Centi(kCodingGainUp);
  v.LineStandardCode = AdslSystemBlock[kLineStandardAt];
}

// Bytes 0 to 7, 40, 41 and 43 are not written, so the block must already hold its template or
// loaded set.
void PackAdslSystem() {
  const AdslSystemValueSet& v = AdslSystemValues;
  WriteWhole(kTonesMinDown, v.tonesMinDown);
  WriteWhole(kTonesMinUp, v.tonesMinUp);
  WriteWhole(kTonesMaxDown, v.tonesMaxDown);
  WriteWhole(kTonesMaxUp, v.tonesMaxUp);
  WriteCenti(kToneLevelDown, v.toneLevelDown);
  WriteCenti(kToneLevelUp, v.toneLevelUp);
  WriteU16BE(FieldAt(kBitrateDown), v.bitrateDown);
  WriteU16BE(FieldAt(kBitrateUp), v.bitrateUp);
  WriteCenti(kNoiseMarginDown, v.noiseMarginDown);
  WriteCenti(kNoiseMarginUp, v.noiseMarginUp);
  WriteU16BE(FieldAt(kBitloadDown), v.bitloadDown);
  WriteU16BE(FieldAt(kBitloadUp), v.bitloadUp);
  WriteCenti(kCodingGainDown, v.codingGainDown);
  WriteCenti(kCodingGainUp, v.codingGainUp);
  // Both codes are written as constants whatever the block held before; neither is part of the
  // unpacked values.
  WriteU16BE(AdslSystemBlock + kImpedanceCodeAt, kImpedance100Ohm);
  WriteU16BE(AdslSystemBlock + kFilterCodeAt, kSystemFilterCode);
  AdslSystemBlock[kLineStandardAt] = v.LineStandardCode;
}

void UnpackAdslCable() { UnpackCable(kAdslMember); }
void PackAdslCable() { PackCable(kAdslMember); }
void SortAdslRows() { SortRows(kAdslMember); }

// Copies the decoded values, not the block, so the caller gets the state of the last unpack or
// read. The bounds go in AdslField order: both minimums, then both maximums.
void AdslCapabilityValues(CapabilityValues* values) {
  const AdslSystemValueSet& v = AdslSystemValues;
  values->bounds[0] = v.tonesMinDown;
  values->bounds[1] = v.tonesMinUp;
  values->bounds[2] = v.tonesMaxDown;
  values->bounds[3] = v.tonesMaxUp;
  values->boundCount = 4;
  for (size_t r = 0; r < std::size(values->rows); ++r) values->rows[r] = AdslCableValues.rows[r].freq;
}

// Zeroes the decoded values only; the blocks keep their bytes until something packs.
void InitAdslFamily() {
  AdslSystemValues = AdslSystemValueSet{};
  AdslCableValues = DslCableValueSet{};
}

}  // namespace pareditor
