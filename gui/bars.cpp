/*
 * Builds tool bars and status bars out of Qt widgets and supplies the pictures their buttons show.
 * A tool button creates its widget under the bar and then has the bar lay out its row again; image
 * changes go the other way, from the bar to its buttons, which rebuild their icons from the bar's
 * two lists. The status bar has no widget per panel: it keeps records, and one paint routine draws
 * them on whichever canvas it is given. The bars hold image lists by plain pointer, so a list must
 * outlive its use there.
 */
#include "gui/bars.h"

#include "gui/bitmap_impl.h"
#include "gui/canvas.h"
#include "gui/qt_bridge.h"

#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace gui {

// ---- ImageList ----

int ImageList::Add(const Bitmap& image) {
  // Nothing is scaled: a 24x24 image in a 16x16 list keeps its top left 16x16 pixels.
  Bitmap fitted(width_, height_);
  fitted.GetCanvas().Draw(0, 0, image);
  images_.push_back(fitted);
  return Count() - 1;
}

// The pointer goes into the vector's storage, so the next Add or Clear may leave it dangling.
const Bitmap* ImageList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &images_[static_cast<size_t>(index)];
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
  if (const Bitmap* b = Get(index)) canvas.Draw(x, y, *b);
}

// ---- ToolBar ----

namespace {
// A missing list or an index outside it, such as a button's initial -1, gives a null pixmap, which
// callers test for.
QPixmap PixmapOf(const ImageList* list, int index) {
  const Bitmap* b = list ? list->Get(index) : nullptr;
  return b ? QPixmap::fromImage(detail::ImageOf(*b)) : QPixmap();
}
}  // namespace

ToolButton::ToolButton(ToolBar* bar, ToolButtonStyle style) : Control(bar), bar_(bar), style_(style) {
  if (style_ == ToolButtonStyle::Separator) {
    // A gap with a line: nothing to focus, press or name.
    auto* line = new QFrame(detail::ClientWidgetOf(bar));
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    peer().Attach(line);
    SetBounds(0, 0, 8, bar->ButtonHeight());
  } else {
    auto* w = new QToolButton(detail::ClientWidgetOf(bar));
    w->setAutoRaise(true);
    w->setToolButtonStyle(Qt::ToolButtonIconOnly);
    peer().Attach(w);
    SetBounds(0, 0, bar->ButtonWidth(), bar->ButtonHeight());
    QObject::connect(w, &QToolButton::clicked, [this] { Press(); });
  }
  Attached();
  bar_->Arrange();
}

void ToolButton::SetImageIndex(int index) {
  imageIndex_ = index;
  SyncImage();
}

void ToolButton::SyncImage() {
  // A separator's widget is a QFrame, so the cast gives null and it is left alone.
  auto* w = qobject_cast<QToolButton*>(peer().widget.data());
  if (!w) return;
  QIcon icon;
  const QPixmap normal = PixmapOf(bar_->Images(), imageIndex_);
  if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
  // With no disabled picture, Qt derives a greyed one from the normal pixmap.
  const QPixmap disabled = PixmapOf(bar_->DisabledImages(), imageIndex_);
  if (!disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
  w->setIcon(icon);
  if (bar_->Images()) w->setIconSize(QSize(bar_->Images()->Width(), bar_->Images()->Height()));
}

void ToolButton::Press() {
  if (!Enabled() || style_ == ToolButtonStyle::Separator || dragMode_ == gui::DragMode::Automatic) return;
  FireClick();
}

ToolBar::ToolBar(Control* parent) : Control(parent) {
  auto* w = new QWidget(detail::ClientWidgetOf(parent));
  w->setAutoFillBackground(true);
  peer().Attach(w);
  SetBounds(0, 0, 150, 29);
  Attached();
  SetAlign(gui::Align::Top);
}

void ToolBar::SetImages(const ImageList* images) {
  images_ = images;
  for (Control* c : Controls()) {
    if (auto* b = dynamic_cast<ToolButton*>(c)) b->SyncImage();
  }
}

void ToolBar::SetDisabledImages(const ImageList* images) {
  disabledImages_ = images;
  // Setting the same normal list again makes each button rebuild its icon, which reads both lists.
  SetImages(images_);
}

void ToolBar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height;
  for (Control* c : Controls()) {
    auto* b = dynamic_cast<ToolButton*>(c);
    // Separators keep the size they were created with.
    if (b && b->Style() == ToolButtonStyle::Button) b->SetBounds(b->Left(), b->Top(), width, height);
  }
  Arrange();
}

// Hidden controls take up no room. Button, separator, button at the default sizes land at x 0, 23
// and 31, and a top or bottom bar becomes 22 + 4 = 26 high.
void ToolBar::Arrange() {
  int x = 0;
  for (Control* c : Controls()) {
    if (!c->Visible()) continue;
    c->SetBounds(x, 2, c->Width(), c->Height());
    x += c->Width();
  }
  if (GetAlign() == gui::Align::Top || GetAlign() == gui::Align::Bottom) SetHeight(buttonHeight_ + 4);
}

