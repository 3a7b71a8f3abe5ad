#include "firmware/bridge/cable_library.h"

#include <cstring>

namespace firmware {

std::uint8_t CurrentCable[current_cable::kSize] = {};
double CableTemperature = 20.0;
std::uint8_t SavedCurrentCable[current_cable::kSize] = {};
double SavedCableTemperature = 20.0;
std::uint8_t ContextSaved = 0;

void InitCableLibrary() {
  std::memset(CurrentCable, 0, sizeof CurrentCable);
  CableTemperature = 20.0;
  std::memset(SavedCurrentCable, 0, sizeof SavedCurrentCable);
  SavedCableTemperature = 20.0;
  ContextSaved = 0;
}

void SelectDefaultXdslCable() {}

}  // namespace firmware
