// A picture (full width unless given) drawn with a few strokes and the large LCD font, then
// packed the way the display's pictures are stored, so the firmware draws
// the project's own pictures like any other picture.
#pragma once

#include <cstdint>
#include <vector>

#include "firmware/core/lcd_model.h"

namespace firmware {

class PictureCanvas {
 public:
  explicit PictureCanvas(int rows, int width = kLcdWidth);

  void Set(int x, int y);
  void Fill(int x, int y, int width, int height);
  void Frame(int x, int y, int width, int height);
  // A straight stroke one pixel wide from (x0, y0) to (x1, y1).
  void Line(int x0, int y0, int x1, int y1);
  // Text in the large font, each glyph pixel drawn as a scale x scale block.
  void Text(int x, int y, const char* text, int scale);
  static int TextWidth(const char* text, int scale);
  void CentredText(int y, const char* text, int scale);
  // Header, then the rows as one stream of literal bytes and runs.
  std::vector<std::uint8_t> Packed() const;

 private:
  int width_;
  int bytesPerRow_;
  int rows_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace firmware
