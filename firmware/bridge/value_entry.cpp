#include "firmware/bridge/value_entry.h"

namespace firmware {

void SetWireLabelStyle(std::uint8_t) {}

}  // namespace firmware
