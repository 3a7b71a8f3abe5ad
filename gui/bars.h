// Image lists, tool bars with image buttons, and status bars with fixed
// panels (one of them may be drawn by its owner).
#pragma once

#include "gui/bitmap.h"
#include "gui/control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

class ImageList : public Component {
 public:
  ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  // Adds an image (cut or padded to the list's size); returns its index.
  int Add(const Bitmap& image);
  void Clear() { images_.clear(); }
  // Null for an index outside the list.
  const Bitmap* Get(int index) const;
  void Draw(Canvas& canvas, int x, int y, int index) const;

 private:
  int width_, height_;
  std::vector<Bitmap> images_;
};

class ToolBar;

enum class ToolButtonStyle { Button, Separator };
// Automatic: pressing the button starts a drag and no click happens.
enum class DragMode { Manual, Automatic };

// Named for assistive technology by its hint, having no caption.
class ToolButton : public Control {
 public:
  explicit ToolButton(ToolBar* bar, ToolButtonStyle style = ToolButtonStyle::Button);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  ToolButtonStyle Style() const { return style_; }
  gui::DragMode GetDragMode() const { return dragMode_; }
  void SetDragMode(gui::DragMode mode) { dragMode_ = mode; }
  // A press of the user: OnClick unless the button is disabled or in the
  // automatic drag mode.
  void Press();
  // A click from code: always OnClick.
  void Click() { FireClick(); }

 private:
  friend class ToolBar;
  void SyncImage();
  ToolBar* bar_;
  ToolButtonStyle style_;
  int imageIndex_ = -1;
  gui::DragMode dragMode_ = gui::DragMode::Manual;
};

class ToolBar : public Control {
 public:
  explicit ToolBar(Control* parent);
  void SetImages(const ImageList* images);
  void SetDisabledImages(const ImageList* images);
  const ImageList* Images() const { return images_; }
  const ImageList* DisabledImages() const { return disabledImages_; }
  void SetButtonSize(int width, int height);
  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  // Places the buttons left to right in creation order.
  void Arrange();

 private:
  const ImageList* images_ = nullptr;
  const ImageList* disabledImages_ = nullptr;
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
};

enum class PanelStyle { Text, OwnerDraw };

class StatusBar;

struct StatusPanel {
  std::string Text;
  int Width = 50;
  gui::Alignment Alignment = gui::Alignment::LeftJustify;
  PanelStyle Style = PanelStyle::Text;
};

using DrawPanelEvent = std::function<void(StatusBar* sender, int panel, const Rect& rect)>;

class StatusBar : public Control {
 public:
  explicit StatusBar(Control* parent);
  ~StatusBar() override;
  int AddPanel(const StatusPanel& panel);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Null for an index outside the bar.
  const StatusPanel* Panel(int index) const;
  void SetPanelText(int index, const std::string& text);
  void SetPanel(int index, const StatusPanel& panel);
  // The rectangle of a panel in the bar; the last one takes the rest.
  Rect PanelRect(int index) const;
  // The canvas being painted on; valid while OnDrawPanel runs.
  Canvas& GetCanvas();

  DrawPanelEvent OnDrawPanel;

  // Paints the bar onto a canvas (the widget's paint, and window images).
  void PaintOn(Canvas& canvas);

 private:
  std::vector<StatusPanel> panels_;
  std::unique_ptr<Canvas> canvas_;
  Canvas* target_ = nullptr;
};

}  // namespace gui
