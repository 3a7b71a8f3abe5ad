#include "firmware/bridge/cable_library_screens.h"

namespace firmware {

void EditCableTemperature(std::int32_t, std::int32_t) {}
void CablePicker(std::int32_t, std::int32_t, std::uint8_t, BridgePageFunction) {}
void ShowCableLibrary(std::int8_t, std::int8_t, std::uint8_t, std::uint8_t, std::uint8_t, float, float) {}

}  // namespace firmware
