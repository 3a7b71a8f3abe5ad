// What an idle vkt_demo costs: the process's CPU time, as a share of one
// core, over a stretch of real time while the instrument is switched off
// (waiting for the power key), while it stands at the MAIN MENU, and while
// the screens that watch for a result or for the far end stand before Start:
// RECEIVING, SPECTRUM ANALYZER and QUICK XTALK. The front panel runs on Qt's
// offscreen platform with the real clock, so every timer and wait is the
// program's own; the keys go in as the panel's. 10 s per state;
// VKT_BENCH_SHORT (the ctest run) measures 0.3 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

using firmware::PanelKeyIndex;
constexpr PanelKeyIndex kEnter = 23, kEsc = firmware::kPanelEsc, kDown = firmware::kPanelDown;

// One idle state: the keys that lead there from the state before, and the
// text that only the state's own screen draws after the last of them.
struct IdleState {
  const char* counter;
  std::vector<PanelKeyIndex> keys;
  std::string_view shows;
  unsigned settleMs;
};

// From the MAIN MENU with the cursor on SINGLE TESTS. Each Esc goes back one
// menu, which keeps its cursor.
const std::vector<IdleState> kStates = {
    {"powered_off_cpu_percent", {}, {}, 100},
    // The MAIN MENU stands about 4.5 s after the power key.
    {"main_menu_cpu_percent", {firmware::kPanelPower}, "MAIN MENU", 6000},
    {"receiving_cpu_percent", {kEnter, kDown, kEnter}, "PRESS START", 1000},
    {"spectrum_analyzer_cpu_percent", {kEsc, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kEnter},
     "SPECTRUM ANALYZER", 1000},
    {"quick_xtalk_cpu_percent",
     {kEsc, kEsc, kDown, kDown, kDown, kEnter, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
      kDown, kDown, kEnter},
     "QUICK XTALK TEST PROGRAM", 1000},
};
constexpr unsigned kKeyGapMs = 300;

std::string_view awaited;
bool awaitedDrawn = false;

void BM_DemoIdleCpu(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vkt_bench";
  static char* argv[] = {name, nullptr};
  static gui::Application app(argc, argv);
  const unsigned windowMs = std::getenv("VKT_BENCH_SHORT") ? 300 : 10000;

  for (auto _ : state) {
    firmware::InitFirmware();
    auto window = std::make_unique<demo::MainWindow>(false);
    demo::DemoHost host(*window, nullptr);
    std::vector<double> shares(kStates.size(), 0);
    std::string missed;
    firmware::SetTextDrawObserver([](std::string_view text) { awaitedDrawn |= !awaited.empty() && text == awaited; });
    std::vector<std::unique_ptr<Later>> script;
    unsigned at = 0;
    std::vector<double> starts(kStates.size(), 0);
    for (std::size_t i = 0; i < kStates.size(); ++i) {
      const IdleState& s = kStates[i];
      for (std::size_t k = 0; k < s.keys.size(); ++k) {
        const bool last = k + 1 == s.keys.size();
        script.push_back(std::make_unique<Later>(at, [&s, k, last] {
          // Only what is drawn after the last key shows that the state stands.
          if (last) {
            awaited = s.shows;
            awaitedDrawn = false;
          }
          firmware::PushKey(s.keys[k]);
        }));
        at += kKeyGapMs;
      }
      at += s.settleMs;
      script.push_back(std::make_unique<Later>(at, [&starts, i] { starts[i] = CpuSeconds(); }));
      at += windowMs;
      script.push_back(std::make_unique<Later>(at, [&, i] {
        shares[i] = (CpuSeconds() - starts[i]) * 1000.0 / windowMs;
        if (!kStates[i].shows.empty() && !awaitedDrawn) missed += std::string(" ") + kStates[i].counter;
      }));
    }
    script.push_back(std::make_unique<Later>(at, [] { firmware::PushKey(firmware::kPanelPower); }));
    firmware::ShellPowerCycle(firmware::FirmwareMain, false);
    firmware::SetTextDrawObserver(nullptr);
    awaited = {};
    if (!missed.empty()) state.SkipWithError(("these screens did not stand:" + missed).c_str());
    for (std::size_t i = 0; i < kStates.size(); ++i) state.counters[kStates[i].counter] = shares[i] * 100;
  }
}
BENCHMARK(BM_DemoIdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
