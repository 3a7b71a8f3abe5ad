#include "gui/form.h"

#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/bitmap_impl.h"
#include "gui/form_bridge.h"
#include "gui/menus.h"
#include "gui/messages.h"
#include "gui/posted_queue.h"
#include "gui/qt_bridge.h"
#include "gui/test_seam.h"

#include "common/bounded_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <tuple>
#include <utility>

namespace gui {

namespace {

// Frame metrics of the classic desktop, so that outer sizes given by the
// programs keep their client sizes.
constexpr int kBorder = 4;
constexpr int kCaption = 22;
constexpr int kToolCaption = 16;
constexpr int kMenuBar = 20;

// A key press made by PressKey has been through the preview already.
bool pressingKey = false;

std::vector<QEventLoop*>& ModalLoops() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

ShiftState ShiftFromQt(Qt::KeyboardModifiers m) {
  ShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form* f) : form_(f) {
    setProperty("gui_form", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(f)));
    // Queued: Qt goes on using the window that lost the focus after it
    // reports the change.
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
          if (releasePending_) Release();
        },
        Qt::QueuedConnection);
  }
  // A hidden window gives back its native window and with it the pixels of
  // its backing store (a curtain over the frame holds megabytes); showing it
  // again makes new ones. The window system reports the loss of the focus
  // after the window is hidden: while Qt still takes the window for its
  // focus window, destroying the native window has Qt hand the focus on
  // through the window itself, which creates it anew half-way through its
  // end and leaves the widget counted as created with no native window (a
  // raise of it crashes). Such a window is given back once the focus has
  // left it.
  void Release() {
    releasePending_ = false;
    if (!isHidden() || !testAttribute(Qt::WA_WState_Created)) return;
    if (windowHandle() && QGuiApplication::focusWindow() == windowHandle()) {
      releasePending_ = true;
      return;
    }
    destroy(true, true);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    FormBridge::UserClose(*form_);
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (!FormBridge::Syncing(*form_)) FormBridge::UserResize(*form_, width(), height() - form_->MenuHeight());
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    // Where the inside of the window is: x() and y() are those of the frame
    // a window manager draws around it.
    if (isWindow() && !FormBridge::Syncing(*form_)) FormBridge::UserMove(*form_, geometry().x(), geometry().y());
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (!isWindow()) return;
    if (e->type() == QEvent::ActivationChange) FormBridge::Activate(*form_, isActiveWindow());
    if (e->type() == QEvent::WindowStateChange && !FormBridge::Syncing(*form_)) {
      const Qt::WindowStates s = windowState();
      FormBridge::StateChanged(*form_, (s & Qt::WindowMinimized)   ? WindowState::Minimized
                                       : (s & Qt::WindowMaximized) ? WindowState::Maximized
                                                                   : WindowState::Normal);
    }
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!FormBridge::Key(*form_, VirtualKeyFromQt(e->key()), ShiftFromQt(e->modifiers()), false)) e->ignore();
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    std::vector<std::string> paths;
    for (const QUrl& url : e->mimeData()->urls()) {
      if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    }
    if (!paths.empty()) form_->DropFiles(paths);
    e->acceptProposedAction();
  }

 private:
  Form* form_;
  bool releasePending_ = false;
};

// Sub-window of an MDI child: its close box goes through the form's Close.
class ChildFrame : public QMdiSubWindow {
 public:
  explicit ChildFrame(Form* f) : form_(f) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    FormBridge::UserClose(*form_);
  }
  void changeEvent(QEvent* e) override {
    QMdiSubWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !FormBridge::Syncing(*form_)) {
      FormBridge::StateChanged(*form_, isMinimized()   ? WindowState::Minimized
                                       : isMaximized() ? WindowState::Maximized
                                                       : WindowState::Normal);
    }
  }
  void resizeEvent(QResizeEvent* e) override {
    QMdiSubWindow::resizeEvent(e);
    if (!FormBridge::Syncing(*form_) && !isMinimized()) {
      const int fw = form_->FrameWidth();
      FormBridge::UserResize(*form_, width() - 2 * fw, height() - 2 * fw - form_->CaptionHeight() - form_->MenuHeight());
    }
  }

 private:
  Form* form_;
};

}  // namespace

struct Form::Parts {
  FormWindow* window = nullptr;
  QWidget* client = nullptr;
  QPointer<QMdiArea> mdi;
  QPointer<ChildFrame> sub;
  QPointer<QWidget> menuBar;
  QEventLoop* modalLoop = nullptr;
  bool syncing = false;
};

