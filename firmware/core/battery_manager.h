// The battery manager's power-on side: the checks that warn about the
// battery at start-up and the reset of its state. The manager's pages come
// with the battery manager itself; until then each returns at once, finding
// the battery in order.
#pragma once

#include <cstdint>

namespace firmware {

// Synchronises with the charger controller; nothing to do in the demo.
void BatterySync();
// Power-on check of a normal unit; false when it showed a dialogue and the
// caller must rebuild its screen.
bool BatteryStartupCheck();
// Power-on check of a slave unit, signalled with the LEDs.
void SlaveBatteryCheck();
// Resets the manager's state unless a charge cycle runs, keeping capacity.
void ResetBatteryState(std::uint8_t capacity);

}  // namespace firmware
