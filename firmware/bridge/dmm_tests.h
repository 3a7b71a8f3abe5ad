// The tests of the DMM option card on line L2 (their entries are in
// bridge_entries.h): DC voltage, insulation, loop resistance, DC current and
// mutual capacitance, and the card's measurement they run on.
#pragma once

#include <cstdint>

namespace firmware {

// DmmMeasure's answers.
inline constexpr std::uint8_t kDmmMeasured = 1;
inline constexpr std::uint8_t kDmmOutOfRange = 2;
inline constexpr std::uint8_t kDmmStart = 3;
inline constexpr std::uint8_t kDmmEsc = 6;
inline constexpr std::uint8_t kDmmF1 = 7;
inline constexpr std::uint8_t kDmmEnter = 8;

// One reading of function 1 DC voltage (selector: the row 82 a-b, 100
// a-earth, 118 b-earth, or a calibration range), 2 insulation, 3 loop
// resistance, 4 DC current, 5 self calibration, into BridgeValues. Returns
// 1 measured, 2 out of range, or the key that ended the wait: 3 Start,
// 6 Esc, 7 F1.
std::uint8_t DmmMeasure(std::uint8_t function, std::uint8_t selector);
// The mutual capacitance into BridgeValues[0]; returns 1.
std::uint8_t MeasureDmmCapacitance();
// Stops the signal processor and switches the line back after it.
void EndDmmCapacitance();

}  // namespace firmware
