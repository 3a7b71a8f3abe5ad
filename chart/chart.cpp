/*
 * Lays out a chart and draws it on a canvas, be it the window or another device. Layout places the
 * plot in screen pixels from the margins, fonts and axis labels, then scales it to the device.
 * Draw installs that frame as the current one and paints background, grid, axis texts, series and
 * legend in that order, later parts covering earlier ones. Outside a drawing, CurrentFrame answers
 * from a cached window layout, which Changed(true) makes stale through a generation counter.
 */
#include "chart/chart.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

// Space between the plot, its labels and its titles, in screen pixels.
constexpr int kGap = 3;
// Least room between two labels of the bottom axis.
constexpr int kLabelSeparation = 8;

// Together with SameRect this decides whether the cached window layout still fits, so a font
// property that alters text sizes has to be compared here.
bool SameFont(const gui::Font& a, const gui::Font& b) {
  return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Charset == b.Charset;
}

bool SameRect(const gui::Rect& a, const gui::Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// The values between the major ones that carry minor grid lines: three in
// every interval, and as many beyond the outer ones as the range holds.
std::vector<double> MinorValues(const Axis& axis, const std::vector<double>& major) {
  // Major values 20, 40 and 60 in a range of 15 to 70 give a spacing of 5: 15 before them, 25, 30,
  // 35, 45, 50 and 55 between them, 65 and 70 after them.
  std::vector<double> minor;
  std::vector<double> edges = major;
  // With fewer than two major values there is no interval to divide, so the ends of the axis serve
  // as edges.
  if (edges.size() < 2) edges = {axis.Minimum(), axis.Maximum()};
  const double lo = std::min(axis.Minimum(), axis.Maximum()), hi = std::max(axis.Minimum(), axis.Maximum());
  const double first = edges.front(), last = edges.back();
  const double stepBefore = (edges[1] - edges[0]) / 4;
  const double stepAfter = (edges[edges.size() - 1] - edges[edges.size() - 2]) / 4;
  // The test also keeps the loop finite: a step of zero or below would never bring v under lo.
  if (stepBefore > 0) {
    for (double v = first - stepBefore; v >= lo; v -= stepBefore) minor.push_back(v);
  }
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    for (int k = 1; k <= 3; ++k) minor.push_back(edges[i] + (edges[i + 1] - edges[i]) * k / 4);
  }
  if (stepAfter > 0) {
    for (double v = last + stepAfter; v <= hi; v += stepAfter) minor.push_back(v);
  }
  return minor;
}

// Restores what a drawing changed of the canvas and of the chart.
struct DrawingScope {
  gui::Canvas& canvas;
  const Frame*& drawing;
  const Frame* outer;
  gui::Pen pen;
  gui::Brush brush;
  gui::Font font;
  // The canvas and the frame pointer are held by reference, the old values by copy. The outer
  // frame must be saved before the new one is installed, so that the destructor can put it back,
  // also when a drawing is left by an exception.
  DrawingScope(gui::Canvas& c, const Frame*& d, const Frame* now)
      : canvas(c), drawing(d), outer(d), pen(c.Pen), brush(c.Brush), font(c.Font) {
    drawing = now;
  }
  ~DrawingScope() {
    canvas.Pen = pen;
    canvas.Brush = brush;
    canvas.Font = font;
    drawing = outer;
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};

}  // namespace

// The lower limit of 1 keeps thin lines and gaps from vanishing at small scales. At 600 dpi the
// scale is 6.25 and 1 screen pixel becomes 6.
int Frame::Scaled(double screenPixels) const {
  return std::max(1, static_cast<int>(std::lround(screenPixels * scale)));
}

// ---- legend ----

void Legend::SetVisible(bool visible) {
  // The legend is drawn over the plot and takes no room in Layout, so its setters ask for a
  // repaint and leave the cached layout valid.
  visible_ = visible;
  chart_.Changed(false);
}

void Legend::SetColorWidth(int width) {
  colorWidth_ = width;
  chart_.Changed(false);
}

void Legend::SetTopPos(int percent) {
  topPos_ = percent;
  chart_.Changed(false);
}

// ---- chart ----

Chart::Chart(gui::Control* parent)
    : gui::PaintBox(parent), BottomAxis(*this, true), LeftAxis(*this, false), Legend(*this), measure_(1, 1) {
  gui::Font font = GetFont();
  font.Name = "Arial";
  font.Size = 8;
  SetFont(font);
  SetMouseCursor(gui::Cursor::Cross);
  OnPaint = [this](gui::Component*) { Draw(GetCanvas(), gui::Rect{0, 0, Width(), Height()}); };
}

