// The text of the port panel in the programs' status bars.
#pragma once

namespace common {

// "COM: Com1" .. "COM: Com4", "COM: PCU40" for PortChoice 1 to 5, and
// "COM: None" in the current language for any other value.
const char* PortPanelText(unsigned portChoice);

}  // namespace common
