// Arbitrary bytes as remark, comment, auxiliary lines and a list row,
// through the sections' line rules into every file output.
#include <cstddef>
#include <cstdint>

#include "transfer/report/tests/report_lines_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  report_lines_fuzz::RunReportLinesInput(data, size);
  return 0;
}
