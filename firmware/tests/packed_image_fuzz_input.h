// The inputs of the packed image fuzz target: byte 0 the column (+4, so
// that a few lie left of the panel), byte 1 the row, byte 2 the plane, the
// rest from byte 2 on a packed image drawn there; then the same bytes as a
// font whose tables are far too short for its codes, its glyphs put at a
// point the input gives.
//
// An image changes only its own box (ceil(width / 8) bytes of 8 pixels
// wide, its rows high) on its own plane; one without runs (its mask 0 and
// its marker not 0) shows its bytes there, bit 7 leftmost, as far as its
// bytes reach. Glyphs draw on the current plane only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/byte_order.h"
#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"

namespace packed_image_fuzz {

using Bitmaps = decltype(firmware::LcdModel::bitmaps);

// Every bitmap before the drawing: a pattern no image or glyph leaves by
// chance.
inline void FillPattern() {
  static const auto pattern = [] {
    Bitmaps bitmaps;
    for (std::size_t b = 0; b < bitmaps.size(); ++b) {
      for (std::size_t i = 0; i < bitmaps[b].size(); ++i) {
        bitmaps[b][i] = static_cast<std::uint8_t>((i * 7 + b) % 3 == 0);
      }
    }
    return bitmaps;
  }();
  firmware::Lcd.bitmaps = pattern;
}

// Pixels of the image's box on; traps on a pixel it must not have changed.
inline int CheckImage(const Bitmaps& before, std::span<const std::uint8_t> image, int left, int top, int bitmap) {
  using namespace firmware;
  for (int b = 0; b < kLcdBitmapCount; ++b) {
    if (b != bitmap && Lcd.bitmaps[b] != before[b]) __builtin_trap();
  }
  const int width = image.size() >= kPackedImageHeader ? common::ReadU16LE(image.data()) : 0;
  const int rows = image.size() >= kPackedImageHeader ? image[2] : 0;
  const int bytesPerRow = (width + 7) / 8;
  const bool literal = image.size() >= kPackedImageHeader && image[4] == 0 && image[5] != 0;
  // The box on the panel: [x0, x1) x [y0, y1).
  const int x0 = std::clamp(left, 0, kLcdWidth), x1 = std::clamp(left + 8 * bytesPerRow, 0, kLcdWidth);
  const int y0 = std::clamp(top, 0, kLcdHeight), y1 = std::clamp(top + rows, 0, kLcdHeight);
  const auto& now = Lcd.bitmaps[bitmap];
  const auto& was = before[bitmap];
  auto same = [&](int y, int from, int to) {
    const std::size_t at = static_cast<std::size_t>(y * kLcdWidth + from);
    return from >= to || std::memcmp(&now[at], &was[at], static_cast<std::size_t>(to - from)) == 0;
  };
  int lit = 0;
  for (int y = 0; y < kLcdHeight; ++y) {
    if (y < y0 || y >= y1 || x0 >= x1) {
      if (!same(y, 0, kLcdWidth)) __builtin_trap();
      continue;
    }
    if (!same(y, 0, x0) || !same(y, x1, kLcdWidth)) __builtin_trap();
    for (int x = x0; x < x1; ++x) {
      const bool is = now[y * kLcdWidth + x] != 0;
      lit += is;
      const long n = static_cast<long>(y - top) * bytesPerRow + (x - left) / 8;
      if (literal && kPackedImageHeader + n < image.size()) {
        const bool bit = image[kPackedImageHeader + n] & (0x80 >> ((x - left) % 8));
        if (is != bit) __builtin_trap();
      }
    }
  }
  return lit;
}

// The pixels the image turned on in its box.
inline int RunPackedImageInput(const std::uint8_t* data, std::size_t size) {
  using namespace firmware;
  if (size < 4) return 0;
  static bool initialised = false;
  if (!initialised) {
    InitHardwareLayer();
    initialised = true;
  }
  const std::int32_t column = data[0] % 48 - 4;
  const std::int32_t row = data[1];
  const std::int32_t plane = data[2] & 1 ? kPlane1 : kPlane0;
  const PackedImage image(data + 2, size - 2);
  FillPattern();
  static Bitmaps before;
  before = Lcd.bitmaps;
  DrawPackedBitmap(image, column, row, plane);
  const int lit = CheckImage(before, image, column * 8, row, LayerSetBase + (plane == kPlane1 ? 1 : 0));

  // The same bytes as a font whose tables are far too short for its codes.
  const std::span<const std::uint8_t> bytes(data, size);
  CurrentFont = FontEntry{bytes, bytes.first(size / 2), bytes, bytes.last(size / 2),
                          static_cast<std::uint8_t>(data[3] % 20), static_cast<std::uint8_t>(data[0] % 4),
                          data[1] & 1 ? DrawGlyphWide : DrawGlyphNarrow};
  TextX = data[2] + data[3];
  TextY = data[1];
  before = Lcd.bitmaps;
  for (std::size_t i = 0; i < size && i < 64; ++i) PutChar(data[i]);
  const int textBitmap = LayerSetBase + (DrawPlane == kPlane1 ? 1 : DrawPlane == kPlane2 ? 2 : 0);
  for (int b = 0; b < kLcdBitmapCount; ++b) {
    if (b != textBitmap && Lcd.bitmaps[b] != before[b]) __builtin_trap();
  }
  return lit;
}

}  // namespace packed_image_fuzz
