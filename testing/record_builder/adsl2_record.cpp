/*
 * Fills a caller's record with the type 11 base line and returns the builder, so that a test can
 * overwrite single fields afterwards.
 */
#include "testing/record_builder/adsl2_record.h"

#include <initializer_list>

namespace testing_records::adsl2 {

RecordBuilder BaseLine(uint8_t* bytes, size_t size) {
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, 11);
  b.Word(kDsFirst, 33).Word(kDsLast, 57).Word(kUsFirst, 7).Word(kUsLast, 31);
  b.SignedWord(kDsLevel, -365).SignedWord(kUsLevel, -165).Word(kDsRate, 384).Word(kUsRate, 384);
  b.SignedWord(kDsMargin, 600).SignedWord(kUsMargin, 600).Word(kDsMaxBits, 4).Word(kUsMaxBits, 4);
  b.SignedWord(kDsGain, 0).SignedWord(kUsGain, 0).Byte(kSystemCode, 152).Byte(kTova, 0).Byte(kLineCode, 0);
  for (size_t column : {kLossMax, kReturnLossMin, kImpMin, kImpMax, kBalanceMin}) b.Words(column, 12, kNoValue);
  // 512 words take 1024 bytes, so the curves adjoin: 898, 1922, 2946, ending at 3970 where the
  // first grid block starts.
  b.Words(kLoss, 512, 0).Words(kNoiseRemote, 512, -14000).Words(kNoiseCentral, 512, -14000);
  // Only each block's first word is set.
  for (size_t block : kGridBlocks) b.SignedWord(block, kNoValue);
  return b;
}

}  // namespace testing_records::adsl2
