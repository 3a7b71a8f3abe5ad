// The firmware's host in the demo program: the window serves the pumps, the
// timers run on the GUI layer's clock, questions and messages are message
// boxes, and the end of the program takes the window down first.
#pragma once

#include <cstdint>
#include <functional>

#include "demo/main_window.h"
#include "firmware/core/host.h"

namespace demo {

class DemoHost : public firmware::Host {
 public:
  // Installs itself as the firmware's host; closeProgram destroys the
  // windows and the application object before the process ends.
  DemoHost(MainWindow& window, std::function<void()> closeProgram);
  ~DemoHost() override;
  DemoHost(const DemoHost&) = delete;
  DemoHost& operator=(const DemoHost&) = delete;

  void DispatchPending(bool mayWait) override;
  void WaitForEvent() override;
  void RepaintDisplay() override;
  // Waits on the host's events until a single-shot timer of ms fires. On the
  // virtual clock of tests, where time stands still by itself, the wait moves
  // it on.
  void SleepMs(std::uint32_t ms) override;
  void LedChanged(int led, bool on) override;
  void ContinueShown(bool shown) override;
  bool AskYesNo(const char* text, const char* title) override;
  void ShowMessage(const char* text, const char* title, firmware::MessageIcon icon) override;
  [[noreturn]] void ExitProgram() override;

 private:
  MainWindow& window_;
  std::function<void()> closeProgram_;
};

}  // namespace demo
