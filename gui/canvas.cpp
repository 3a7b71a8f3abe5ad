/*
 * Draws lines, shapes, text and images through the QPainter that Impl::P() picks: the external one
 * if set, otherwise an own one begun on the device at first use. The own painter stays active
 * between calls until End(), which must run before the image's pixels are accessed directly. Shape
 * and text methods turn the public Pen, Brush and Font into Qt values at the time of the call, so
 * changing those fields affects later drawing only. MoveTo, LineTo, Polyline and TextOut share the
 * pen position in impl_->pos.
 */
#include "gui/canvas.h"

#include "gui/bitmap.h"
#include "gui/bitmap_impl.h"
#include "gui/qt_bridge.h"

#include <QFontMetrics>
#include <QPolygon>

namespace gui {

QPainter& Canvas::Impl::P() {
  if (external) return *external;
  if (!own.isActive() && device) own.begin(device);
  return own;
}

void Canvas::Impl::End() {
  // An external painter is left running; only the own one is ended, and the next P() begins it
  // again with fresh state.
  if (own.isActive()) own.end();
}

namespace {

QPen ToQPen(const Pen& pen) {
  if (pen.Style == PenStyle::Clear) return QPen(Qt::NoPen);
  QPen p(detail::ToQColor(pen.Color));
  // Qt takes width 0 as a cosmetic pen that ignores scaling, so the width is at least 1.
  p.setWidth(std::max(1, pen.Width));
  // A thin line covers the pixels of both its ends; the end the desktop
  // leaves out is taken off by LineTo.
  p.setCapStyle(pen.Width <= 1 ? Qt::SquareCap : Qt::RoundCap);
  p.setJoinStyle(Qt::MiterJoin);
  switch (pen.Style) {
    case PenStyle::Dash:
      p.setStyle(Qt::DashLine);
      break;
    case PenStyle::Dot:
      p.setStyle(Qt::DotLine);
      break;
    case PenStyle::DashDot:
      p.setStyle(Qt::DashDotLine);
      break;
    default:
      break;
  }
  return p;
}

QBrush ToQBrush(const Brush& brush) {
  if (brush.Style == BrushStyle::Clear) return QBrush(Qt::NoBrush);
  return QBrush(detail::ToQColor(brush.Color));
}

// A pen of width 1 is drawn on pixel centres, so that lines land on the
// pixels the desktop would set.
QPointF Px(QPainter& p, int x, int y) {
  // The width is read from the painter, so the pen must be set before the first call of Px.
  const qreal off = p.pen().widthF() <= 1 ? 0.5 : 0.0;
  return QPointF(x + off, y + off);
}

}  // namespace

Canvas::Canvas() : impl_(std::make_unique<Impl>()) {}
Canvas::~Canvas() { impl_->End(); }

void Canvas::MoveTo(int x, int y) { impl_->pos = {x, y}; }

Point Canvas::PenPos() const { return impl_->pos; }

void Canvas::LineTo(int x, int y) {
  QPainter& p = impl_->P();
  p.setPen(ToQPen(Pen));
  const Point from = impl_->pos;
  if (from.X != x || from.Y != y) {
    // Shorten by the end pixel: the desktop leaves the end point out.
    const int dx = (x > from.X) - (x < from.X), dy = (y > from.Y) - (y < from.Y);
    const bool straight = from.X == x || from.Y == y;
    if (straight) {
      // dx and dy are -1, 0 or 1 in the direction of travel. With a thin pen, (2, 3) to (6, 3)
      // covers pixels 2 to 5, and the way back covers 6 down to 3.
      p.drawLine(Px(p, from.X, from.Y), Px(p, x - dx, y - dy));
    } else {
      p.drawLine(Px(p, from.X, from.Y), Px(p, x, y));
    }
  }
  impl_->pos = {x, y};
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  QPainter& p = impl_->P();
  if (Brush.Style != BrushStyle::Clear) p.fillRect(QRect(left, top, right - left, bottom - top), ToQBrush(Brush));
  if (Pen.Style != PenStyle::Clear) {
    p.setPen(ToQPen(Pen));
    p.setBrush(Qt::NoBrush);
    const int w = std::max(1, Pen.Width);
    const qreal half = w / 2.0;
    // The outline is moved in by half the pen width so that it stays inside the bounds. For left
    // 0, right 10 and width 2 it runs from 1 to 9 and covers 0 to 10.
    p.drawRect(QRectF(left + half, top + half, right - left - w, bottom - top - w));
  }
}

void Canvas::FillRect(const Rect& r) {
  impl_->P().fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQBrush(Brush));
}

