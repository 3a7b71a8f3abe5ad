/*
 * Writes the type 9 record field by field at the shared offsets instead of starting from the
 * one-pair base line, so the limit columns and system fields keep the zeros of the caller's
 * buffer.
 */
#include "testing/record_builder/free_record.h"

#include <initializer_list>

namespace testing_records::free_test {

RecordBuilder BaseLine(uint8_t* bytes, size_t size) {
  using namespace dsl1;
  RecordBuilder b(bytes, size);
  b.Byte(0, 0).Byte(1, 9).Byte(kLines, 2);
  b.Word(kFreqMin, 20).Word(kFreqMax, 200).Word(kLineImpedanceCode, 0).Word(kRangeWord, 1000);
  for (int line = 0; line < 2; ++line) {
    b.Words(LossAt(line, 0), 55, 1000);
    for (size_t c : {kNoiseMaster, kNoiseSlave}) b.Words(CurveAt(c, line, 0), 55, -10000);
    for (size_t c : {kReturnLossMaster, kReturnLossSlave}) b.Words(CurveAt(c, line, 0), 55, 2000);
    for (size_t c : {kImpedanceMaster, kImpedanceSlave}) b.Words(CurveAt(c, line, 0), 55, 1000);
    for (size_t c : {kBalanceMaster, kBalanceSlave}) b.Words(CurveAt(c, line, 0), 55, 5000);
  }
  // Outside the line loop because each crosstalk curve is stored once for the pair of lines.
  for (size_t c : {dsl2::kFextMaster, dsl2::kFextSlave, dsl2::kNextMaster, dsl2::kNextSlave}) b.Words(c, 55, 6000);
  return b;
}

}  // namespace testing_records::free_test