namespace {
struct SyncScope {
  explicit SyncScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~SyncScope() { flag_ = old_; }
  bool& flag_;
  bool old_;
};
}  // namespace

Form::Form(FormStyle style) : Control(nullptr), style_(style), parts_(new Parts) {
  detail::RegisterForm(this);
  Control::SetVisible(false);
  SetBounds(0, 0, 400, 300);
  parts_->window = new FormWindow(this);
  parts_->client = new QWidget(parts_->window);
  parts_->client->setAutoFillBackground(true);
  peer().Attach(parts_->window, parts_->client);
  if (style_ == FormStyle::MDIForm) {
    parts_->mdi = new QMdiArea(parts_->client);
    // Qt reports the active sub-window again each time the frame gets the
    // focus back (from a dialog, a banner, another program) and reports none
    // while the frame has lost it; a child hears of it only when the active
    // child really changes.
    QObject::connect(parts_->mdi, &QMdiArea::subWindowActivated, [this](QMdiSubWindow* sub) {
      if (!sub) return;
      Form* next = nullptr;
      for (Form* child : mdiChildren_) {
        if (child->parts_->sub == sub) next = child;
      }
      if (!next || next == activeChild_) return;
      Form* previous = activeChild_;
      activeChild_ = next;
      if (previous) previous->HandleActivate(false);
      next->HandleActivate(true);
    });
  }
  if (style_ == FormStyle::MDIChild) {
    Application* app = Application::Instance();
    Form* frame = app ? app->MainForm() : nullptr;
    if (frame && frame->parts_->mdi) {
      mdiParent_ = frame;
      frame->mdiChildren_.push_back(this);
      parts_->sub = new ChildFrame(this);
      parts_->sub->setWidget(parts_->window);
      parts_->sub->setAttribute(Qt::WA_DeleteOnClose, false);
      frame->parts_->mdi->addSubWindow(parts_->sub);
      parts_->sub->hide();
    }
    showOnCreate_ = true;
  }
  ApplyWindowFlags();
  Attached();
  SyncBounds();
}

Form::~Form() {
  detail::UnregisterForm(this);
  // The window goes after this body, and hiding its children then reports
  // a change of the active child, which must no longer reach this form.
  if (parts_->mdi) QObject::disconnect(parts_->mdi, nullptr, nullptr, nullptr);
  if (parts_->modalLoop) parts_->modalLoop->quit();
  for (Form* child : mdiChildren_) child->mdiParent_ = nullptr;
  if (mdiParent_) {
    std::erase(mdiParent_->mdiChildren_, this);
    if (mdiParent_->activeChild_ == this) mdiParent_->activeChild_ = nullptr;
  }
  Application* app = Application::Instance();
  if (app && app->MainForm() == this) app->SetMainForm(nullptr);
  // The sub-window owns the form's widget: deleting it deletes both.
  if (parts_->sub) {
    peer().widget = nullptr;
    delete parts_->sub.data();
  }
  delete parts_;
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  SyncText();
}

void Form::SyncText() {
  const QString text = detail::ToScreen(caption_, GetCharset());
  parts_->window->setWindowTitle(text);
  if (parts_->sub) parts_->sub->setWindowTitle(text);
  SyncName();
}

void Form::SetCharset(int charset) {
  gui::Font f = GetFont();
  if (f.Charset == charset) return;
  f.Charset = charset;
  SetFont(f);
  // Every control shows its texts again in the code page of the new set.
  std::vector<Control*> stack{this};
  while (!stack.empty()) {
    Control* c = stack.back();
    stack.pop_back();
    c->SyncText();
    if (c->showHint_) c->SetHint(c->hint_);
    for (Control* child : c->children_) stack.push_back(child);
  }
  if (menu_) menu_->Refresh();
}

void Form::SetFormStyle(FormStyle style) {
  if (style_ == FormStyle::MDIForm || style_ == FormStyle::MDIChild) return;
  if (style == FormStyle::MDIForm || style == FormStyle::MDIChild) return;
  style_ = style;
  ApplyWindowFlags();
}

void Form::SetBorderStyle(gui::BorderStyle border) {
  border_ = border;
  ApplyWindowFlags();
  SyncBounds();
}

