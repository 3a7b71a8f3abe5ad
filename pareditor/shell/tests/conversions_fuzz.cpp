// Edit texts and record words from outside: every conversion and check, and
// the code pages the texts are shown in.
#include <cstddef>
#include <cstdint>

#include "pareditor/shell/tests/conversions_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  conversions_fuzz::RunConversionsInput(data, size);
  return 0;
}