Chart::~Chart() {
  // Series can outlive the chart; clearing their back pointers keeps them from reaching a
  // destroyed one.
  for (Series* s : series_) s->chart_ = nullptr;
}

// Pass true when the change can move the plot's edges. A mere repaint would leave CurrentFrame
// returning the old layout.
void Chart::Changed(bool layout) {
  if (layout) ++generation_;
  Invalidate();
}

void Chart::SetMargins(int left, int top, int right, int bottom) {
  margins_[0] = left;
  margins_[1] = top;
  margins_[2] = right;
  margins_[3] = bottom;
  Changed(true);
}

void Chart::SetBackColor(gui::Color color) {
  backColor_ = color;
  Changed(false);
}

gui::Font Chart::DrawingFont() const {
  gui::Font font = GetFont();
  font.Charset = Charset();
  return font;
}

// Measures on the chart's own small canvas, not on the target device, so that the layout is the
// same for all devices. The font is set on each call because it may have changed since the last
// one.
int Chart::TextWidth(const std::string& text) const {
  gui::Canvas& c = measure_.GetCanvas();
  c.Font = DrawingFont();
  return c.TextWidth(text);
}

int Chart::TextHeight() const {
  gui::Canvas& c = measure_.GetCanvas();
  c.Font = DrawingFont();
  return c.TextHeight("0");
}

std::vector<double> Chart::BottomLabels(const Frame& frame) const {
  const int widest =
      std::max(TextWidth(BottomAxis.LabelText(BottomAxis.Minimum())), TextWidth(BottomAxis.LabelText(BottomAxis.Maximum())));
  // Dividing by the scale brings the device span back to screen pixels: 1200 device pixels at
  // scale 2 choose labels for 600. The wider of the two end labels stands for all of them.
  return BottomAxis.LabelValues((frame.right - frame.left) / frame.scale, widest + kLabelSeparation);
}

std::vector<double> Chart::LeftLabels(const Frame& frame) const {
  return LeftAxis.LabelValues((frame.bottom - frame.top) / frame.scale, TextHeight() + kGap);
}

// The plot's place in screen pixels first, then on the device, so that
// every device gets the screen's layout at its own size.
Frame Chart::Layout(const gui::Rect& bounds, double scale) const {
  Frame f;
  f.bounds = bounds;
  f.scale = scale;
  const double w = bounds.Width() / scale, h = bounds.Height() / scale;
  const double th = TextHeight();
  // Margins are percentages of the chart's size: a left margin of 3 on a width of 400 takes 12
  // pixels.
  double left = w * margins_[0] / 100.0, top = h * margins_[1] / 100.0;
  double right = w - w * margins_[2] / 100.0, bottom = h - h * margins_[3] / 100.0;

  const bool leftLabels = LeftAxis.Visible() && LeftAxis.Labels();
  const bool bottomLabels = BottomAxis.Visible() && BottomAxis.Labels();
  // Labels centred on the plot's edges stay inside the chart.
  if (leftLabels) {
    top = std::max(top, th / 2);
    if (!BottomAxis.Visible()) bottom = std::min(bottom, h - th / 2);
  }
  // The room below the plot is taken off before the left axis is handled, because the left labels,
  // and with them their widest text, depend on the final plot height.
  if (BottomAxis.Visible()) {
    if (bottomLabels) bottom -= th + kGap;
    if (!BottomAxis.Title().empty()) bottom -= th + kGap;
  }
  if (LeftAxis.Visible()) {
    if (!LeftAxis.Title().empty()) left += th + kGap;
    if (leftLabels) {
      int widest = 0;
      for (double v : LeftAxis.LabelValues(bottom - top, th + kGap)) {
        widest = std::max(widest, TextWidth(LeftAxis.LabelText(v)));
      }
      left += widest + kGap + 1;  // and the plot's frame
    }
  }
  if (bottomLabels) {
    // Half of each end label hangs over the plot's edge, so the plot is narrowed when the margins
    // leave less than that.
    left = std::max(left, TextWidth(BottomAxis.LabelText(BottomAxis.Minimum())) / 2.0);
    right = std::min(right, w - TextWidth(BottomAxis.LabelText(BottomAxis.Maximum())) / 2.0 - 1);
  }

  // Rounds to whole screen pixels before scaling, and keeps the plot at least one pixel wide and
  // high. With bounds at 0 and scale 2, edges of 40 and 300 become device pixels 80 and 599; right
  // and bottom are the last pixels inside the plot, hence the - 1.
  const long l = std::lround(left), t = std::lround(top);
  const long r = std::max(l + 1, std::lround(right)), b = std::max(t + 1, std::lround(bottom));
  f.left = bounds.Left + static_cast<int>(std::lround(l * scale));
  f.top = bounds.Top + static_cast<int>(std::lround(t * scale));
  f.right = std::max(f.left, bounds.Left + static_cast<int>(std::lround(r * scale)) - 1);
  f.bottom = std::max(f.top, bounds.Top + static_cast<int>(std::lround(b * scale)) - 1);
  return f;
}

