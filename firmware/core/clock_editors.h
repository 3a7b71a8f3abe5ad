// The clock fields of the settings page and their DATE and TIME editors.
#pragma once

#include <cstdint>

namespace firmware {

// Draws date and time at the settings page's positions (rereading the clock
// first when reread is nonzero); the seconds are dropped.
void DrawClockFields(int reread);
// Reads up to n digits into result at (x, y); returns the last key read: the
// last digit when n were typed, else Enter or Esc.
std::uint8_t EditDigits(std::uint32_t& result, std::int32_t x, std::uint8_t y, int n);
// DATE: year, month, day in turn; a value out of range repeats its step, Enter
// keeps a field, Esc ends without a change.
void EditDate();
// TIME: hour and minute the same way; the seconds become 0.
void EditTime();

}  // namespace firmware