void Form::SetBorderIcons(bool systemMenu, bool minimize, bool maximize) {
  systemMenu_ = systemMenu;
  minimizeBox_ = minimize;
  maximizeBox_ = maximize;
  ApplyWindowFlags();
}

void Form::ApplyWindowFlags() {
  if (parts_->sub) {
    Qt::WindowFlags f = Qt::SubWindow | Qt::WindowTitleHint;
    if (systemMenu_) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox_) f |= Qt::WindowMinimizeButtonHint;
    if (maximizeBox_) f |= Qt::WindowMaximizeButtonHint;
    parts_->sub->setWindowFlags(f);
    return;
  }
  const bool wasVisible = parts_->window->isVisible();
  Qt::WindowFlags f = Qt::Window;
  if (border_ == gui::BorderStyle::None) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (border_ == gui::BorderStyle::ToolWindow || border_ == gui::BorderStyle::SizeToolWin) f |= Qt::Tool;
    if (border_ == gui::BorderStyle::Dialog) f |= Qt::Dialog;
    if (systemMenu_) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox_ && border_ != gui::BorderStyle::Dialog) f |= Qt::WindowMinimizeButtonHint;
    if (maximizeBox_ && border_ != gui::BorderStyle::Dialog) f |= Qt::WindowMaximizeButtonHint;
  }
  if (style_ == FormStyle::StayOnTop) f |= Qt::WindowStaysOnTopHint;
  {
    SyncScope scope(parts_->syncing);
    parts_->window->setWindowFlags(f);
    if (wasVisible) parts_->window->show();
  }
  SyncBounds();
}

int Form::FrameWidth() const { return border_ == gui::BorderStyle::None ? 0 : kBorder; }

int Form::CaptionHeight() const {
  if (border_ == gui::BorderStyle::None) return 0;
  if (border_ == gui::BorderStyle::ToolWindow || border_ == gui::BorderStyle::SizeToolWin) return kToolCaption;
  return kCaption;
}

int Form::MenuHeight() const { return menu_ ? kMenuBar : 0; }

int Form::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }

int Form::ClientHeight() const {
  return std::max(0, Height() - 2 * FrameWidth() - CaptionHeight() - MenuHeight());
}

void Form::SetClientSize(int width, int height) {
  SetBounds(Left(), Top(), width + 2 * FrameWidth(), height + 2 * FrameWidth() + CaptionHeight() + MenuHeight());
}

void Form::SetBounds(int left, int top, int width, int height) { Control::SetBounds(left, top, width, height); }

void Form::SyncBounds() {
  if (!parts_ || !parts_->window) return;
  SyncScope scope(parts_->syncing);
  const int cw = ClientWidth(), ch = ClientHeight(), mh = MenuHeight();
  if (parts_->sub) {
    parts_->sub->setGeometry(Left(), Top(), Width(), Height());
  } else if (state_ == gui::WindowState::Normal) {
    parts_->window->setGeometry(Left() + FrameWidth(), Top() + FrameWidth() + CaptionHeight(), cw, ch + mh);
    // Only a sizeable border lets the user resize the window; a window
    // manager then also leaves out the maximise button.
    if (border_ == gui::BorderStyle::Sizeable || border_ == gui::BorderStyle::SizeToolWin) {
      parts_->window->setMinimumSize(0, 0);
      parts_->window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
      parts_->window->setFixedSize(cw, ch + mh);
    }
  }
  if (parts_->menuBar) parts_->menuBar->setGeometry(0, 0, cw, mh);
  parts_->client->setGeometry(0, mh, cw, ch);
  const Rect rest = AlignControls();
  if (parts_->mdi) parts_->mdi->setGeometry(rest.Left, rest.Top, rest.Width(), rest.Height());
}

void Form::CenterOnScreen() {
  const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  SetBounds((screen.width() - Width()) / 2, (screen.height() - Height()) / 2, Width(), Height());
}

void Form::CenterOver(const Form& other, int dx, int dy) {
  SetBounds(other.Left() + (other.Width() - Width()) / 2 + dx, other.Top() + (other.Height() - Height()) / 2 + dy,
            Width(), Height());
}

