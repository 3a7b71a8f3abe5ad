// Forms: top-level windows, the MDI frame and its children, modal dialogs.
//
// Position and size are those of the outer frame, as the class library gives
// them; the client area lies inside a fixed frame (border, caption, menu
// bar). The font character set of the form (0 or 204) selects the code page
// in which every 8-bit text of its controls is shown and read back.
#pragma once

#include "gui/control.h"

#include <functional>
#include <string>
#include <vector>

namespace gui {

class MainMenu;
class Bitmap;

enum class FormStyle { Normal, MDIForm, MDIChild, StayOnTop };
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class WindowState { Normal, Minimized, Maximized };
enum class CloseAction { None, Hide, Free, Minimize };

using CloseEvent = std::function<void(Component* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(Component* sender, bool& canClose)>;
using CanResizeEvent = std::function<void(Component* sender, int& newWidth, int& newHeight, bool& resize)>;

class Form : public Control {
 public:
  explicit Form(FormStyle style = FormStyle::Normal);
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string AccessibleCaption() const override { return caption_; }

  FormStyle GetFormStyle() const { return style_; }
  // Normal and StayOnTop may be swapped at any time; MDI styles are fixed
  // at construction.
  void SetFormStyle(FormStyle style);
  gui::BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(gui::BorderStyle border);
  bool HasMinimizeBox() const { return minimizeBox_; }
  bool HasMaximizeBox() const { return maximizeBox_; }
  void SetBorderIcons(bool systemMenu, bool minimize, bool maximize);

  void SetCharset(int charset);
  int GetCharset() const { return GetFont().Charset; }

  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientSize(int width, int height);
  // SetBounds of an MDI child that places itself. The first call gives the
  // place it opens at: moved inside the frame's client area, and where it
  // would hide a shown child completely a caption's height down and right
  // of that child, or near the top left again when that step would leave
  // the area, so that no result window hides another. Once the child is on
  // the screen later calls change its size only: it stays where it is (or
  // where the user dragged it), moved back only as far as it would now
  // reach out of the area.
  void SetBoundsCascaded(int left, int top, int width, int height);
  // Frame centred on the screen, or over another form and then moved by
  // (dx, dy).
  void CenterOnScreen();
  void CenterOver(const Form& other, int dx = 0, int dy = 0);

  gui::WindowState GetWindowState() const { return state_; }
  void SetWindowState(gui::WindowState state);

  // Showing a form runs OnShow, hiding it OnHide. A top-level form shown
  // comes to the front (a modal run still open stays above it); an MDI child
  // shown for the first time where it would hide a shown child completely
  // opens a caption's height down and right of that child.
  void SetVisible(bool visible) override;
  // Hides or shows the form without OnHide and OnShow: a modal run goes on
  // while its form is off the screen for a moment and comes back as it was,
  // the focus where it was.
  void SetVisibleQuietly(bool visible);
  // A locked form stays where it was when first shown: a move by the user
  // (dragging the title bar) is undone, as far as the window system allows.
  // Moves made in code still apply.
  bool PositionLocked() const { return positionLocked_; }
  void SetPositionLocked(bool locked) { positionLocked_ = locked; }
  // The order in which Tab moves the focus through these controls, which
  // may lie in different containers of the form. Tab passes over disabled
  // and hidden controls.
  void SetTabOrder(const std::vector<Control*>& controls);
  // Asks OnCloseQuery and OnClose; the close action decides what happens
  // (Hide for forms, Minimize for MDI children, Free deletes the form once
  // control returns to the loop). Synchronous. On a modal form it sets the
  // modal result Cancel instead, which ends the modal run.
  void Close();
  // Runs the form modally and returns its modal result. The run ends when
  // ModalResult becomes non-zero (buttons with a modal result set it), keeps
  // going while the form is hidden and shown again, keeps timers and posted
  // messages flowing, and nests.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  bool IsModal() const { return modalDepth_ > 0; }
  // From the moment a close begins until it is refused, or for good when
  // the form is freed: the form is then neither activated nor sent posted
  // messages.
  bool Closing() const { return closing_; }
  // Brings the form (or MDI child) to the front and activates it.
  void BringToFront();
  bool Active() const;

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  // Delivers a key press as the keyboard would: to the focused control, with
  // OnKeyDown first when KeyPreview is set; Return and Escape press the
  // default and cancel buttons.
  void PressKey(uint16_t key, ShiftState shift = 0);

  void SetMenu(MainMenu* menu);
  MainMenu* Menu() const { return menu_; }

  // MDI frame: its children, in creation order, and the active one.
  int MDIChildCount() const;
  Form* MDIChildren(int index) const;
  Form* ActiveMDIChild() const;
  bool HasMDIChild(const Form* child) const;

  // Files dropped on the form arrive as a posted WM_DROPFILES message.
  void SetAcceptFiles(bool accept);
  int DroppedFileCount() const { return static_cast<int>(dropped_.size()); }
  // Copies the first dropped file's path into dst[size], cut and
  // terminated; returns the length copied.
  size_t DroppedFileName(int index, char* dst, size_t size) const;
  void FinishDrop() { dropped_.clear(); }
  // Delivers a drop of these paths as the desktop would.
  void DropFiles(const std::vector<std::string>& paths);

  // The composed image of the whole window, frame and caption included,
  // rendered by the widgets themselves (works offscreen).
  void WindowImage(Bitmap& image) const;

  // Messages posted to the form. WM_CLOSE closes it.
  virtual void Dispatch(const Message& message);

  NotifyEvent OnShow;
  NotifyEvent OnHide;
  NotifyEvent OnActivate;
  NotifyEvent OnDeactivate;
  NotifyEvent OnResize;
  CanResizeEvent OnCanResize;
  CloseEvent OnClose;
  CloseQueryEvent OnCloseQuery;
  KeyEvent OnKeyDown;

  // Frame metrics used to turn outer sizes into client sizes.
  int FrameWidth() const;
  int CaptionHeight() const;
  int MenuHeight() const;

 protected:
  void SyncText() override;
  void SyncBounds() override;

 private:
  friend class Application;
  friend struct FormBridge;
  void HandleUserClose();
  void HandleUserResize(int clientWidth, int clientHeight);
  void HandleActivate(bool active);
  bool HandleKey(uint16_t key, ShiftState shift, bool fromPreview);
  void ApplyWindowFlags();
  void RefreshMdiChildren();
  void NotifyFreed();
  void ApplyVisible(bool visible, bool runHandlers);
  // An MDI child first shown, or first placed by SetBoundsCascaded, goes
  // inside the client area and where it would hide a shown sibling
  // completely opens offset from it instead, as cascaded windows do.
  void CascadeOverCovered();
  // Moves an MDI child only as far as needed to bring its right and bottom
  // edges inside the client area, never past its top left corner.
  void KeepInsideMdiArea();

  std::string caption_;
  FormStyle style_;
  gui::BorderStyle border_ = gui::BorderStyle::Sizeable;
  gui::WindowState state_ = gui::WindowState::Normal;
  bool systemMenu_ = true, minimizeBox_ = true, maximizeBox_ = true;
  bool keyPreview_ = false;
  bool acceptFiles_ = false;
  bool positionLocked_ = false;
  bool shownOnce_ = false;
  // SetBoundsCascaded: not called yet, its place waits for the first show,
  // or the child has been placed on the screen.
  enum class Placing { Free, Asked, Placed } placing_ = Placing::Free;
  int modalResult_ = mrNone;
  int modalDepth_ = 0;
  bool freePending_ = false;
  MainMenu* menu_ = nullptr;
  std::vector<std::string> dropped_;
  std::vector<Form*> mdiChildren_;
  Form* mdiParent_ = nullptr;
  Form* activeChild_ = nullptr;  // of an MDI frame: the child last activated
  bool closing_ = false;
  bool showOnCreate_ = false;
  struct Parts;
  Parts* parts_;
};

}  // namespace gui
