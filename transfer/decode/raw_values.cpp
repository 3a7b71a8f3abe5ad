/*
 * Turns big-endian record words into numbers. Most converters depend on the word alone, but the
 * loss, level and impedance ones also look at CurrentRecord, so they suit only words of that
 * record or a copy of it.
 */
#include "transfer/decode/raw_values.h"

#include "common/byte_order.h"
#include "transfer/record/result_record.h"

namespace transfer {

uint16_t ReadRawWord(const uint8_t* word) { return common::ReadU16BE(word); }

double ReadUnsignedValue(const uint8_t* word) { return common::ReadU16BE(word); }

double ReadSignedValue(const uint8_t* word) { return common::ReadS16BE(word); }

double ReadHundredths(const uint8_t* word) { return common::ReadS16BE(word) * 0.01L; }

double ReadTenths(const uint8_t* word) { return common::ReadS16BE(word) * 0.1L; }

double NormalizeLossValue(double value) {
  if (FamilyOf(CurrentRecord) != ResultFamily::Auto) value = -value;
  // The negated test also replaces the -0.0 left by negating zero. In a current automatic record
  // other than UK, an absent -200.0 becomes 0.0 here, so absence must be tested beforehand.
  if (AutoTypeOf(CurrentRecord) != AutoTestType::Uk && !(value > 0.0)) value = 0.0;
  return value;
}

double ReadLossHundredths(const uint8_t* word) { return NormalizeLossValue(ReadHundredths(word)); }

double ReadLevelHundredths(const uint8_t* word) {
  // Held as int so that negating -32768 cannot overflow.
  int value = common::ReadS16BE(word);
  if (FamilyOf(CurrentRecord) == ResultFamily::OldAuto) value = -value;
  return value * 0.01L;
}

float ReadHundredthsOrNoValue(const uint8_t* word) {
  int16_t value = common::ReadS16BE(word);
  if (value == NoValue) return -20000.0f;
  return static_cast<float>(value * 0.01L);
}

uint16_t LineImpedanceFromCode(const uint8_t* word) {
  switch (common::ReadU16BE(word)) {
    case 0: return 100;
    case 1: return 120;
    case 2: return 135;
    case 3: return 150;
    case 4: return 600;
    case 5: return common::ReadU16BE(&CurrentRecord[rec::kUserImpedance]);
    default: return 0;
  }
}

uint16_t FilterIndexFromCode(const uint8_t* word) {
  uint16_t code = common::ReadU16BE(word);
  if (code <= 9) return code;
  if (code == 100) return 10;
  return 255;
}

bool IsAbsentValue(double value) {
  return value == -200.0 || value == 200.0 || value == -20000.0;
}

}  // namespace transfer
