#include "firmware/bridge/bridge_board_defaults.h"

namespace firmware {

bool InitBridgeBoard() { return true; }

}  // namespace firmware
