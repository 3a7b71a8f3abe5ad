/*
 * Holds the battery readings the demo reports and hands charger command bytes to one registered
 * observer; with none registered, a command has no effect here.
 */
#include "firmware/core/battery_simulation.h"

namespace firmware {

namespace {
constexpr BatteryReadingValues kDemoBattery{6, 96, 100, {224, 178, 167, 144, 198, 6}};
ChargerCommandObserver Observer = nullptr;
}  // namespace

BatteryReadingValues SimulatedBattery = kDemoBattery;

// Restores the readings but leaves a registered observer in place.
void InitBatterySimulation() { SimulatedBattery = kDemoBattery; }

void SetChargerCommandObserver(ChargerCommandObserver observer) { Observer = observer; }

void NotifyChargerCommand(std::uint8_t command) {
  if (Observer) Observer(command);
}

}  // namespace firmware
