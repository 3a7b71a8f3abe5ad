// The row builders of the bridge and DMM result kinds. Each reads the
// decoded slot and writes its labels and values; the dispatch by kind and
// sub code is BuildBridgeRows (bridge_result.h).
#pragma once

#include "transfer/record/bridge_result_slot.h"

namespace transfer {

using BridgeRowBuilder = void (*)(BridgeResultSlot& slot);

// Bridge card (bridge_rows.cpp).
void BuildVoltageRows(BridgeResultSlot& slot);               // 40
void BuildInsulationRows(BridgeResultSlot& slot);            // 41
void BuildLoopResistanceRows(BridgeResultSlot& slot);        // 42
void BuildResistanceDifferenceRows(BridgeResultSlot& slot);  // 43
void BuildMutualCapacitanceRows(BridgeResultSlot& slot);     // 44
void BuildCableTemperatureRows(BridgeResultSlot& slot);      // 45
void BuildMurrayRows(BridgeResultSlot& slot);                // 46
void BuildHectorKupfmullerRows(BridgeResultSlot& slot);      // 48
void BuildBreakWithoutLeakageRows(BridgeResultSlot& slot);   // 49
void BuildBreakWithLeakageRows(BridgeResultSlot& slot);      // 50

// Measurements of the bridge card's own (bridge_measure_rows.cpp).
void BuildMeasureResistanceRows(BridgeResultSlot& slot);    // 52
void BuildMeasureCapacitanceRows(BridgeResultSlot& slot);   // 53
void BuildMeasureVoltageRows(BridgeResultSlot& slot);       // 54
void BuildTwoWireGroundRows(BridgeResultSlot& slot);        // 76
void BuildCapacitiveUnbalanceRows(BridgeResultSlot& slot);  // 77

// Calibration records of both cards: 55..59, 64..72, 74, 75
// (calibration_rows.cpp).
void BuildCalibrationRows(BridgeResultSlot& slot);

// DMM card (dmm_rows.cpp).
void BuildDmmVoltageRows(BridgeResultSlot& slot);         // 60
void BuildDmmInsulationRows(BridgeResultSlot& slot);      // 61
void BuildDmmLoopResistanceRows(BridgeResultSlot& slot);  // 62
void BuildDmmCurrentRows(BridgeResultSlot& slot);         // 63
void BuildDmmCapacitanceRows(BridgeResultSlot& slot);     // 73

}  // namespace transfer
