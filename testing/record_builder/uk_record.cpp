/*
 * Fills a zeroed UK record and returns its builder, so that a test can go on changing fields from
 * there.
 */
#include "testing/record_builder/uk_record.h"

#include <initializer_list>

namespace testing_records::uk {

RecordBuilder BaseLine(uint8_t* bytes, size_t size) {
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, 12).Byte(kLines, 0);
  b.Word(kSystemCode, kNoiseShownCode).Word(kCheckWord, 1).Word(kLineImpedance, 3).Word(kFilter, 0);
  b.Word(kWireMax, 1000).SignedWord(kCoilResistance, 0).SignedWord(kNoiseMax, -6000).Word(kGroundTemperature, 200);
  b.Word(kCoilCount, 0).Word(kCableLength, 150).SignedWord(kResistanceMax, kNoValue).SignedWord(kNoiseSwitch, kNoValue);
  // The fill comes first, as the three frequencies replace its first words: 1000 stands for 100
  // kHz, and the other 22 rows keep the list end.
  b.Words(kFrequencies, kRows, kListEnd).SignedWord(kFrequencies, 1000).SignedWord(kFrequencies + 2, 2000);
  b.SignedWord(kFrequencies + 4, 3000);
  for (size_t list : {kLossMax, kImpMin, kImpMax, kReturnLossMin, kBalanceMin}) b.Words(list, kRows, kNoValue);
  b.Words(kLoss, kRows, 200).SignedWord(kLoss + kLossStep, kNoValue);
  for (size_t line : {size_t{0}, kLineStep}) {
    for (size_t curve : {kNoiseMaster, kReturnLossMaster, kImpMaster, kBalanceMaster}) {
      // Only the first word of a curve is marked; its other rows stay zero, as the record came.
      b.SignedWord(curve + line, kNoValue);
    }
  }
  for (size_t curve : {kFextMaster, kFextSlave, kNextMaster, kNextSlave}) b.SignedWord(curve, kNoValue);
  for (size_t line : {0, 4}) b.Float(kResistance + line, -1.0f).Float(kResistanceCorrected + line, -1.0f);
  return b;
}

}  // namespace testing_records::uk
