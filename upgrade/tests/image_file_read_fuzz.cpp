// Arbitrary bytes as the upgrade image file, read from its path (see
// image_file_read_input.h).
#include <cstddef>
#include <cstdint>

#include "upgrade/tests/image_file_read_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!image_file_read_fuzz::RunImageReadInput(data, size).kept) __builtin_trap();
  return 0;
}
