#include "firmware/bridge/bridge_entries.h"

namespace firmware {

bool TdrBoardPresent = false;
std::uint8_t BridgeResolution = 1;
std::uint8_t FactoryDefaultMarkers[kFactoryDefaultMarkerCount] = {};
int TdrCompareSlot = -1;

void InitBridgeEntries() {
  TdrBoardPresent = false;
  BridgeResolution = 1;
  for (std::uint8_t& marker : FactoryDefaultMarkers) marker = 0;
  TdrCompareSlot = -1;
}

void TdrDelayLineTest() {}
void RunInsulationTest() {}
void RunShortSearch() {}
void RunResistanceDifference() {}
void RunMutualCapacitanceTest() {}
void RunCapacitiveUnbalanceTest() {}
void RunCableTemperatureTest() {}
void RunFaultLocationMenu() {}
void BridgeSelfCalibration() {}
void BridgeTestLeadCalibration() {}
void RestampBridgeCalibration() {}

}  // namespace firmware
