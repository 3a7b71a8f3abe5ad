// Inside the layer only: the Qt side of canvases and bitmaps.
#pragma once

#include "gui/bitmap.h"
#include "gui/canvas.h"

#include <QImage>
#include <QPainter>

namespace gui {

struct Canvas::Impl {
  QPaintDevice* device = nullptr;  // painted through an own painter, begun on first use
  QPainter own;
  QPainter* external = nullptr;  // a painter of a paint event or a printer job
  int dpi = 96;
  Point pos;
  QPainter& P();
  // Ends the own painter, so the device may be read or resized.
  void End();
};

struct Bitmap::Impl {
  QImage image;  // Format_Mono while monochrome and not empty
  bool monochrome = false;
  std::unique_ptr<gui::Canvas> canvas;
};

namespace detail {
inline QImage& ImageOf(Bitmap& b) {
  if (b.impl().canvas) b.impl().canvas->impl().End();
  return b.impl().image;
}
inline const QImage& ImageOf(const Bitmap& b) {
  if (b.impl().canvas) b.impl().canvas->impl().End();
  return b.impl().image;
}
}  // namespace detail

}  // namespace gui
