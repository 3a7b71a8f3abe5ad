// The few drawing steps every bridge test page is made of besides the text
// placements of the text engine: strings right-aligned or printed at a pixel
// position, a glyph, blanks, and values with their unit through
// DrawScaledValue.
#pragma once

#include <cstdint>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware::page {

// The cleared page with the battery gauge.
inline void BeginPage() {
  ClearLayer(kPlane0);
  DrawBatteryGauge();
}
inline void Blanks(std::int32_t x, std::int32_t y, int count, std::uint8_t blank = 8) {
  SetTextPosition(x, y);
  for (int i = 0; i < count; ++i) PutChar(blank);
}

inline void Value(double value, std::int32_t x, std::int32_t y, std::uint8_t digits, std::uint8_t decimals,
                  int unit) {
  DrawScaledValue(value, x, y, digits, decimals, UnitChars[unit]);
}
inline void Ohms(double value, std::int32_t x, std::int32_t y, std::uint8_t decimals = 2) {
  Value(value, x, y, 5, decimals, unit_char::kOhm);
}
inline void Farads(double value, std::int32_t x, std::int32_t y) { Value(value, x, y, 5, 2, unit_char::kFarad); }
inline void Metres(double value, std::int32_t x, std::int32_t y, std::uint8_t digits = 5, std::uint8_t decimals = 2) {
  Value(value, x, y, digits, decimals, unit_char::kMetre);
}
// A line length given in km, shown in km.
inline void Kilometres(double km, std::int32_t x, std::int32_t y) {
  Value(km * 1000.0, x, y, 7, 3, unit_char::kKilometre);
}
// "=" and a plain ratio.
inline void Ratio(double value, std::int32_t x, std::int32_t y, std::uint8_t digits, std::uint8_t decimals) {
  Value(value, x, y, digits, decimals, unit_char::kNone);
}

// "/km" after a value per kilometre, in Cyrillic letters for Russian.
inline const char* PerKmText() { return FirmwareLanguage == 1 ? "/\xEA\xEC" : "/km"; }

}  // namespace firmware::page
