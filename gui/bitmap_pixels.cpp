/*
 * Overwrites a bitmap's whole image from an array of width * height colours, allocating only when
 * size or format differ.
 */
#include "gui/bitmap_pixels.h"

#include "gui/bitmap_impl.h"

#include <algorithm>

namespace gui {

void SetBitmapPixels(Bitmap& bitmap, int width, int height, const uint32_t* pixels) {
  QImage& image = detail::ImageOf(bitmap);
  width = std::max(0, width);
  height = std::max(0, height);
  if (image.width() != width || image.height() != height || image.format() != QImage::Format_RGB32)
    image = QImage(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    const uint32_t* source = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | source[x];
  }
  // Pixels are written as RGB32, so a monochrome bitmap has to be converted back to one bit.
  if (bitmap.Monochrome()) bitmap.SetMonochrome(true);
}

}  // namespace gui
