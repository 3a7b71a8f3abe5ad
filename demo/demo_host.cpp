#include "demo/demo_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gui/application.h"
#include "gui/clock.h"
#include "gui/dialogs.h"
#include "gui/timer.h"

namespace demo {

DemoHost::DemoHost(MainWindow& window, std::function<void()> closeProgram)
    : window_(window), closeProgram_(std::move(closeProgram)) {
  firmware::SetHost(this);
}

DemoHost::~DemoHost() {
  if (firmware::CurrentHost() == this) firmware::SetHost(nullptr);
}

void DemoHost::DispatchPending(bool mayWait) {
  // The firmware's working loops poll, as on the instrument; waiting up to a
  // millisecond for the next event keeps them from using a whole core.
  if (gui::Application* app = gui::Application::Instance()) app->WaitMessages(mayWait ? 1 : 0);
}

void DemoHost::WaitForEvent() {
  if (gui::Application* app = gui::Application::Instance()) app->WaitMessages(gui::Application::kNoTimeLimit);
}

void DemoHost::RepaintDisplay() { window_.RepaintDisplay(); }

void DemoHost::SleepMs(std::uint32_t ms) {
  // A timer of 0 ms never fires; the shortest wait is one millisecond.
  const std::uint32_t interval = std::max<std::uint32_t>(ms, 1);
  const std::int64_t end = gui::Clock::NowMs() + interval;
  bool woken = false;
  gui::Timer wake(interval);
  wake.OnTimer = [&](gui::Component*) {
    woken = true;
    wake.SetEnabled(false);
  };
  // Each pass blocks until an event (the wake timer at the latest) instead of
  // polling; on the virtual clock the pass moves time to the end instead.
  firmware::WaitUntil([&] {
    firmware::PumpMessages();
    if (!woken && gui::Clock::IsVirtual()) gui::Clock::Advance(std::max<std::int64_t>(end - gui::Clock::NowMs(), 0));
    return woken;
  });
}

void DemoHost::LedChanged(int led, bool on) { window_.ShowLed(led, on); }

void DemoHost::ContinueShown(bool shown) { window_.ShowContinue(shown); }

bool DemoHost::AskYesNo(const char* text, const char* title) {
  return gui::MessageBox(text, title, gui::MB_YESNO | gui::MB_ICONWARNING) == gui::IDYES;
}

void DemoHost::ShowMessage(const char* text, const char* title, firmware::MessageIcon icon) {
  const unsigned iconFlag = icon == firmware::MessageIcon::Warning ? gui::MB_ICONWARNING : gui::MB_ICONERROR;
  gui::MessageBox(text, title, gui::MB_OK | iconFlag);
}

void DemoHost::ExitProgram() {
  if (closeProgram_) closeProgram_();
  std::fflush(nullptr);
  std::exit(0);
}

}  // namespace demo