void Form::SetWindowState(gui::WindowState state) {
  state_ = state;
  if (!Visible()) return;
  SyncScope scope(parts_->syncing);
  QWidget* outer = FormBridge::OuterWidget(*this);
  switch (state) {
    case gui::WindowState::Minimized:
      outer->showMinimized();
      break;
    case gui::WindowState::Maximized:
      outer->showMaximized();
      break;
    case gui::WindowState::Normal:
      outer->showNormal();
      break;
  }
  if (state == gui::WindowState::Normal) SyncBounds();
  if (state == gui::WindowState::Maximized && !parts_->sub) {
    // The frame of a maximised window is outside the screen.
    const QRect g = parts_->window->geometry();
    HandleUserResize(g.width(), g.height() - MenuHeight());
  }
}

void Form::SetVisible(bool visible) { ApplyVisible(visible, true); }

void Form::SetVisibleQuietly(bool visible) { ApplyVisible(visible, false); }

void Form::ApplyVisible(bool visible, bool runHandlers) {
  if (visible == Visible()) return;
  Control::SetVisible(visible);
  QWidget* outer = FormBridge::OuterWidget(*this);
  if (visible) {
    if (!shownOnce_ || placing_ == Placing::Asked) CascadeOverCovered();
    {
      SyncScope scope(parts_->syncing);
      SyncBounds();
      if (parts_->sub) parts_->window->show();
      outer->show();
    }
    if (state_ != gui::WindowState::Normal) SetWindowState(state_);
    shownOnce_ = true;
    if (runHandlers) detail::Fire(OnShow, this);
    if (parts_->sub && mdiParent_ && mdiParent_->parts_->mdi) {
      mdiParent_->parts_->mdi->setActiveSubWindow(parts_->sub);
    } else {
      detail::ActivateWindow(parts_->window);
    }
    detail::KeepModalOnTop(outer);
  } else {
    {
      SyncScope scope(parts_->syncing);
      outer->hide();
      if (outer == parts_->window && parts_->window->isWindow()) parts_->window->Release();
    }
    if (runHandlers) detail::Fire(OnHide, this);
  }
}

void Form::SetBoundsCascaded(int left, int top, int width, int height) {
  if (placing_ == Placing::Placed) {
    SetBounds(Left(), Top(), width, height);
    KeepInsideMdiArea();
    return;
  }
  SetBounds(left, top, width, height);
  placing_ = Placing::Asked;
  if (Visible()) CascadeOverCovered();
}

namespace {
// The room an MDI child has inside its frame: the area between the tool
// and status bars; empty before the frame is laid out.
QSize MdiRoom(const QMdiArea* area) { return area ? area->size() : QSize(); }
// Where a child's edge at `at` goes along a side of the area `room` long
// so that all of its `size` lies inside, as far as the size allows.
int InsideRoom(int at, int size, int room) { return std::max(0, std::min(at, room - size)); }
}  // namespace

