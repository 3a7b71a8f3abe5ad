// The entries of the cable library screens that the bridge result screens
// open: the cable temperature field, the cable picker and the library
// browser. They come with the cable library screens; until then each
// returns without a change.
#pragma once

#include <cstdint>

#include "firmware/bridge/bridge_result_screen.h"

namespace firmware {

// Edits CableTemperature in its field at (x, y).
void EditCableTemperature(std::int32_t x, std::int32_t y);
// Steps the current cable through the library in its field at (x, y),
// redrawing the values with redraw after each step.
void CablePicker(std::int32_t x, std::int32_t y, std::uint8_t singleCableOnly, BridgePageFunction redraw);
// Browses the library from (group, index) in mode 0 browse, 1 resistance,
// 2 velocity; with store 1 it offers to store velocity and r as a new cable.
void ShowCableLibrary(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t singleCableOnly,
                      std::uint8_t store, float velocity, float r);

}  // namespace firmware
