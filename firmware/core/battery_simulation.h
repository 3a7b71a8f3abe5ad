// The demo's stand-in for the charger controller: the readings the battery
// hooks of the hardware layer report, and who hears the charger commands.
#pragma once

#include <cstdint>

namespace firmware {

struct BatteryReadingValues {
  std::uint8_t status;     // the status byte ReadBatteryStatus reports
  std::uint8_t level;      // ReadBatteryLevel (at most the full scale)
  std::uint8_t fullScale;  // ReadBatteryCapacity
  std::uint8_t analog[6];  // ReadBatteryAnalog
};
// A present battery with the mains adapter, 96 of 100, as the demo reports.
extern BatteryReadingValues SimulatedBattery;

void InitBatterySimulation();

// Told every byte ChargerCommand sends; nullptr for nobody.
using ChargerCommandObserver = void (*)(std::uint8_t command);
void SetChargerCommandObserver(ChargerCommandObserver observer);
void NotifyChargerCommand(std::uint8_t command);

}  // namespace firmware