void Canvas::FrameRect(const Rect& r) {
  QPainter& p = impl_->P();
  p.setPen(QPen(detail::ToQColor(Brush.Color), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1));
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  QPainter& p = impl_->P();
  p.setPen(ToQPen(Pen));
  p.setBrush(ToQBrush(Brush));
  p.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Canvas::Polyline(const std::vector<Point>& points) {
  QPainter& p = impl_->P();
  p.setPen(ToQPen(Pen));
  QPolygonF poly;
  for (const Point& pt : points) poly << Px(p, pt.X, pt.Y);
  p.drawPolyline(poly);
  // An empty list leaves the pen position where it was.
  if (!points.empty()) impl_->pos = points.back();
}

void Canvas::Polygon(const std::vector<Point>& points) {
  QPainter& p = impl_->P();
  p.setPen(ToQPen(Pen));
  p.setBrush(ToQBrush(Brush));
  QPolygonF poly;
  for (const Point& pt : points) poly << Px(p, pt.X, pt.Y);
  p.drawPolygon(poly);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  QPainter& p = impl_->P();
  const QFont f = detail::ToQFont(Font, impl_->dpi);
  p.setFont(f);
  const QString s = detail::ToScreen(text, Font.Charset);
  const QFontMetrics m(f, p.device());
  if (Brush.Style != BrushStyle::Clear) {
    p.fillRect(QRect(x, y, m.horizontalAdvance(s), m.height()), ToQBrush(Brush));
  }
  p.setPen(detail::ToQColor(Font.Color));
  // Qt places text by its baseline, so the ascent is added to y: with y = 10 and an ascent of 12
  // the baseline is at 22.
  p.drawText(QPoint(x, y + m.ascent()), s);
  impl_->pos = {x + m.horizontalAdvance(s), y};
}

void Canvas::TextOutUp(int x, int y, const std::string& text) {
  QPainter& p = impl_->P();
  p.save();
  p.translate(x, y);
  p.rotate(-90);
  // TextOut works in the turned coordinates here and would leave a pen position that means nothing
  // in the canvas's own, so the old one is put back.
  const Point pos = impl_->pos;
  TextOut(0, 0, text);
  impl_->pos = pos;
  p.restore();
}

void Canvas::TextRect(const Rect& r, int x, int y, const std::string& text) {
  QPainter& p = impl_->P();
  p.save();
  p.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
  if (Brush.Style != BrushStyle::Clear) p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQBrush(Brush));
  // The whole rectangle has been filled already, so the brush is cleared for the moment to keep
  // TextOut from filling again behind the text.
  const gui::BrushStyle old = Brush.Style;
  Brush.Style = BrushStyle::Clear;
  TextOut(x, y, text);
  Brush.Style = old;
  p.restore();
}

int Canvas::TextWidth(const std::string& text) {
  const QFontMetrics m(detail::ToQFont(Font, impl_->dpi), impl_->P().device());
  return m.horizontalAdvance(detail::ToScreen(text, Font.Charset));
}

int Canvas::TextHeight(const std::string& text) {
  (void)text;
  // The height comes from the font alone, so an empty text is as high as any other.
  const QFontMetrics m(detail::ToQFont(Font, impl_->dpi), impl_->P().device());
  return m.height();
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) { impl_->P().drawImage(QPoint(x, y), detail::ImageOf(bitmap)); }

void Canvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
  impl_->P().drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), detail::ImageOf(bitmap));
}

gui::Color Canvas::Pixel(int x, int y) {
  // Only an image can be read back; for any other device, or none, the result is black.
  auto* image = dynamic_cast<QImage*>(impl_->device);
  if (!image || !image->valid(x, y)) return clBlack;
  impl_->End();
  return detail::FromQColor(image->pixelColor(x, y));
}

void Canvas::SetPixel(int x, int y, gui::Color color) {
  auto* image = dynamic_cast<QImage*>(impl_->device);
  // A one-bit image takes its pixels through the painter, which picks black
  // or white.
  if (image && image->valid(x, y) && image->depth() > 1) {
    // The own painter has to finish before the image is written past it; the next drawing call
    // begins a new one.
    impl_->End();
    image->setPixelColor(x, y, detail::ToQColor(color));
    return;
  }
  QPainter& p = impl_->P();
  p.fillRect(QRect(x, y, 1, 1), detail::ToQColor(color));
}

int Canvas::PixelsPerInch() const { return impl_->dpi; }

}  // namespace gui
