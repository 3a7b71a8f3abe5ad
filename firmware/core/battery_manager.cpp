#include "firmware/core/battery_manager.h"

namespace firmware {

void BatterySync() {}

bool BatteryStartupCheck() { return true; }

void SlaveBatteryCheck() {}

void ResetBatteryState(std::uint8_t) {}

}  // namespace firmware
