#include "gui/application.h"

#include "gui/bitmap_impl.h"
#include "gui/clock.h"
#include "gui/dialogs.h"
#include "gui/form.h"
#include "gui/form_accessible.h"
#include "gui/form_bridge.h"
#include "gui/messages.h"
#include "gui/posted_queue.h"
#include "gui/qt_bridge.h"
#include "gui/suite_icon.h"
#include "gui/system.h"
#include "gui/test_seam.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <malloc.h>
#include <cstdio>

namespace gui {

namespace {
Application* instance = nullptr;

// The toolkit's helper threads (the X event reader, the file dialog's file
// watcher) would each get a heap arena of their own, which outlives the
// thread's work and is seldom given back; one heap for every thread lets
// the memory a closed dialog freed return to the system.
struct OneHeapArena {
  OneHeapArena() { mallopt(M_ARENA_MAX, 1); }
};
}  // namespace

struct Application::Qt {
  Qt(int& argc, char** argv) : app(argc, argv) {}
  OneHeapArena arena;  // before the application starts its threads
  QApplication app;
  KeyPreviewFilter keys;
  std::vector<Form*> toFree;
  QEventLoop* loop = nullptr;
};

Application::Application(int& argc, char** argv) : qt_(std::make_unique<Qt>(argc, argv)) {
  instance = this;
  // Qt sets the C library's locale from the environment when it starts; the
  // programs read and write numbers with '.' whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window, MDI children and dialogs included, takes the application's
  // icon unless it has its own; without one they show the toolkit's logo.
  Bitmap icon = DrawSuiteIcon();
  QPixmap pixmap = QPixmap::fromImage(detail::ImageOf(icon));
  pixmap.setMask(pixmap.createMaskFromColor(detail::ToQColor(kSuiteIconClear)));
  QApplication::setWindowIcon(QIcon(pixmap));
  qt_->app.installEventFilter(&qt_->keys);
  detail::InstallFormAccessibility();
}

Application::~Application() {
  // Forms go before the Qt application object.
  owned_.clear();
  instance = nullptr;
}

Application* Application::Instance() { return instance; }

void Application::SetTitle(const std::string& title) {
  title_ = title;
  QApplication::setApplicationName(detail::ToScreen(title, ANSI_CHARSET));
}

void Application::Adopt(Form* form) {
  owned_.emplace_back(form);
  if (!mainForm_) mainForm_ = form;
  FormBridge::ShowIfCreatedVisible(*form);
}

void Application::Release(Form* form) {
  const bool owned = std::any_of(owned_.begin(), owned_.end(), [form](const auto& p) { return p.get() == form; });
  if (!owned) return;
  if (std::find(qt_->toFree.begin(), qt_->toFree.end(), form) == qt_->toFree.end()) qt_->toFree.push_back(form);
  QMetaObject::invokeMethod(&qt_->app, [this] { ProcessMessages(); }, ::Qt::QueuedConnection);
}

int Application::Run() {
  if (terminated_) return exitCode_;
  QEventLoop loop;
  qt_->loop = &loop;
  loop.exec();
  qt_->loop = nullptr;
  return exitCode_;
}

void Application::Terminate(int exitCode) {
  if (!terminated_) exitCode_ = exitCode;
  terminated_ = true;
  if (qt_->loop) qt_->loop->quit();
  FormBridge::QuitModalLoops();
}

void Application::ResetTermination() {
  terminated_ = false;
  exitCode_ = 0;
}

void Application::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  DeliverPostedMessages();
  // Forms closed with the Free action go once their handlers have returned.
  while (!qt_->toFree.empty()) {
    Form* form = qt_->toFree.back();
    qt_->toFree.pop_back();
    if (mainForm_ == form) mainForm_ = nullptr;
    std::erase_if(owned_, [form](const auto& p) { return p.get() == form; });
  }
}

void Application::WaitMessages(int maxMs) {
  if (!Clock::IsVirtual() && (maxMs > 0 || maxMs == kNoTimeLimit)) {
    // The single-shot timer bounds the wait when no event comes.
    if (maxMs > 0) QTimer::singleShot(maxMs, &qt_->app, [] {});
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  ProcessMessages();
}

void Application::HandleException(const char* what) {
  std::fprintf(stderr, "%s: %s\n", title_.c_str(), what);
  MessageBox(what, title_.empty() ? "Error" : title_.c_str(), MB_OK | MB_ICONERROR);
  Terminate(1);
}

void Init() {
  Clock::UseReal();
  detail::ClearPostedMessages();
  test::Reset();
  SetCursor(Cursor::Default);
  if (instance) instance->ResetTermination();
}

}  // namespace gui
