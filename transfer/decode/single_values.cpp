/*
 * Turns single words of a test record into floats, seconds and millivolts. ConvertSingleValue
 * picks the scaling by test code, LevelToMillivolt divides by what LevelFactor returns, and
 * SpectrumRbwIndex picks the row of RbwTable for a slot. No function keeps state between calls.
 * ConvertSingleValue, ThousandthUnsigned and LevelToMillivolt report a missing value as -20000.
 */
#include "transfer/decode/single_values.h"

#include <cmath>
#include <iterator>

#include "common/byte_order.h"
#include "transfer/decode/raw_values.h"
#include "transfer/record/result_record.h"

namespace transfer {
namespace {

const common::MultiLangText kHz{"Hz"};
const common::MultiLangText kKhz{"kHz"};

constexpr float kAbsent = -20000.0f;

bool IsNoValueWord(const uint8_t* word) { return common::ReadS16BE(word) == NoValue; }

}  // namespace

// CorrectionDb is -10 log10 of the bandwidth in Hz, rounded to whole dB: 2.5 kHz gives -33.98,
// stored as -34. SpectrumRbwIndex computes row numbers, so the row order must stay.
const RbwEntry RbwTable[kRbwEntries] = {
    {" ", nullptr, 0},      {"50", &kHz, -17},     {"100", &kHz, -20},   {"500", &kHz, -27},
    {"1", &kKhz, -30},      {"1.250", &kKhz, -31}, {"2.500", &kKhz, -34}, {"5", &kKhz, -37},
    {"10", &kKhz, -40},     {"10", &kHz, -10},     {"20", &kHz, -13},
};

float ConvertSingleValue(uint8_t code, const uint8_t* word) {
  // The marker is tested before scaling; once scaled it would pass for a measured value.
  if (IsNoValueWord(word)) return kAbsent;
  switch (code) {
    case 12: case 13: case 14: case 15: case 16: case 17:
      return static_cast<float>(ReadLossHundredths(word));
    case 18: case 19: case 25:
      return static_cast<float>(ReadTenths(word));
    case 21:
      return static_cast<float>(ReadUnsignedValue(word));
    case 22: case 23:
      // Crosstalk is stored as the level that came through.
      return static_cast<float>(0.0 - ReadHundredths(word));  // never -0
    default:
      return static_cast<float>(ReadHundredths(word));
  }
}

uint16_t MeasureTimeSeconds(const uint8_t* word) {
  static const uint16_t kSeconds[] = {1, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
  const uint16_t code = common::ReadU16BE(word);
  return code < std::size(kSeconds) ? kSeconds[code] : 0;
}

float ThousandthSigned(const uint8_t* word) { return static_cast<float>(common::ReadS16BE(word) * 0.001); }

float ThousandthUnsigned(const uint8_t* word) {
  if (IsNoValueWord(word)) return kAbsent;
  return static_cast<float>(common::ReadU16BE(word) * 0.001);
}

float LevelFactor(uint16_t userImpedance, uint16_t impedanceCode) {
  switch (impedanceCode) {
    // The constants of codes 0 to 3 belong to 100, 120, 135 and 150 ohms.
    case 0: return 2.449489f;
    case 1: return 2.236067f;
    case 2: return 2.108185f;
    case 3: return 2.0f;
    case 4: case 6: return 1.0f;
    case 5: return userImpedance ? static_cast<float>(std::sqrt(600.0 / userImpedance)) : 0.0f;
    default: return 0.0f;
  }
}

float LevelToMillivolt(uint16_t userImpedance, uint16_t impedanceCode, float levelDbm) {
  const float factor = LevelFactor(userImpedance, impedanceCode);
  if (factor == 0.0f) return kAbsent;
  // 0 dBm at 150 ohms gives 775 / 2 = 387.5 mV.
  return static_cast<float>(775.0 * std::pow(10.0, 0.05 * levelDbm) / factor);
}

// Span code 4 gives row 10 for resolution code 0 and row 9 for codes 1 and 2; span code 5 would
// give 12 or 11 and falls back to row 0.
int SpectrumRbwIndex(const SingleResultSlot& slot) {
  int index = 0;
  if (slot.ResolutionCode == 0) {
    index = 2 * slot.SpanCode + 2;
  } else if (slot.ResolutionCode <= 2) {
    index = 2 * slot.SpanCode + 1;
  }
  return index < kRbwEntries ? index : 0;
}

}  // namespace transfer