// ---- StatusBar ----

namespace {
class StatusWidget : public QWidget {
 public:
  StatusWidget(StatusBar* owner, QWidget* parent) : QWidget(parent), owner_(owner) { setAutoFillBackground(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    Canvas& canvas = owner_->GetCanvas();
    // The painter lives only for this event, so the canvas borrows it and must let go before
    // returning.
    canvas.impl().external = &p;
    owner_->PaintOn(canvas);
    canvas.impl().external = nullptr;
  }

 private:
  StatusBar* owner_;
};
}  // namespace

StatusBar::StatusBar(Control* parent) : Control(parent), canvas_(std::make_unique<Canvas>()) {
  peer().Attach(new StatusWidget(this, detail::ClientWidgetOf(parent)));
  SetBounds(0, 0, 200, 19);
  Attached();
  SetAlign(gui::Align::Bottom);
}

// Defined here because deleting the canvas needs its complete type.
StatusBar::~StatusBar() = default;

int StatusBar::AddPanel(const StatusPanel& panel) {
  panels_.push_back(panel);
  Invalidate();
  return PanelCount() - 1;
}

// The pointer is good only until AddPanel, which may move the records.
const StatusPanel* StatusBar::Panel(int index) const {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return &panels_[static_cast<size_t>(index)];
}

void StatusBar::SetPanelText(int index, const std::string& text) {
  if (index < 0 || index >= PanelCount()) return;
  panels_[static_cast<size_t>(index)].Text = text;
  Invalidate();
}

void StatusBar::SetPanel(int index, const StatusPanel& panel) {
  if (index < 0 || index >= PanelCount()) return;
  panels_[static_cast<size_t>(index)] = panel;
  Invalidate();
}

// With widths 50, 80 and 50 in a bar of 200 by 19, panel 1 gives 51, 2, 129, 18. The last panel
// ignores its own width and runs to the bar's edge: 131, 2, 199, 18.
Rect StatusBar::PanelRect(int index) const {
  int x = 0;
  for (int i = 0; i < index && i < PanelCount(); ++i) x += panels_[static_cast<size_t>(i)].Width;
  if (index < 0 || index >= PanelCount()) return Rect{};
  const bool last = index == PanelCount() - 1;
  const int right = last ? std::max(Width(), x) : x + panels_[static_cast<size_t>(index)].Width;
  // The panel's inside, within its bevel.
  return Rect{x + 1, 2, right - 1, Height() - 1};
}

Canvas& StatusBar::GetCanvas() { return target_ ? *target_ : *canvas_; }

void StatusBar::PaintOn(Canvas& canvas) {
  // While this is set, GetCanvas hands an OnDrawPanel handler the canvas being painted, be it the
  // widget's or an image's.
  target_ = &canvas;
  canvas.Font = GetFont();
  canvas.Font.Charset = Charset();
  canvas.Brush = gui::Brush{GetColor(), BrushStyle::Solid};
  canvas.FillRect(Rect{0, 0, Width(), Height()});
  for (int i = 0; i < PanelCount(); ++i) {
    const StatusPanel& panel = panels_[static_cast<size_t>(i)];
    const Rect r = PanelRect(i);
    canvas.Pen = gui::Pen{clGray, 1, PenStyle::Solid};
    canvas.MoveTo(r.Left - 1, r.Bottom);
    canvas.LineTo(r.Left - 1, r.Top - 1);
    canvas.LineTo(r.Right, r.Top - 1);
    // Set again for each panel, since the one before left the brush clear or in its handler's
    // state.
    canvas.Brush = gui::Brush{GetColor(), BrushStyle::Solid};
    if (panel.Style == PanelStyle::OwnerDraw) {
      detail::Fire(OnDrawPanel, this, i, r);
      // The handler may have changed the font, which later text panels rely on.
      canvas.Font = GetFont();
      canvas.Font.Charset = Charset();
      continue;
    }
    canvas.Brush.Style = BrushStyle::Clear;
    const int tw = canvas.TextWidth(panel.Text);
    int x = r.Left + 2;
    // In a panel from 51 to 129, text 30 wide starts at 53 left, 75 centred or 97 right justified.
    if (panel.Alignment == gui::Alignment::Center) x = r.Left + (r.Width() - tw) / 2;
    if (panel.Alignment == gui::Alignment::RightJustify) x = r.Right - tw - 2;
    canvas.TextRect(r, x, r.Top + (r.Height() - canvas.TextHeight(panel.Text)) / 2, panel.Text);
  }
  target_ = nullptr;
}

}  // namespace gui
