// The value entry and display functions the bridge, DMM, cable-library and
// calibration screens share: a signed decimal entry field, a value printer
// that picks the SI prefix and decimals by magnitude, the connection picture
// of the terminals, and a few small pieces.
#pragma once

#include <cstdint>

namespace firmware {

// 1 or 2: the terminal labels "EDCBAE" or "EABBAE", chosen by the variant.
extern std::uint8_t WireLabelStyle;
// Style 1: (glyph 8, blank); style 2: (blank, glyph 8).
extern std::uint8_t WireMarkers[2];

void InitValueEntry();

// Edits value in place, integerDigits.decimals wide, with a sign slot when
// min is below 0. Returns the typed value when it lies within min .. max,
// else (and on Esc) the old one.
float EditFloat(float value, std::uint8_t integerDigits, std::uint8_t decimals, std::int32_t x, std::int32_t y,
                float min, float max);
// Blinks a cursor at (x, y), reads a key into CurrentKey: '0'-'9', '-' for
// minus/point, 'e' Enter, 'c' Esc, '<' left, '>' any other key.
char ReadNumberKey(std::int32_t x, std::int32_t y);
// At (x, y): the sign character when isSigned, then |value| as "%*.*f".
void DrawNumberField(float value, std::uint8_t isSigned, std::uint8_t width, std::uint8_t decimals, std::int32_t x,
                     std::int32_t y);
// '-' below -0.00001, '+' above 0.00001, else a blank.
char SignCharacter(float value);
// "=" and |value| with prefix and unit at (x, y); unit is a UnitChars byte.
// width and decimals apply to the blank unit only.
void DrawScaledValue(double value, std::int32_t x, std::int32_t y, std::uint8_t width, std::uint8_t decimals,
                     std::uint8_t unit);
// The terminals, their leads and wire letters by mask (bits 0-5 the rows
// from the bottom, 6 and 7 the bars, 8 ground); variant 'a', 'b' or '2'
// marks a wire.
void DrawBridgeConnection(std::int32_t x, std::int32_t y, std::uint16_t mask, char variant);
void SetWireLabelStyle(std::uint8_t style);
// The marked row of a table: a box on the inverse layer.
void ShowSelectionBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
void ClearSelectionBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// The redraw function of screens that have nothing to redraw.
void NoRedraw();

}  // namespace firmware
