/*
 * Draws one-bit pictures into a byte array and packs them with run-length coding. All strokes and
 * text end in Set, which does the clipping, so shapes may reach past the edges. Pixels are only
 * ever switched on, so overlapping strokes do no harm. Packed reads the finished bits without
 * changing them and puts a header in front.
 */
#include "firmware/core/picture_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "common/byte_order.h"
#include "firmware/core/font_glyphs.h"
#include "firmware/core/hardware.h"

namespace firmware {
namespace {

constexpr int kLargeSpacing = 2;
// Runs are marked by the two top bits; a run covers up to 64 bytes.
constexpr std::uint8_t kRunMask = 0xC0;
constexpr std::uint8_t kRunMarker = 0xC0;
constexpr int kLongestRun = 64;

}  // namespace

// Rows are padded to whole bytes, so width 10 takes 2. bits_ is sized from bytesPerRow_, which
// must therefore stay declared before it.
PictureCanvas::PictureCanvas(int rows, int width)
    : width_(width), bytesPerRow_((width + 7) / 8), rows_(rows), bits_(static_cast<std::size_t>(bytesPerRow_) * rows, 0) {}

void PictureCanvas::Set(int x, int y) {
  if (x < 0 || x >= width_ || y < 0 || y >= rows_) return;
  // The leftmost pixel of a byte is its top bit: x = 10 sets 0x20 in byte 1 of the row.
  bits_[static_cast<std::size_t>(y) * bytesPerRow_ + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

void PictureCanvas::Fill(int x, int y, int width, int height) {
  for (int row = y; row < y + height; ++row)
    for (int col = x; col < x + width; ++col) Set(col, row);
}

void PictureCanvas::Frame(int x, int y, int width, int height) {
  Fill(x, y, width, 1);
  Fill(x, y + height - 1, width, 1);
  Fill(x, y, 1, height);
  Fill(x + width - 1, y, 1, height);
}

void PictureCanvas::Line(int x0, int y0, int x1, int y1) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  if (steps == 0) {
    Set(x0, y0);
    return;
  }
  // One point per step of the longer axis, both ends included; (0, 0) to (4, 2) gives y = 0, 0, 1,
  // 1, 2.
  for (int i = 0; i <= steps; ++i) Set(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
}

void PictureCanvas::Text(int x, int y, const char* text, int scale) {
  for (const char* p = text; *p; ++p) {
    // Through the unsigned cast, codes above 127 cannot become negative table indexes.
    const auto code = static_cast<std::uint8_t>(*p);
    const std::uint8_t* glyph = kLargeGlyphsLow + code * kLargeFontRows * 2;
    for (int row = 0; row < kLargeFontRows; ++row) {
      const int bits = glyph[2 * row] << 8 | glyph[2 * row + 1];
      for (int col = 0; col < 16; ++col)
        if (bits & (0x8000 >> col)) Fill(x + col * scale, y + row * scale, scale, scale);
    }
    x += (kLargeWidthsLow[code] + kLargeSpacing) * scale;
  }
}

int PictureCanvas::TextWidth(const char* text, int scale) {
  int width = 0;
  for (const char* p = text; *p; ++p) width += (kLargeWidthsLow[static_cast<std::uint8_t>(*p)] + kLargeSpacing) * scale;
  // The gap after the last glyph does not count, which keeps centred text in the middle.
  return width - kLargeSpacing * scale;
}

void PictureCanvas::CentredText(int y, const char* text, int scale) {
  Text((width_ - TextWidth(text, scale)) / 2, y, text, scale);
}

std::vector<std::uint8_t> PictureCanvas::Packed() const {
  std::vector<std::uint8_t> out(kPackedImageHeader, 0);
  common::WriteU16LE(out.data(), static_cast<std::uint16_t>(width_));
  out[2] = static_cast<std::uint8_t>(rows_);
  out[4] = kRunMask;
  out[5] = kRunMarker;
  // Runs may cross row ends. Five 0x00 bytes become C4 00, a lone 0x18 stays as it is, and a lone
  // 0xC3 becomes C0 C3. The low six bits hold the length minus one, hence the limit of 64.
  for (std::size_t i = 0; i < bits_.size();) {
    const std::uint8_t value = bits_[i];
    std::size_t run = 1;
    while (i + run < bits_.size() && run < kLongestRun && bits_[i + run] == value) ++run;
    // A lone byte that looks like a run marker goes out as a run of one.
    if (run > 1 || (value & kRunMask) == kRunMarker) {
      out.push_back(static_cast<std::uint8_t>(kRunMarker | (run - 1)));
      out.push_back(value);
    } else {
      out.push_back(value);
    }
    i += run;
  }
  return out;
}

}  // namespace firmware
