// The running reflectometer on the headless host: one cycle acquires a
// trace, reads its 1001 words from the processor and redraws the plot, as
// the measuring loop does while no key is pressed.
#include <benchmark/benchmark.h>

#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/tdr_screen.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/power_on.h"
#include "firmware/headless/headless_host.h"

namespace {

void StartRunningScreen(std::uint8_t mode) {
  using namespace firmware;
  InitFirmware();
  InitTdrHardware();
  TdrMode = mode;
  TdrZoom = 4;
  TdrRangeIndex = 3;
  TdrPulseIndex = 2;
  TdrVelocityFactor = 0.7;
  TdrCursor = TdrMarker = 501;
  ComputeTdrTimeWindow();
  TdrRunState = 0;
  DrawTdrScreen();
  SetUpTdrMeasurement();
}

void BM_RunningTdrCycle(benchmark::State& state) {
  firmware::headless::HeadlessHost host;
  StartRunningScreen(static_cast<std::uint8_t>(state.range(0)));
  for (auto _ : state) {
    firmware::AcquireTdrTrace();
    if (!firmware::DspPollResult()) state.SkipWithError("no trace");
    firmware::ReadTdrTrace();
    firmware::DrawTdrTraces();
  }
  state.counters["cycles"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunningTdrCycle)->Arg(firmware::kTdrL1)->Arg(firmware::kTdrL1Lt)->Arg(firmware::kTdrL1AndL2);

}  // namespace
