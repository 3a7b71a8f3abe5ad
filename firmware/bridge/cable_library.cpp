#include "firmware/bridge/cable_library.h"

namespace firmware {

void SelectDefaultXdslCable() {}

}  // namespace firmware
