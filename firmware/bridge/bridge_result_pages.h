// The result page of every bridge ResultKind, drawn from the bridge
// context: live after a save (ending with the soft keys) or stored (ending
// with a wait for Esc); and the formats several pages share.
#pragma once

#include <cstdint>

namespace firmware {

// Set while a page redraws a length page, which then shows LineLengthKm
// without asking for it.
extern std::uint8_t LengthEntryLocked;

void InitBridgeResultPages();

// A length page as a page function redraws it: with LengthEntryLocked set.
void DrawLengthPageLocked(void (*lengthPage)());
// Asks for LineLengthKm at (x, y) unless LengthEntryLocked: 1 m to
// 99.999 km; a shorter entry keeps the old length.
void EditLineLength(std::int32_t x, std::int32_t y);

// SAVE, TEMP., CABLE, LENGTH (withLength) and LIBRARY of the resistance
// results.
void DrawCableSoftKeys(bool withLength);
// Reads keys until Esc (or the power key, left in CurrentKey).
void WaitForEsc();
// The cable temperature, the current cable with its diameter, r at the
// cable temperature and 1/r, four rows from y.
void DrawCableBlock(std::int32_t y);
void BlankCableBlockRows(std::int32_t y);
void DrawTemperatureRow(std::int32_t y);
// r and 1/r of a wire at the cable temperature, formatted by magnitude.
void DrawResistivityRows(std::int32_t y, float r);
// An insulation or leakage resistance in ohms, "<10k" to ">999G".
void DrawInsulationValue(double value, std::int32_t x, std::int32_t y);

}  // namespace firmware
