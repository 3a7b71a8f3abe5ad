// Packed images and glyph tables of any content draw inside the panel only.
#include <cstddef>
#include <cstdint>

#include "firmware/core/hardware.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace firmware;
  if (size < 4) return 0;
  static bool initialised = false;
  if (!initialised) {
    InitHardwareLayer();
    initialised = true;
  }
  const std::int32_t column = data[0] % 48 - 4;
  const std::int32_t row = data[1];
  DrawPackedBitmap(PackedImage(data + 2, size - 2), column, row, data[2] & 1 ? kPlane1 : kPlane0);

  // The same bytes as a font whose tables are far too short for its codes.
  const std::span<const std::uint8_t> bytes(data, size);
  CurrentFont = FontEntry{bytes, bytes.first(size / 2), bytes, bytes.last(size / 2),
                          static_cast<std::uint8_t>(data[3] % 20), static_cast<std::uint8_t>(data[0] % 4),
                          data[1] & 1 ? DrawGlyphWide : DrawGlyphNarrow};
  TextX = data[2] + data[3];
  TextY = data[1];
  for (std::size_t i = 0; i < size && i < 64; ++i) PutChar(data[i]);
  return 0;
}
