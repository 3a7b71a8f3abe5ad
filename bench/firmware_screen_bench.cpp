// Drawing cost of the firmware's busiest screens: the MAIN MENU redrawn as
// after every action, and a text page filled line by line with the longest
// texts the tables hold.
#include <benchmark/benchmark.h>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/text_engine.h"

namespace {

void SetUpFirmware() {
  firmware::InitHardwareLayer();
  firmware::InitTextEngine();
  firmware::InitDrawHelpers();
  firmware::InitMenuInterpreter();
  firmware::BatteryStatus = 0x06;
  firmware::BatteryLevel = 96;
  firmware::BatteryFull = 100;
}

void BM_MainMenuRedraw(benchmark::State& state) {
  SetUpFirmware();
  for (auto _ : state) benchmark::DoNotOptimize(firmware::DrawMenu(firmware::kMainMenu));
}
BENCHMARK(BM_MainMenuRedraw);

void BM_FullTextPage(benchmark::State& state) {
  SetUpFirmware();
  const firmware::TextId lines[] = {firmware::kTextWarningLine1, firmware::kTextWarningLine2,
                                    firmware::kTextWarningLine3, firmware::kTextEntryRowLower};
  for (auto _ : state) {
    firmware::ClearLayer(firmware::kPlane0);
    for (int row = 0; row < 18; ++row) {
      firmware::TextX = 0;
      firmware::TextY = static_cast<std::uint8_t>(row * 12);
      firmware::DrawTextId(lines[row % 4]);
    }
  }
}
BENCHMARK(BM_FullTextPage);

}  // namespace
