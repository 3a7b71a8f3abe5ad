// The rows of the DMM card's results: voltages, insulation with its range
// marks and measuring-time note, loop resistance with the cable it was
// measured on.
#pragma once

#include "transfer/record/bridge_result_slot.h"

namespace transfer {

// Row 0 is a-b, row 1 b-earth (shown as label 2), row 2 a-earth (label 1).
// A value of 1e6 or more is not written.
void DmmVoltageRow(BridgeResultSlot& slot, int row, float volts);
// The same rows for insulation, with the range mark of range value
// rangeValue in the row's mark field; a value below -1e12 writes no row.
// The measuring-time note is set in either case.
void DmmInsulationRow(BridgeResultSlot& slot, int row, float rangeValue, float ohms);
// Row 9 "RL" from value 0.
void DmmLoopResistanceRow(BridgeResultSlot& slot);
// Rows 10..14: temperature, length, diameter, r and 1/r from values 2..5.
void DmmCableRows(BridgeResultSlot& slot);

}  // namespace transfer
