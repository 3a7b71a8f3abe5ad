// Entries of the bridge, DMM, TDR and cable screens that the core's menus
// open, and the bridge state they read. The voltage, loop resistance and
// 2-wire tests are in resistance_tests.cpp, insulation in insulation_test.cpp,
// the capacitances in capacitance_tests.cpp, the temperature in
// temperature_test.cpp, fault location in fault_location.cpp, the resistance
// difference and the short search in resistance_difference.cpp, the bridge
// calibrations in bridge_self_calibration.cpp, the DMM tests in dmm_tests.cpp,
// the DMM card's screens in dmm_card_data.cpp and the reflectometer in
// tdr_measurement.cpp; the other screens arrive with their functions, until
// then each returns at once.
#pragma once

#include <cstdint>

namespace firmware {

// A reflectometer board answers at power-on.
extern bool TdrBoardPresent;
// 1 normal, 0 high resolution.
extern std::uint8_t BridgeResolution;
// The three marker bytes of the factory defaults.
inline constexpr int kFactoryDefaultMarkerCount = 3;
extern std::uint8_t FactoryDefaultMarkers[kFactoryDefaultMarkerCount];
// Slot of the stored TDR result the comparison modes draw against.
extern int TdrCompareSlot;


void InitBridgeEntries();

// TDR modes 1 L1, 2 L2, 3 L1 & L2, 4 crosstalk, 5 L1 & M, 6 L1 - M, 7/8 LT;
// 0 shows the stored trace just loaded, 9 runs on the line of the load-coil
// test, which its caller leaves in TdrMode (0 L1, 1 L2). The reflectometer
// (tdr_measurement.cpp) runs them.
void RunTdrTest(int mode);
// No test is known for the delay line; the item returns at once.
void TdrDelayLineTest();
void RunVoltageTest();
void RunInsulationTest();
void RunLoopResistanceTest();
void RunResistance2WireTest();
void RunShortSearch();
void RunResistanceDifference();
void RunMutualCapacitanceTest();
void RunCapacitiveUnbalanceTest();
void RunCableTemperatureTest();
void RunFaultLocationMenu();
void RunDmmVoltageTest();
void RunDmmInsulationTest();
void RunDmmLoopResistanceTest();
void RunDmmCurrentTest();
void RunDmmCapacitanceTest();
void RunCableLibrary();
void BridgeSelfCalibration();
void BridgeTestLeadCalibration();
void DmmSelfCalibration();
void DmmHardwareTest();
void DmmEepromPage();
void RestampBridgeCalibration();

}  // namespace firmware