void Form::KeepInsideMdiArea() {
  if (!mdiParent_ || state_ != gui::WindowState::Normal) return;
  const QSize room = MdiRoom(mdiParent_->parts_->mdi);
  if (room.isEmpty()) return;
  const int left = InsideRoom(Left(), Width(), room.width());
  const int top = InsideRoom(Top(), Height(), room.height());
  if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

void Form::CascadeOverCovered() {
  if (!mdiParent_ || state_ != gui::WindowState::Normal) return;
  if (placing_ == Placing::Asked) placing_ = Placing::Placed;
  const QSize room = MdiRoom(mdiParent_->parts_->mdi);
  const auto fits = [this, &room](int left, int top) {
    return room.isEmpty() || (left + Width() <= room.width() && top + Height() <= room.height());
  };
  // The child shown that a place would hide completely, if any.
  const auto covered = [this](int left, int top) -> const Form* {
    for (const Form* other : mdiParent_->mdiChildren_) {
      if (other != this && other->Visible() && other->state_ == gui::WindowState::Normal && left <= other->Left() &&
          top <= other->Top() && left + Width() >= other->Left() + other->Width() &&
          top + Height() >= other->Top() + other->Height()) {
        return other;
      }
    }
    return nullptr;
  };
  // Title bar, close box and bottom rows inside the area, as far as the
  // child's size allows.
  int left = Left(), top = Top();
  if (!room.isEmpty()) {
    left = InsideRoom(left, Width(), room.width());
    top = InsideRoom(top, Height(), room.height());
  }
  // Each step leaves the title bar and left edge of the child it would
  // have hidden in sight; a child hidden in turn moves it on.
  const int step = CaptionHeight() + FrameWidth();
  const Form* other = covered(left, top);
  for (size_t tries = 0; other && tries < mdiParent_->mdiChildren_.size(); ++tries) {
    if (!fits(other->Left() + step, other->Top() + step)) break;
    left = other->Left() + step;
    top = other->Top() + step;
    other = covered(left, top);
  }
  // Once a step would leave the area the cascade starts again at the top
  // left: the first of its places down the diagonal, else of its grid
  // nearest the top left, that hides no child.
  const auto restart = [&]() {
    for (int at = 0; fits(at, at); at += step) {
      if (!covered(at, at)) return std::pair(at, at);
    }
    for (int sum = 0;; sum += step) {
      bool inside = false;
      for (int x = 0; x <= sum; x += step) {
        if (!fits(x, sum - x)) continue;
        inside = true;
        if (!covered(x, sum - x)) return std::pair(x, sum - x);
      }
      if (!inside) return std::pair(left, top);
    }
  };
  if (other && step > 0) std::tie(left, top) = restart();
  Control::SetBounds(left, top, Width(), Height());
}

void Form::SetTabOrder(const std::vector<Control*>& controls) {
  for (size_t i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(controls[i - 1]->peer().widget, controls[i]->peer().widget);
  }
}

void Form::Close() {
  if (IsModal()) {
    SetModalResult(mrCancel);
    return;
  }
  if (closing_) return;
  bool canClose = true;
  detail::Fire(OnCloseQuery, this, canClose);
  if (!canClose) return;
  CloseAction action = CloseAction::Hide;
  if (style_ == FormStyle::MDIChild) action = minimizeBox_ ? CloseAction::Minimize : CloseAction::None;
  // While its close handler runs (which may ask a question) the form is
  // neither activated nor sent messages; one that stays open is again.
  closing_ = true;
  detail::Fire(OnClose, this, action);
  closing_ = action == CloseAction::Free;
  if (action == CloseAction::None) return;
  Application* app = Application::Instance();
  if (app && app->MainForm() == this) {
    app->Terminate(app->ExitCode());
    return;
  }
  switch (action) {
    case CloseAction::Hide:
      SetVisible(false);
      break;
    case CloseAction::Minimize:
      SetWindowState(gui::WindowState::Minimized);
      break;
    case CloseAction::Free:
      // Nothing repaints a window on its way out.
      FormBridge::OuterWidget(*this)->setUpdatesEnabled(false);
      SetVisible(false);
      if (app) app->Release(this);
      break;
    case CloseAction::None:
      break;
  }
}

void Form::HandleUserClose() {
  Close();
}

void Form::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone && parts_->modalLoop) parts_->modalLoop->quit();
}

int Form::ShowModal() {
  Application* app = Application::Instance();
  if (test::ScriptsActive()) {
    // A test can see which forms ran modally, and in what order.
    test::Asked asked;
    asked.kind = test::Kind::Modal;
    asked.caption = caption_;
    asked.form = this;
    test::Note(asked);
  }
  modalResult_ = mrNone;
  ++modalDepth_;
  parts_->window->setWindowModality(Qt::ApplicationModal);
  SetVisible(true);
  for (;;) {
    if (app && app->Terminated()) modalResult_ = mrCancel;
    if (modalResult_ != mrNone) {
      // Ending the run closes the form; a refused close keeps it running.
      bool canClose = true;
      detail::Fire(OnCloseQuery, this, canClose);
      CloseAction action = CloseAction::Hide;
      if (canClose) detail::Fire(OnClose, this, action);
      if ((canClose && action != CloseAction::None) || (app && app->Terminated())) break;
      modalResult_ = mrNone;
      continue;
    }
    if (test::ScriptsActive()) {
      if (app) app->ProcessMessages();
      if (modalResult_ != mrNone) continue;
      if (!test::RunModalStep(*this)) modalResult_ = mrCancel;
      continue;
    }
    QEventLoop loop;
    QEventLoop* outer = parts_->modalLoop;
    parts_->modalLoop = &loop;
    ModalLoops().push_back(&loop);
    loop.exec();
    std::erase(ModalLoops(), &loop);
    parts_->modalLoop = outer;
  }
  --modalDepth_;
  SetVisible(false);
  parts_->window->setWindowModality(Qt::NonModal);
  return modalResult_;
}

