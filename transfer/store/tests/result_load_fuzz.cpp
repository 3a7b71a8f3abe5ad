// Arbitrary bytes as a result file loaded by its path (see
// result_load_input.h).
#include <cstddef>
#include <cstdint>

#include "transfer/store/tests/result_load_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!result_load_fuzz::RunLoadInput(data, size).kept) __builtin_trap();
  return 0;
}