const Frame& Chart::CurrentFrame() const {
  // During a drawing the device's frame wins, so that a series or handler converting values
  // through the axes hits the device's pixels and not the window's.
  if (drawing_) return *drawing_;
  const gui::Rect bounds{0, 0, Width(), Height()};
  const gui::Font font = DrawingFont();
  // Size and font are compared as well as the generation, since they can change without a call to
  // Changed.
  if (windowGeneration_ != generation_ || !SameRect(windowBounds_, bounds) || !SameFont(windowFont_, font)) {
    window_ = Layout(bounds, 1.0);
    windowGeneration_ = generation_;
    windowBounds_ = bounds;
    windowFont_ = font;
  }
  return window_;
}

gui::Rect Chart::PlotRect() const {
  const Frame& f = CurrentFrame();
  // The frame includes its last pixels, while the rectangle ends one past them.
  return gui::Rect{f.left, f.top, f.right + 1, f.bottom + 1};
}

void Chart::Draw(gui::Canvas& canvas, const gui::Rect& bounds) {
  // A scale of 1 stands for 96 pixels per inch, the screen's resolution in this layout.
  const Frame frame = Layout(bounds, canvas.PixelsPerInch() / 96.0);
  // The scope refers to the local frame, so the frame is declared first and outlives it.
  DrawingScope scope(canvas, drawing_, &frame);
  canvas.Font = DrawingFont();
  const std::vector<double> bottomValues = BottomLabels(frame);
  const std::vector<double> leftValues = LeftLabels(frame);
  DrawBackground(canvas, frame);
  DrawGrid(canvas, frame, bottomValues, leftValues);
  DrawAxisTexts(canvas, frame, bottomValues, leftValues);
  for (Series* s : series_) {
    if (!s->Active()) continue;
    s->DrawValues(canvas, frame);
    if (s->OnAfterDrawValues) {
      // The handler starts from a default pen and brush and the chart's font, whatever the series
      // left on the canvas.
      canvas.Pen = gui::Pen{};
      canvas.Brush = gui::Brush{};
      canvas.Font = DrawingFont();
      s->OnAfterDrawValues(*s, canvas);
    }
  }
  DrawLegend(canvas, frame);
}

void Chart::DrawBackground(gui::Canvas& canvas, const Frame& frame) {
  canvas.Brush = gui::Brush{GetColor(), gui::BrushStyle::Solid};
  canvas.FillRect(frame.bounds);
  canvas.Brush.Color = backColor_;
  canvas.FillRect(gui::Rect{frame.left, frame.top, frame.right + 1, frame.bottom + 1});
  // The plot's frame lies just outside it, so that every plot pixel is
  // the series'.
  const int t = frame.Scaled(1);
  canvas.Pen = gui::Pen{gui::clBlack, t, gui::PenStyle::Solid};
  canvas.Brush.Style = gui::BrushStyle::Clear;
  canvas.Rectangle(frame.left - t, frame.top - t, frame.right + 1 + t, frame.bottom + 1 + t);
}

void Chart::DrawGrid(gui::Canvas& canvas, const Frame& frame, const std::vector<double>& bottomValues,
                     const std::vector<double>& leftValues) {
  canvas.Pen = gui::Pen{gui::clSilver, frame.Scaled(1), gui::PenStyle::Dot};
  auto vertical = [&](const std::vector<double>& values) {
    for (double v : values) {
      const int x = BottomAxis.ValueToPixel(v, frame.left, frame.right);
      if (x < frame.left || x > frame.right) continue;
      canvas.MoveTo(x, frame.top);
      canvas.LineTo(x, frame.bottom + 1);
    }
  };
  // Minor lines go first so that the major ones are painted over them where they meet.
  if (BottomAxis.Visible() && BottomAxis.MinorGrid()) vertical(MinorValues(BottomAxis, bottomValues));
  canvas.Pen.Color = gui::clGray;
  if (BottomAxis.Visible() && BottomAxis.Grid()) vertical(bottomValues);
  if (LeftAxis.Visible() && LeftAxis.Grid()) {
    for (double v : leftValues) {
      const int y = LeftAxis.ValueToPixel(v, frame.top, frame.bottom);
      if (y < frame.top || y > frame.bottom) continue;
      canvas.MoveTo(frame.left, y);
      canvas.LineTo(frame.right + 1, y);
    }
  }
}

