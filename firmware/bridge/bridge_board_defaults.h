// The bridge/DMM side's start-up. It comes with the bridge board defaults;
// until then it starts nothing and reports success.
#pragma once

namespace firmware {

// True (always): the start-up of the bridge/DMM side.
bool InitBridgeBoard();

}  // namespace firmware
