// Arbitrary system and cable blocks through the ADSL, DSL one pair, DSL two
// pair, voice and UK pages.
#include <cstddef>
#include <cstdint>

#include "pareditor/pages/tests/dsl_pages_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dsl_pages_fuzz::RunDslPagesInput(data, size);
  return 0;
}
