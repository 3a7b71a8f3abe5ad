/*
 * Writes the one-pair or voice base line; the two-pair record builds on it too, passing its own
 * type.
 */
#include "testing/record_builder/dsl1_record.h"

#include <initializer_list>

namespace testing_records::dsl1 {

RecordBuilder BaseLine(uint8_t* bytes, size_t size, uint8_t type) {
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, type).Byte(kLines, 2);
  // Every type but 8 takes the other branch, type 3 included. The same 1000 at kBitRate means
  // 10.00 kbit/s for voice and 1000 kbit/s otherwise.
  if (type == 8) {
    b.SignedWord(kBitRate, 1000).Word(kFreqMin, 300).Word(kFreqMax, 3400).Word(kBandWord, 5);
  } else {
    b.Word(kBitRate, 1000).Word(kFreqMin, 20).Word(kFreqMax, 200).Word(kBandWord, 1000);
  }
  b.SignedWord(kSystemLevel, 1000).SignedWord(kCodingGain, 0).SignedWord(kNoiseMargin, 0);
  b.SignedWord(kAddedNoise, kNoValue).Byte(kMaxBitsPerHz, 0).Byte(kLineCode, 0);
  for (size_t column : {kLossMax, kReturnLossMin, kImpMin, kImpMax, kBalanceMin}) b.Words(column, 12, kNoValue);
  for (int line = 0; line < 2; ++line) {
    b.Words(LossAt(line, 0), 55, 0);
    b.Words(CurveAt(kNoiseMaster, line, 0), 55, -10000).Words(CurveAt(kNoiseSlave, line, 0), 55, -10000);
    for (size_t c : {kReturnLossMaster, kReturnLossSlave}) b.Words(CurveAt(c, line, 0), 55, 2000);
    for (size_t c : {kImpedanceMaster, kImpedanceSlave}) b.Words(CurveAt(c, line, 0), 55, 1000);
    for (size_t c : {kBalanceMaster, kBalanceSlave}) b.Words(CurveAt(c, line, 0), 55, 5000);
  }
  return b;
}

}  // namespace testing_records::dsl1
