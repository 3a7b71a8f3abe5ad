#include "firmware/bridge/bridge_result_screen.h"

namespace firmware {

std::uint8_t BridgeResultKind = 0;
std::uint8_t BridgeSubCode = 0;
std::uint8_t FilterUsed = 0;
std::uint8_t InsulationCutShort[3] = {};
std::uint8_t DmmInsulationFlags[3] = {};
std::uint8_t StoredBridgeFlags = 0;
double LineLengthKm = 1.0;
double CapacitancePerKm = 100.0;
std::uint8_t CalibrationModeByte = 1;
std::uint16_t DmmInsulationTimeSetting = 0;
float DmmCableValues[kDmmCableValueCount] = {};

void InitBridgeResultScreen() {
  BridgeResultKind = 0;
  BridgeSubCode = 0;
  FilterUsed = 0;
  for (std::uint8_t& flag : InsulationCutShort) flag = 0;
  for (std::uint8_t& flag : DmmInsulationFlags) flag = 0;
  StoredBridgeFlags = 0;
  LineLengthKm = 1.0;
  CapacitancePerKm = 100.0;
  CalibrationModeByte = 1;
  DmmInsulationTimeSetting = 0;
  for (float& value : DmmCableValues) value = 0.0f;
}

void ShowBridgeResultPage(std::uint8_t, std::uint8_t) {}

}  // namespace firmware
