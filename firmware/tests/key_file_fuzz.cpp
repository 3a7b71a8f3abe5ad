// Arbitrary bytes as display mode's key-sequence file (see key_file_input.h).
#include <cstddef>
#include <cstdint>

#include "firmware/tests/key_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!key_file_fuzz::RunKeyFileInput(data, size).kept) __builtin_trap();
  return 0;
}
