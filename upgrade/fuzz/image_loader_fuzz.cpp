// Arbitrary bytes as the content of "vkt2.bin" through the loader and its
// checks.
#include <cstddef>
#include <cstdint>

#include "upgrade/fuzz/image_loader_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  image_fuzz::RunImageInput(data, size);
  return 0;
}
