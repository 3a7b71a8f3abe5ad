// The cable library screens: the library browser with its group tables,
// entry editor and multi-section cable, the one-line cable picker of the
// bridge result screens and the cable temperature field.
#pragma once

#include <cstdint>

#include "firmware/bridge/bridge_result_screen.h"

namespace firmware {

// Shows and edits CableTemperature in its field at (x, y).
void EditCableTemperature(std::int32_t x, std::int32_t y);
// Steps through the cables with a resistance in the 122 x 13 box at (x, y);
// Enter makes the one shown current. redraw repaints the caller's page.
void CablePicker(std::int32_t x, std::int32_t y, std::uint8_t noMulti, BridgePageFunction redraw);
// Browses the library from (group, index) in mode 0 browse, 1 resistance,
// 2 velocity; noMulti 1 keeps the multi-section cable out of reach in mode
// 1. With store 1 it opens on the user group to store measuredR (mode 1,
// ohm/m at the cable temperature) or measuredVelocity (mode 2) in an entry.
// Returns 1 when the user left with Enter or Esc, 0 when refused at once.
std::uint8_t ShowCableLibrary(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t noMulti,
                              std::uint8_t store, float measuredVelocity, float measuredR);

}  // namespace firmware
