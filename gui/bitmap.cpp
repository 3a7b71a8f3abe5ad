/*
 * Keeps an image and a monochrome flag in Impl and hands out a canvas that paints straight into
 * that image. The canvas leaves its painter open between drawing calls, so methods that read or
 * change existing pixels go through detail::ImageOf, which ends that painter first.
 */
#include "gui/bitmap.h"

#include "gui/bitmap_impl.h"
#include "gui/qt_bridge.h"

namespace gui {

Bitmap::Bitmap() : impl_(std::make_unique<Impl>()) {}

Bitmap::Bitmap(int width, int height) : Bitmap() { SetSize(width, height); }

Bitmap::~Bitmap() = default;

Bitmap::Bitmap(const Bitmap& other) : Bitmap() {
  impl_->image = detail::ImageOf(other).copy();
  impl_->monochrome = other.impl_->monochrome;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    const QImage copy = detail::ImageOf(other).copy();
    detail::ImageOf(*this) = copy;
    impl_->monochrome = other.impl_->monochrome;
  }
  return *this;
}

int Bitmap::Width() const { return impl_->image.width(); }
int Bitmap::Height() const { return impl_->image.height(); }

void Bitmap::SetSize(int width, int height) {
  QImage& image = detail::ImageOf(*this);
  QImage next(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
  next.fill(Qt::white);
  // The old picture keeps its top-left corner: going from 10x10 to 20x5 keeps the upper 10x5
  // pixels and leaves the right half white.
  if (!image.isNull()) {
    QPainter p(&next);
    p.drawImage(0, 0, image);
  }
  image = next;
  if (impl_->monochrome) SetMonochrome(true);
}

bool Bitmap::Monochrome() const { return impl_->monochrome; }

void Bitmap::SetMonochrome(bool monochrome) {
  QImage& image = detail::ImageOf(*this);
  impl_->monochrome = monochrome;
  // The flag is set even while there is no image, so a later SetSize converts the new one.
  if (image.isNull()) return;
  image = monochrome ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither)
                     : image.convertToFormat(QImage::Format_RGB32);
}

Canvas& Bitmap::GetCanvas() {
  if (!impl_->canvas) impl_->canvas = std::make_unique<Canvas>();
  // The device is the address of the image member, which stays the same when SetSize or a load
  // assigns new contents to it.
  impl_->canvas->impl().device = &impl_->image;
  return *impl_->canvas;
}

gui::Color Bitmap::Pixel(int x, int y) const {
  const QImage& image = detail::ImageOf(*this);
  if (!image.valid(x, y)) return clBlack;
  return detail::FromQColor(image.pixelColor(x, y));
}

std::vector<uint8_t> Bitmap::RgbBytes() const {
  const QImage rgb = detail::ImageOf(*this).convertToFormat(QImage::Format_RGB888);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(rgb.width()) * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y) {
    // Qt pads scan lines to four bytes: a row of 5 pixels takes 16 bytes, of which 15 are copied.
    const uchar* row = rgb.constScanLine(y);
    bytes.insert(bytes.end(), row, row + rgb.width() * 3);
  }
  return bytes;
}

bool Bitmap::LoadFromFile(const std::string& path) {
  QImage loaded;
  // A failed load returns before the bitmap is touched.
  if (!loaded.load(QString::fromStdString(path))) return false;
  detail::ImageOf(*this) = loaded.convertToFormat(QImage::Format_RGB32);
  impl_->monochrome = false;
  return true;
}

bool Bitmap::SaveToFile(const std::string& path) const {
  return detail::ImageOf(*this).save(QString::fromStdString(path));
}

}  // namespace gui
