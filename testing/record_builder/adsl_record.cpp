/*
 * Fills a type 2 record for two lines, and can then give one line's grid blocks a value.
 */
#include "testing/record_builder/adsl_record.h"

#include <initializer_list>

namespace testing_records::adsl {

RecordBuilder BaseLine(uint8_t* bytes, size_t size) {
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, 2).Byte(kLines, 2);
  b.Word(kDsFirst, 32).Word(kDsLast, 255).Word(kUsFirst, 6).Word(kUsLast, 31);
  b.SignedWord(kDsLevel, -365).SignedWord(kUsLevel, -165).Word(kDsRate, 384).Word(kUsRate, 384);
  b.SignedWord(kDsMargin, 600).SignedWord(kUsMargin, 600).Word(kDsMaxBits, 4).Word(kUsMaxBits, 4);
  b.SignedWord(kDsGain, 0).SignedWord(kUsGain, 0);
  for (size_t column : {kLossMax, kReturnLossMin, kImpMin, kImpMax, kBalanceMin}) b.Words(column, 12, kNoValue);
  for (size_t line = 0; line < 2; ++line) {
    b.Words(kLoss + kToneStride * line, 250, 0);
    b.Words(kNoiseRemote + kToneStride * line, 250, -14000);
    b.Words(kNoiseCentral + kToneStride * line, 250, -14000);
    for (size_t block : kGridBlocks) b.SignedWord(block + kGridStride * line, kNoValue);
  }
  return b;
}

// line is 0 or 1; 2 would reach the next quantity's blocks, as 3898 + 344 is 4242.
void GridValues(RecordBuilder& b, int line, int16_t value) {
  for (size_t block : kGridBlocks) b.Words(block + kGridStride * static_cast<size_t>(line), 43, value);
}

}  // namespace testing_records::adsl
