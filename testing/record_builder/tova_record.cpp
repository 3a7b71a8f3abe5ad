/*
 * Fills a record with rising curves and fixed model values for the type the caller passes.
 */
#include "testing/record_builder/tova_record.h"

namespace testing_records::tova {

RecordBuilder BaseLine(uint8_t* bytes, size_t size, uint8_t type) {
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, type);
  b.SignedWord(kBodyWord, 2).Word(kToneCount, 400).Word(kImpedanceCode, 3);
  for (int n = 1; n <= 512; ++n) {
    // Index n counts from 1, so n = 3 lies 4 bytes in and holds 15 in both curves; the largest
    // value, 2560, fits a signed word.
    const size_t at = 2 * static_cast<size_t>(n - 1);
    b.SignedWord(kMeasured + at, static_cast<int16_t>(5 * n)).SignedWord(kCalculated + at, static_cast<int16_t>(5 * n));
  }
  b.Words(kNoise, 512, -9000);
  b.Word(kReceivingEnd, 1).Float(kModelA, 1.0f).Float(kModelB, 2.0f).Float(kModelC, 0.5f);
  b.Word(kLimitTone, 300).Float(kTovaValue, 35.5f).Word(kGauge, 40);
  return b;
}

}  // namespace testing_records::tova
