// Arbitrary bytes as a result file, as a raw record and as a single-test
// body, through the decoders of every family.
#include <cstddef>
#include <cstdint>

#include "transfer/decode/tests/result_input_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  result_input_fuzz::RunResultInput(data, size);
  return 0;
}
