// The fixed part of the reflectometer's velocity pages: the title, frames
// and the typical factors of five cable kinds, as PVF (page 101), V (102) or
// V/2 (103).
#pragma once

#include <cstdint>

namespace firmware {

// Clears plane 0 and draws the page with the battery gauge; font 1 after.
void DrawVelocityPage(std::uint8_t page);

}  // namespace firmware
