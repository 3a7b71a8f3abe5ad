/*
 * Extends the one-pair record, written as type 3, with crosstalk curves that exist once per end,
 * not per line.
 */
#include "testing/record_builder/dsl2_record.h"

#include <initializer_list>

namespace testing_records::dsl2 {

RecordBuilder BaseLine(uint8_t* bytes, size_t size) {
  RecordBuilder b = dsl1::BaseLine(bytes, size, 3);
  b.Words(kNextMin, 12, dsl1::kNoValue).Words(kFextMin, 12, dsl1::kNoValue);
  for (size_t curve : {kFextMaster, kFextSlave, kNextMaster, kNextSlave}) b.Words(curve, 55, 6000);
  return b;
}

}  // namespace testing_records::dsl2
