// Value arithmetic of the single tests (impedance factors, dB and dBm, mV)
// and the drawing of one measured value in the test's format.
#pragma once

#include <cstdint>

namespace firmware {

// sqrt(600 / Z) of an impedance choice; 5 is UserImpedance.
double ImpedanceFactor(std::int32_t choice);
// 10 log10 (600 / Z) in 0.01 dB.
std::int16_t ImpedanceCorrection(std::int32_t choice);
// A level in 0.01 dBm as the voltage across ImpedanceIndex, and back.
double LevelToMillivolts(std::int32_t level);
std::int32_t MillivoltsToLevel(double millivolts);

// The whole ohms an impedance value in 0.1 ohm is shown as (at most 1600),
// and whether it is beyond the scale of the band.
struct ShownImpedance {
  std::int32_t ohms;
  bool overRange;
};
ShownImpedance ImpedanceShown(std::int32_t value);

// Draws one value of the current test at (x, y): 0.01 dB, or 0.1 ohm for the
// impedance tests; NoValue leaves the cleared field.
void DrawSingleValue(std::int32_t x, std::uint8_t y, std::int32_t value);

}  // namespace firmware
