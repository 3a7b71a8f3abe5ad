// The cable library's power-on choice. It comes with the cable library;
// until then the current cable stays as it is.
#pragma once

namespace firmware {

// Makes the library's default xDSL cable the current cable.
void SelectDefaultXdslCable();

}  // namespace firmware
