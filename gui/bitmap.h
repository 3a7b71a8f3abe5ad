// An image in memory (32-bit RGB, or one bit per pixel once monochrome)
// with its own canvas.
#pragma once

#include "gui/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {

class Canvas;

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);

  int Width() const;
  int Height() const;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // Resizes; the new area is white.
  void SetSize(int width, int height);
  // A monochrome bitmap holds one bit per pixel: what it holds turns black
  // or white (the darker half black), and everything drawn on it afterwards
  // lands as black or white pixels, text included.
  bool Monochrome() const;
  void SetMonochrome(bool monochrome);
  gui::Canvas& GetCanvas();

  gui::Color Pixel(int x, int y) const;
  // Rows top to bottom, three bytes red, green, blue per pixel.
  std::vector<uint8_t> RgbBytes() const;
  // BMP or PNG by the file's extension; false when it cannot be read or
  // written.
  bool LoadFromFile(const std::string& path);
  bool SaveToFile(const std::string& path) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace gui
