// Arbitrary result directories through the power-on check, and arbitrary
// single-test bodies shown from the STORED RESULTS menu (see
// stored_results_input.h).
#include <cstddef>
#include <cstdint>

#include "firmware/core/tests/stored_results_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!stored_results_fuzz::RunStoredResultsInput(data, size).kept) __builtin_trap();
  return 0;
}
