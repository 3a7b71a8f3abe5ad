/*
 * Holds the state that the bridge menus read, returns it to its starting values along with the
 * insulation and self calibration state, and gives two menu entries that return at once.
 */
#include "firmware/bridge/bridge_entries.h"

#include "firmware/bridge/bridge_self_calibration.h"
#include "firmware/bridge/insulation_test.h"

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
  InitInsulationTest();
  InitBridgeSelfCalibration();
}

void TdrDelayLineTest() {}
void RestampBridgeCalibration() {}

}  // namespace firmware
