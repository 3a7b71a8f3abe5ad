// Arbitrary bytes as the Tova codes file of the program directory (see
// tova_codes_file_input.h).
#include <cstddef>
#include <cstdint>

#include "transfer/shell/tests/tova_codes_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!tova_codes_file_fuzz::RunCodesFileInput(data, size).kept) __builtin_trap();
  return 0;
}
