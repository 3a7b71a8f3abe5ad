// What an idle vkt_demo costs: the process's CPU time, as a share of one
// core, over a stretch of real time while the instrument is switched off
// (waiting for the power key) and while it stands at the MAIN MENU. The
// front panel runs on Qt's offscreen platform with the real clock, so every
// timer and wait is the program's own. 10 s per state; VKT_BENCH_SHORT
// (the ctest run) measures 0.3 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>

#include "demo/demo_host.h"
#include "demo/main_window.h"
#include "firmware/core/hardware.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_loop.h"
#include "firmware/core/power_on.h"
#include "gui/application.h"
#include "gui/timer.h"

namespace {

bool mainMenuDrawn = false;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `then` once, ms from now, from inside whatever wait the firmware is in.
class Later {
 public:
  Later(unsigned ms, std::function<void()> then) : timer_(ms), then_(std::move(then)) {
    timer_.OnTimer = [this](gui::Component*) {
      timer_.SetEnabled(false);
      then_();
    };
  }

 private:
  gui::Timer timer_;
  std::function<void()> then_;
};

void BM_DemoIdleCpu(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vkt_bench";
  static char* argv[] = {name, nullptr};
  static gui::Application app(argc, argv);
  const unsigned windowMs = std::getenv("VKT_BENCH_SHORT") ? 300 : 10000;
  // The MAIN MENU stands about 4.5 s after the power key.
  constexpr unsigned kPowerOnMs = 6000;

  for (auto _ : state) {
    firmware::InitFirmware();
    auto window = std::make_unique<demo::MainWindow>(false);
    demo::DemoHost host(*window, nullptr);
    double offStart = 0, offShare = 0, menuStart = 0, menuShare = 0;
    bool atMainMenu = false;
    mainMenuDrawn = false;
    firmware::SetTextDrawObserver([](std::string_view text) { mainMenuDrawn |= text == "MAIN MENU"; });
    Later startOff(100, [&] { offStart = CpuSeconds(); });
    Later endOff(100 + windowMs, [&] {
      offShare = (CpuSeconds() - offStart) * 1000.0 / windowMs;
      firmware::PushKey(firmware::kPanelPower);
    });
    const unsigned menuFrom = 100 + windowMs + kPowerOnMs;
    Later startMenu(menuFrom, [&] { menuStart = CpuSeconds(); });
    Later endMenu(menuFrom + windowMs, [&] {
      menuShare = (CpuSeconds() - menuStart) * 1000.0 / windowMs;
      atMainMenu = mainMenuDrawn && firmware::MenuStack.depth == 0;
      firmware::PushKey(firmware::kPanelPower);
    });
    firmware::ShellPowerCycle(firmware::FirmwareMain, false);
    firmware::SetTextDrawObserver(nullptr);
    if (!atMainMenu) state.SkipWithError("the firmware did not stand at the MAIN MENU");
    state.counters["powered_off_cpu_percent"] = offShare * 100;
    state.counters["main_menu_cpu_percent"] = menuShare * 100;
  }
}
BENCHMARK(BM_DemoIdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
