/*
 * Stands in for the charger controller by writing its reports into SimulatedBattery and collecting
 * the command bytes that come through an observer. The observer is a plain function without an
 * instance, so Listening names the object that receives them, the one constructed last.
 */
#include "firmware/headless/charger_control.h"

#include <algorithm>

#include "firmware/core/battery_simulation.h"

namespace firmware::headless {

namespace {
ChargerControl* Listening = nullptr;
}  // namespace

ChargerControl::ChargerControl() {
  Listening = this;
  SetChargerCommandObserver(Observe);
}

ChargerControl::~ChargerControl() {
  // An older object destroyed late must not unhook a newer one; the readings are reset either way.
  if (Listening == this) {
    Listening = nullptr;
    SetChargerCommandObserver(nullptr);
  }
  InitBatterySimulation();
}

void ChargerControl::SetStatus(std::uint8_t status) { SimulatedBattery.status = status; }

void ChargerControl::SetLevel(std::uint8_t level, std::uint8_t fullScale) {
  SimulatedBattery.level = level;
  SimulatedBattery.fullScale = fullScale;
}

void ChargerControl::SetRawReadings(const std::array<std::uint8_t, 6>& readings) {
  std::copy(readings.begin(), readings.end(), SimulatedBattery.analog);
}

void ChargerControl::Observe(std::uint8_t command) {
  if (Listening) Listening->commands_.push_back(command);
}

}  // namespace firmware::headless
