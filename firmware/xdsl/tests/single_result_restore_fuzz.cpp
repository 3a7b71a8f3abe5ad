// Arbitrary single-test bodies restored, saved again and shown in their
// stored views.
#include <cstddef>
#include <cstdint>

#include "firmware/xdsl/tests/single_result_restore_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  single_restore_fuzz::RunRestoreInput(data, size);
  return 0;
}
