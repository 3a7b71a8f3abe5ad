/*
 * Draws text at the cursor TextX, TextY with the glyph tables of CurrentFont, moving the cursor on
 * after each glyph. LcdPrintf formats a string, reports it to an optional observer and passes each
 * byte to PutChar, which calls the font's own draw function and does nothing if there is none.
 * DrawGlyphNarrow and DrawGlyphWide share one routine and differ in whether a glyph row takes one
 * byte or two.
 */
#include <cstdarg>
#include <cstdio>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"

namespace firmware {

std::int32_t TextX = 0;
std::uint8_t TextY = 0;
FontEntry CurrentFont;

namespace {

TextDrawObserver textDrawObserver = nullptr;

constexpr std::uint8_t kFirstHighCode = 192;

std::span<const std::uint8_t> GlyphTable(std::uint8_t code) {
  return code < kFirstHighCode ? CurrentFont.glyphsLow : CurrentFont.glyphsHigh;
}

// The high tables start again at 0, so code 200 is entry 8 there.
std::size_t GlyphIndex(std::uint8_t code) { return code < kFirstHighCode ? code : code - kFirstHighCode; }

// Row r of a glyph, left-aligned in 16 bits; rows past the table read as blank.
std::uint16_t GlyphRow(std::uint8_t code, int r, int bytesPerRow) {
  const std::span<const std::uint8_t> table = GlyphTable(code);
  // Glyphs follow each other with height rows each: at height 12 and one byte per row, row 3 of
  // code 65 is byte 65 * 12 + 3 = 783.
  const std::size_t at = (GlyphIndex(code) * CurrentFont.height + static_cast<std::size_t>(r)) * bytesPerRow;
  if (at + static_cast<std::size_t>(bytesPerRow) > table.size()) return 0;
  if (bytesPerRow == 1) return static_cast<std::uint16_t>(table[at] << 8);
  return static_cast<std::uint16_t>((table[at] << 8) | table[at + 1]);
}

// A column beyond the right edge continues one pixel row lower at the left.
void GlyphPixel(std::int32_t x, std::int32_t y, bool on) {
  if (x >= kLcdWidth) {
    x -= kLcdWidth;
    ++y;
  }
  if (on)
    PixelOn(x, y);
  else
    PixelOff(x, y);
}

void DrawGlyph(std::uint8_t code, int bytesPerRow) {
  const int maxColumns = bytesPerRow * 8;
  const int width = GlyphWidth(code);
  const int spacing = code >= 32 ? CurrentFont.spacing : 0;
  for (int r = 0; r < CurrentFont.height; ++r) {
    const std::uint16_t bits = GlyphRow(code, r, bytesPerRow);
    for (int k = 0; k < width; ++k) {
      // Bit 15 is the leftmost column. The check against maxColumns blanks columns beyond the
      // stored bits and keeps the shift count from going negative.
      const bool on = k < maxColumns && ((bits >> (15 - k)) & 1);
      GlyphPixel(TextX + k, TextY + r, on);
    }
    for (int k = 0; k < spacing; ++k) GlyphPixel(TextX + width + k, TextY + r, false);
  }
  TextX += width + spacing;
  // Wraps as GlyphPixel does, one pixel row down and not one text line: a TextX of kLcdWidth + 4
  // becomes 4.
  if (TextX > kLcdWidth - 1) {
    TextX -= kLcdWidth;
    ++TextY;
  }
}

}  // namespace

std::uint8_t GlyphWidth(std::uint8_t code) {
  const std::span<const std::uint8_t> widths = code < kFirstHighCode ? CurrentFont.widthsLow : CurrentFont.widthsHigh;
  const std::size_t i = GlyphIndex(code);
  return i < widths.size() ? widths[i] : 0;
}

void DrawGlyphNarrow(std::uint8_t code) { DrawGlyph(code, 1); }
void DrawGlyphWide(std::uint8_t code) { DrawGlyph(code, 2); }

void SetTextDrawObserver(TextDrawObserver observer) { textDrawObserver = observer; }

void ReportTextDrawn(std::string_view bytes) {
  if (textDrawObserver && !bytes.empty()) textDrawObserver(bytes);
}

void PutChar(std::uint8_t code) {
  if (CurrentFont.draw) CurrentFont.draw(code);
}

int LcdPrintf(const char* format, ...) {
  char buffer[64];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return 0;
  // vsnprintf returns the untruncated length, so an 80-character result is cut to the 63 that fit
  // beside the terminator.
  const int drawn = n < static_cast<int>(sizeof buffer) ? n : static_cast<int>(sizeof buffer) - 1;
  ReportTextDrawn(std::string_view(buffer, static_cast<std::size_t>(drawn)));
  for (int i = 0; i < drawn; ++i) PutChar(static_cast<std::uint8_t>(buffer[i]));
  return drawn;
}

}  // namespace firmware