void Form::BringToFront() {
  if (parts_->sub && mdiParent_ && mdiParent_->parts_->mdi) {
    if (state_ == gui::WindowState::Minimized) SetWindowState(gui::WindowState::Normal);
    mdiParent_->parts_->mdi->setActiveSubWindow(parts_->sub);
    return;
  }
  detail::ActivateWindow(parts_->window);
}

bool Form::Active() const {
  if (parts_->sub) return mdiParent_ && mdiParent_->ActiveMDIChild() == this;
  return parts_->window->isActiveWindow();
}

void Form::HandleUserResize(int clientWidth, int clientHeight) {
  int w = clientWidth + 2 * FrameWidth();
  int h = clientHeight + 2 * FrameWidth() + CaptionHeight() + MenuHeight();
  if (w == Width() && h == Height()) return;
  bool allow = true;
  detail::Fire(OnCanResize, this, w, h, allow);
  if (!allow) {
    SyncBounds();
    return;
  }
  Control::SetBounds(Left(), Top(), w, h);
  detail::Fire(OnResize, this);
}

void Form::HandleActivate(bool active) {
  if (closing_) return;
  if (active) {
    detail::Fire(OnActivate, this);
  } else {
    detail::Fire(OnDeactivate, this);
  }
}

namespace {
bool PressRoleButton(Control* c, uint16_t key) {
  if (!c->Visible() || !c->Enabled()) return false;
  if (c->HandleRoleKey(key)) return true;
  for (Control* child : c->Controls()) {
    if (PressRoleButton(child, key)) return true;
  }
  return false;
}
}  // namespace

bool Form::HandleKey(uint16_t key, ShiftState shift, bool fromPreview) {
  if (fromPreview == keyPreview_ && OnKeyDown) {
    uint16_t k = key;
    detail::Fire(OnKeyDown, this, k, shift);
    if (k == 0) return true;
    key = k;
  }
  if (!fromPreview) return false;
  if (key == VK_RETURN || key == VK_ESCAPE) {
    if (key == VK_RETURN) {
      if (QWidget* focus = QApplication::focusWidget()) {
        QVariant v = focus->property("gui_control");
        if (v.isValid()) {
          auto* c = reinterpret_cast<Control*>(v.value<quintptr>());
          if (c->OwnerForm() == this) {
            if (!(shift & ssCtrl) && c->TakesReturn()) return false;
            if (c->PressedByReturn()) return true;
          }
        }
      }
    }
    return PressRoleButton(this, key);
  }
  return false;
}

void Form::PressKey(uint16_t key, ShiftState shift) {
  if (HandleKey(key, shift, true)) return;
  QWidget* target = QApplication::focusWidget();
  if (!target || FormBridge::FormOfWidget(target) != this) target = parts_->window;
  Qt::KeyboardModifiers mods;
  if (shift & ssShift) mods |= Qt::ShiftModifier;
  if (shift & ssCtrl) mods |= Qt::ControlModifier;
  if (shift & ssAlt) mods |= Qt::AltModifier;
  QString text;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_SPACE) {
    text = QChar((key >= 'A' && key <= 'Z' && !(shift & ssShift)) ? key + 32 : key);
  }
  QKeyEvent press(QEvent::KeyPress, QtKeyFromVirtualKey(key), mods, text);
  QKeyEvent release(QEvent::KeyRelease, QtKeyFromVirtualKey(key), mods, text);
  pressingKey = true;
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  pressingKey = false;
}

void Form::SetMenu(MainMenu* menu) {
  menu_ = menu;
  parts_->menuBar = FormBridge::MenuBarHost(*this);
  SyncBounds();
}

int Form::MDIChildCount() const { return static_cast<int>(mdiChildren_.size()); }

Form* Form::MDIChildren(int index) const {
  if (index < 0 || index >= MDIChildCount()) return nullptr;
  return mdiChildren_[static_cast<size_t>(index)];
}

Form* Form::ActiveMDIChild() const {
  if (!parts_->mdi) return nullptr;
  QMdiSubWindow* sub = parts_->mdi->activeSubWindow();
  for (Form* child : mdiChildren_) {
    if (sub && child->parts_->sub == sub && child->Visible()) return child;
  }
  return nullptr;
}

bool Form::HasMDIChild(const Form* child) const {
  return std::find(mdiChildren_.begin(), mdiChildren_.end(), child) != mdiChildren_.end();
}

void Form::SetAcceptFiles(bool accept) {
  acceptFiles_ = accept;
  parts_->window->setAcceptDrops(accept);
}