void Chart::DrawAxisTexts(gui::Canvas& canvas, const Frame& frame, const std::vector<double>& bottomValues,
                          const std::vector<double>& leftValues) {
  canvas.Brush.Style = gui::BrushStyle::Clear;
  const int gap = frame.Scaled(kGap);
  const int th = canvas.TextHeight("0");
  if (BottomAxis.Visible()) {
    int y = frame.bottom + 1 + gap;
    if (BottomAxis.Labels()) {
      // Starts one gap outside the chart, so the first label is dropped only if it would begin
      // left of the chart's edge.
      int lastRight = frame.bounds.Left - gap;
      for (double v : bottomValues) {
        const std::string text = BottomAxis.LabelText(v);
        const int w = canvas.TextWidth(text);
        const int x = BottomAxis.ValueToPixel(v, frame.left, frame.right) - w / 2;
        if (x < lastRight + gap) continue;  // would overlap the label before
        canvas.TextOut(x, y, text);
        lastRight = x + w;
      }
      // Advances by the height Layout reserved, measured on the screen and scaled, rather than by
      // this canvas's own text height.
      y += frame.Scaled(TextHeight() + kGap);
    }
    if (!BottomAxis.Title().empty()) {
      const int w = canvas.TextWidth(BottomAxis.Title());
      canvas.TextOut((frame.left + frame.right + 1 - w) / 2, y, BottomAxis.Title());
    }
  }
  if (LeftAxis.Visible()) {
    int titleRight = frame.left - 1 - gap;
    if (LeftAxis.Labels()) {
      int widest = 0;
      // Values rise up the axis, so each label is checked against the top of the one drawn below
      // it. The start value lets the first label through unless its top lies below the chart.
      int lastTop = frame.bounds.Bottom + th;
      for (double v : leftValues) {
        const std::string text = LeftAxis.LabelText(v);
        const int w = canvas.TextWidth(text);
        // Counted before the overlap test, so dropped labels widen the column too, just as they do
        // in Layout.
        widest = std::max(widest, w);
        const int y = LeftAxis.ValueToPixel(v, frame.top, frame.bottom) - th / 2;
        if (y + th > lastTop) continue;  // would overlap the label below
        canvas.TextOut(frame.left - 1 - gap - w, y, text);
        lastTop = y;
      }
      titleRight -= widest + gap;
    }
    if (!LeftAxis.Title().empty()) {
      const int w = canvas.TextWidth(LeftAxis.Title());
      // The text runs upwards from its start, which therefore lies half its length below the
      // plot's centre: for a plot from 10 to 209 and a length of 60 that is 140.
      canvas.TextOutUp(titleRight - th, (frame.top + frame.bottom + 1 + w) / 2, LeftAxis.Title());
    }
  }
}

void Chart::DrawLegend(gui::Canvas& canvas, const Frame& frame) {
  if (!Legend.Visible()) return;
  std::vector<const Series*> items;
  for (const Series* s : series_) {
    if (s->Active() && s->ShowInLegend()) items.push_back(s);
  }
  // Without an entry there is no box either, not even an empty frame.
  if (items.empty()) return;
  const int pad = frame.Scaled(4), inner = frame.Scaled(2), line = frame.Scaled(1);
  const int th = canvas.TextHeight("0");
  const int row = th + inner;
  const int box = frame.Scaled(Legend.ColorWidth());
  int widest = 0;
  for (const Series* s : items) widest = std::max(widest, canvas.TextWidth(s->Title()));
  const int width = pad + box + pad + widest + pad;
  const int height = 2 * inner + static_cast<int>(items.size()) * row;
  const int right = frame.right - pad;
  // The height percentage refers to the whole chart, while the right edge of the box follows the
  // plot.
  const int top = frame.bounds.Top + static_cast<int>(std::lround(frame.bounds.Height() * Legend.TopPos() / 100.0)) + inner;
  const int left = right - width;

  canvas.Pen = gui::Pen{gui::clBlack, line, gui::PenStyle::Solid};
  canvas.Brush = gui::Brush{gui::clWhite, gui::BrushStyle::Solid};
  canvas.Rectangle(left, top, right, top + height);
  for (size_t i = 0; i < items.size(); ++i) {
    const int y = top + inner + static_cast<int>(i) * row;
    canvas.Brush = gui::Brush{items[i]->Color(), gui::BrushStyle::Solid};
    // The colour box is a little lower than the text row, but the std::max keeps it visible with a
    // tiny font. With a text height of 14 at scale 1 it runs from y + 2 to y + 12.
    canvas.Rectangle(left + pad, y + inner, left + pad + box, y + std::max(th - inner, 2 * inner + line));
    canvas.Brush.Style = gui::BrushStyle::Clear;
    canvas.TextOut(left + pad + box + pad, y + inner / 2, items[i]->Title());
  }
}

}  // namespace chart
