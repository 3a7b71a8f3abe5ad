// Opening a stored ADSL result on the headless host: the result list, whose
// drawing predicts both bitrates, and the loss page of its 511 tones. Each
// pass leaves the page again by Esc.
#include <benchmark/benchmark.h>

#include "common/byte_order.h"
#include "firmware/core/demo_results.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_on.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/auto_result_viewer.h"

namespace {

// A stored demonstration ADSL result of 511 tones down in the record image.
void LoadStoredAdslResult() {
  firmware::InitFirmware();
  firmware::LoadDemoResults();
  for (std::uint8_t slot = 0; slot < firmware::kDemoResultCount; ++slot) {
    firmware::LoadAutoResult(slot);
    const std::uint8_t* lastTone = firmware::AutoParamsImage + firmware::auto_params::kSystemParams + 12;
    if (common::ReadS16LE(lastTone) == 511) return;
  }
}

void PressEscSoon(firmware::headless::HeadlessHost& host) { host.ClickKey(host.NowMs() + 1, firmware::kPanelEsc); }

void BM_StoredAdslResultList(benchmark::State& state) {
  firmware::headless::HeadlessHost host;
  LoadStoredAdslResult();
  for (auto _ : state) {
    PressEscSoon(host);
    firmware::ShowAutoTestResult(0);
  }
}
BENCHMARK(BM_StoredAdslResultList);

void BM_AdslLossPageOf511Tones(benchmark::State& state) {
  firmware::headless::HeadlessHost host;
  LoadStoredAdslResult();
  static std::int16_t loss[520];
  for (std::size_t i = 0; i < 511; ++i) loss[i] = common::ReadS16LE(firmware::AutoBodyImage + 14 + 2 * i);
  for (auto _ : state) {
    PressEscSoon(host);
    firmware::ShowAutoTestSummary(18, 0, loss, nullptr);
  }
}
BENCHMARK(BM_AdslLossPageOf511Tones);

}  // namespace
