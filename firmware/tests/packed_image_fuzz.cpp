// Packed images and glyph tables of any content draw inside their own box
// and plane only.
#include <cstddef>
#include <cstdint>

#include "firmware/tests/packed_image_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  packed_image_fuzz::RunPackedImageInput(data, size);
  return 0;
}
