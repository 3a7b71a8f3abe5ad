// Decoding of a bridge or DMM result into its slot: the body fields, the
// cable, the title and every row text, formatted once in the language that
// is current now. Nothing here opens a window; the opener of the bridge
// window calls DecodeBridgeResult and then creates and fills the window.
#pragma once

#include <cstdint>

#include "transfer/record/bridge_result_slot.h"

namespace transfer {

// The title of a result kind in the current language; null for kinds
// without one (47, 51 and anything outside 40..77).
const char* BridgeTitleText(uint8_t kind);

// Refreshes the prefix letters, empties every label, the note and every
// value, then writes the rows of the slot's kind when its sub code is
// accepted. A kind or sub code without rows leaves them all empty.
void BuildBridgeRows(BridgeResultSlot& slot);

// The body of the slot's record copy into the slot, then its rows and
// its title. Every bridge or DMM record decodes; a record without rows
// opens with its header alone.
void DecodeBridgeResult(BridgeResultSlot& slot);

}  // namespace transfer