size_t Form::DroppedFileName(int index, char* dst, size_t size) const {
  if (index < 0 || index >= DroppedFileCount()) return common::CopyText(dst, size, "");
  return common::CopyText(dst, size, dropped_[static_cast<size_t>(index)].c_str());
}

void Form::DropFiles(const std::vector<std::string>& paths) {
  if (!acceptFiles_ || paths.empty()) return;
  dropped_ = paths;
  PostMessage(this, WM_DROPFILES, 0, 0);
}

void Form::Dispatch(const Message& message) {
  if (message.Msg == WM_CLOSE) Close();
}

void Form::WindowImage(Bitmap& image) const {
  const int fw = FrameWidth(), ch = CaptionHeight();
  image.SetSize(Width(), Height());
  QImage& img = detail::ImageOf(image);
  img.fill(detail::ToQColor(clBtnFace));
  QPainter p(&img);
  if (fw > 0) {
    p.setPen(detail::ToQColor(clGray));
    p.drawRect(0, 0, Width() - 1, Height() - 1);
    QLinearGradient bar(0, 0, Width(), 0);
    bar.setColorAt(0, detail::ToQColor(0x6A2400));
    bar.setColorAt(1, detail::ToQColor(0xF0CAA6));
    p.fillRect(fw, fw, Width() - 2 * fw, ch, bar);
    p.setPen(Qt::white);
    QFont f = detail::ToQFont(gui::Font{"MS Sans Serif", 8, clWhite, true}, 96);
    p.setFont(f);
    p.drawText(QRect(fw + 4, fw, Width() - 2 * fw - 8, ch), Qt::AlignVCenter | Qt::AlignLeft,
               detail::ToScreen(caption_, GetCharset()));
  }
  parts_->window->render(&p, QPoint(fw, fw + ch), QRegion(), QWidget::DrawChildren);
}

// ---- bridge ----

void FormBridge::ShowIfCreatedVisible(Form& form) {
  if (form.showOnCreate_) form.SetVisible(true);
}

void FormBridge::QuitModalLoops() {
  for (QEventLoop* loop : ModalLoops()) loop->quit();
}

Form* FormBridge::FormOfWidget(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property("gui_form");
    if (v.isValid()) return reinterpret_cast<Form*>(v.value<quintptr>());
  }
  return nullptr;
}

QWidget* FormBridge::OuterWidget(const Form& form) {
  if (form.parts_->sub) return form.parts_->sub;
  return form.parts_->window;
}

QWidget* FormBridge::MenuBarHost(const Form& form) { return form.parts_->window->findChild<QWidget*>("gui_menubar"); }

void FormBridge::UserClose(Form& form) { detail::Guard([&] { form.HandleUserClose(); }); }

void FormBridge::UserResize(Form& form, int clientWidth, int clientHeight) {
  detail::Guard([&] { form.HandleUserResize(clientWidth, clientHeight); });
}

void FormBridge::UserMove(Form& form, int left, int top) {
  if (form.positionLocked_ && form.shownOnce_) {
    form.SyncBounds();
    return;
  }
  form.Control::SetBounds(left - form.FrameWidth(), top - form.FrameWidth() - form.CaptionHeight(), form.Width(),
                          form.Height());
}

void FormBridge::Activate(Form& form, bool active) { form.HandleActivate(active); }

bool FormBridge::Key(Form& form, uint16_t key, ShiftState shift, bool preview) {
  bool used = false;
  detail::Guard([&] { used = form.HandleKey(key, shift, preview); });
  return used;
}

void FormBridge::StateChanged(Form& form, WindowState state) { form.state_ = state; }

bool FormBridge::Syncing(const Form& form) { return form.parts_->syncing; }

bool FormBridge::ShowsAsDialog(const Form& form) {
  return !form.parts_->sub && (form.IsModal() || form.border_ == BorderStyle::Dialog);
}

bool KeyPreviewFilter::eventFilter(QObject* watched, QEvent* event) {
  if (pressingKey || event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  // Qt offers an unused key to each parent in turn; the preview is only for
  // the first receiver.
  QWidget* focus = QApplication::focusWidget();
  if (w != (focus ? focus : w->window())) return false;
  Form* form = FormBridge::FormOfWidget(w);
  if (!form) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  return FormBridge::Key(*form, VirtualKeyFromQt(key->key()), ShiftFromQt(key->modifiers()), true);
}

}  // namespace gui
