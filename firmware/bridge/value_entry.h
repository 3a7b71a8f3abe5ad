// The wire labels of the bridge screens. They come with the value entry and
// display functions; until then the style is not kept.
#pragma once

#include <cstdint>

namespace firmware {

// Style 1 or 2 of the terminal labels, chosen from the device variant.
void SetWireLabelStyle(std::uint8_t style);

}  // namespace firmware
